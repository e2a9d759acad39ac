/*
 * Keeps the list of enemy colonies, finds and erases entries in it, and carries it to and from the
 * key-value store as JSON. Saving turns each colony's ants into text, then the colony into a JSON
 * object, and stores the array beside the id counter and the time the last colony was added.
 * Loading runs the other way into a separate CropsState, which CheckCrops corrects before it
 * replaces the live one. The time helpers at the end of that path turn stored instants into local
 * text and into clamped spans of seconds.
 */
#include "map/enemy_crops.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/json.h"
#include "engine/json_record.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "frame/load_checks.h"
#include "frame/save_generations.h"

namespace map {

namespace Ants = Assets::GameScript::Items::AntType;

// Takes the ants from the text attackAntsS, not from attackAnts, so the text must be brought up to
// date first, as SaveCrops does.
engine::Json ToJson(const EnemyCrops& crops) {
  engine::Json object = engine::Json::object();
  object["doAttack"] = crops.doAttack;
  object["cropsId"] = crops.cropsId;
  object["attack"] = crops.attack;
  object["distance"] = crops.distance;
  object["food"] = crops.food;
  object["star"] = crops.star;
  // Stored as a UTC date, unlike the time of the last added colony, which SaveCrops writes as
  // local time.
  object["attackTime"] = engine::FormatUtcDate(crops.attackTime);
  object["attackAntsS"] = crops.attackAntsS;
  return object;
}

std::optional<EnemyCrops> ReadEnemyCrops(const engine::Json& value, std::string* error) {
  engine::RecordReader in(value);
  EnemyCrops crops;
  crops.doAttack = in.Bool("doAttack");
  crops.cropsId = in.Int32("cropsId");
  crops.attack = in.Int32("attack");
  crops.distance = in.Int32("distance");
  crops.food = in.Int32("food");
  crops.star = in.Int32("star");
  crops.attackTime = in.UtcDate("attackTime");
  crops.attackAntsS = in.Text("attackAntsS");
  // The ant list is parsed only when the plain fields have been read without error. A list that
  // does not parse refuses the whole colony, so no colony comes back without its ants.
  if (in.ok()) {
    std::string reason;
    if (auto ants = Ants::ReadAntSerialList(crops.attackAntsS, "attackAntsS", &reason))
      crops.attackAnts = std::move(*ants);
    else
      in.Refuse("attackAntsS is no list of ants: " + reason);
  }
  return in.Take(std::move(crops), error);
}

// The pointer leads into the vector: adding or erasing colonies can leave it dangling, so look the
// colony up again after such a change. Null when no colony has the id.
EnemyCrops* CropsState::FindCrops(std::int32_t cropsId) {
  for (EnemyCrops& crops : enemyCropsList)
    if (crops.cropsId == cropsId) return &crops;
  return nullptr;
}

bool CropsState::IsDoEneyCrops() const {
  return std::any_of(enemyCropsList.begin(), enemyCropsList.end(),
                     [](const EnemyCrops& c) { return c.doAttack; });
}

// Returns ids rather than pointers, so a caller can erase colonies while it walks the result.
std::vector<std::int32_t> CropsState::RaidsUnderWay() const {
  std::vector<std::int32_t> ids;
  for (const EnemyCrops& crops : enemyCropsList)
    if (crops.doAttack) ids.push_back(crops.cropsId);
  return ids;
}

// Removes the first colony with the id and keeps the order of the rest, which CheckCrops relies on
// when it drops colonies from the front.
bool CropsState::EraseCrops(std::int32_t cropsId) {
  auto it = std::find_if(enemyCropsList.begin(), enemyCropsList.end(),
                         [cropsId](const EnemyCrops& c) { return c.cropsId == cropsId; });
  if (it == enemyCropsList.end()) return false;
  enemyCropsList.erase(it);
  return true;
}

void CropsState::SaveTo(engine::KeyValueStore& store) {
  SaveCrops(store, enemyCropsList, enemyCropsIdCount, lastCropsAddTime);
}

// Everything is read into a local state, so a false return leaves this object's list, counter and
// time as they were.
bool CropsState::LoadFrom(const engine::KeyValueStore& store, std::int64_t nowMillis) {
  std::string damage;
  CropsState state = LoadCrops(store, &damage);
  if (!damage.empty()) {
    // Every save writes the list, so a sealed save without a readable one is damaged: the
    // load takes an older generation rather than lose the colonies and a raid's party.
    if (store.HasKey(frame::kSealKey)) {
      engine::Log::Warning(
          fmt::format("{} {}: the saved colonies are damaged", kEnemyCropsDataKey, damage));
      return false;
    }
    engine::Log::Warning(
        fmt::format("{} {}: the colonies start empty", kEnemyCropsDataKey, damage));
    // A list that was there and is lost is told to the player; one never stored is just empty.
    if (store.HasKey(kEnemyCropsDataKey)) frame::NoteNoticedChange("colonies");
  }
  CheckCrops(state, nowMillis);
  *this = std::move(state);
  return true;
}

// Midnight of that date in local time, so FormatLocalTime and ParseLocalTime work on the same
// footing as this value. Serves as the starting value when no time of a last colony can be read.
std::int64_t LongAgo() {
  return engine::ParseLocalDateTime("1970-01-01T00:00:00").value_or(0);
}

std::string FormatLocalTime(std::int64_t utcMillis) {
  const engine::LocalTime t = engine::ToLocalTime(utcMillis);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour,
                     t.minute, t.second);
}

// Reads what FormatLocalTime writes: 19 characters with a space at index 10, such as "2024-05-01
// 08:30:00". The space becomes a "T" for the parser. Milliseconds are not in the text, so a saved
// time comes back cut to the whole second.
std::optional<std::int64_t> ParseLocalTime(std::string_view text) {
  if (text.size() != 19 || text[10] != ' ') return std::nullopt;
  std::string iso(text);
  iso[10] = 'T';
  return engine::ParseLocalDateTime(iso);
}

// The list is not const because each colony's attackAntsS is rewritten from its attackAnts before
// it is stored. The three keys are set without a flush, which is left to the caller.
void SaveCrops(engine::KeyValueStore& store, std::vector<EnemyCrops>& list, std::int32_t idCount,
               std::int64_t lastCropsAddTime) {
  engine::Json array = engine::Json::array();
  for (EnemyCrops& crops : list) {
    crops.attackAntsS = Ants::WriteAntSerialList(crops.attackAnts);
    array.push_back(ToJson(crops));
  }
  store.SetString(kEnemyCropsDataKey, engine::WriteJson(array));
  store.SetInt(kEnemyCropsIdCountKey, idCount);
  store.SetString(kEnemyCropsLastAddTimeKey, FormatLocalTime(lastCropsAddTime));
}

// With a damage pointer the reason goes to the caller and is not logged here; with null it is
// logged. Either way the id counter and the time are still read, since they have keys of their
// own.
CropsState LoadCrops(const engine::KeyValueStore& store, std::string* damage) {
  CropsState state;
  const auto keep = [&state](const engine::Json& element, std::string* reason) {
    std::optional<EnemyCrops> crops = ReadEnemyCrops(element, reason);
    if (crops)
      state.enemyCropsList.push_back(std::move(*crops));
    else
      frame::NoteNoticedChange("colonies");
    return crops.has_value();
  };
  std::string found;
  const std::string* text = store.FindString(kEnemyCropsDataKey);
  if (!text)
    found = store.HasKey(kEnemyCropsDataKey) ? "holds a number, not a list" : "is missing";
  else if (text->empty())
    found = "is empty";
  else if (std::string reason;
           !engine::ReadRecordList(*text, kEnemyCropsDataKey, "colony", keep, &reason))
    found = fmt::format("is no list of colonies ({})", reason);
  if (!found.empty()) {
    // Colonies may already have been added by keep before the reading failed, so the partial list
    // is thrown away.
    state.enemyCropsList.clear();
    if (damage)
      *damage = found;
    else
      engine::Log::Warning(
          fmt::format("{} {}: the colonies start empty", kEnemyCropsDataKey, found));
  }
  state.enemyCropsIdCount = store.GetInt(kEnemyCropsIdCountKey, 0);
  // Stands when the key is absent or its text does not parse.
  state.lastCropsAddTime = LongAgo();
  if (const auto stored = store.GetStringOpt(kEnemyCropsLastAddTimeKey)) {
    if (const auto millis = ParseLocalTime(*stored))
      state.lastCropsAddTime = *millis;
    else
      engine::Log::Warning(fmt::format("{} \"{}\" is no date: the next colony comes at once",
                                       kEnemyCropsLastAddTimeKey, *stored));
  }
  return state;
}

// Whole seconds from one instant to the other, negative when now lies before the start, and held
// within the 32-bit range instead of wrapping.
std::int32_t ElapsedSeconds(std::int64_t fromMillis, std::int64_t nowMillis) {
  // Instants far apart could overflow the difference itself; such a span is clamped anyway.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 4;
  // Two instants inside the limit differ by at most half the 64-bit maximum, so the subtraction
  // below cannot overflow.
  if (nowMillis > kLimit || nowMillis < -kLimit || fromMillis > kLimit || fromMillis < -kLimit)
    return nowMillis >= fromMillis ? std::numeric_limits<std::int32_t>::max()
                                   : std::numeric_limits<std::int32_t>::min();
  const std::int64_t diff = nowMillis - fromMillis;
  std::int64_t seconds = diff / 1000;
  // For -1500 ms the division gives -1 with remainder -500, so the result becomes -2; 1500 ms
  // stays 1.
  if (diff % 1000 != 0 && diff < 0) --seconds;  // rounded down, not toward zero
  if (seconds > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (seconds < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(seconds);
}

namespace {

// The first comparison keeps the unsigned subtraction from wrapping for a clock in the past. A
// clock exactly kFarAheadMillis ahead still passes as near.
bool FarAhead(std::int64_t clockMillis, std::int64_t nowMillis) {
  // In unsigned arithmetic the difference of any two instants is exact.
  return clockMillis > nowMillis &&
         static_cast<std::uint64_t>(clockMillis) - static_cast<std::uint64_t>(nowMillis) >
             static_cast<std::uint64_t>(kFarAheadMillis);
}

}  // namespace

// Trims the list before looking at ids and times, so colonies left out affect neither the id
// counter nor the notices about raids.
void CheckCrops(CropsState& state, std::int64_t nowMillis) {
  auto& list = state.enemyCropsList;
  if (list.size() > static_cast<std::size_t>(kMaxCrops)) {
    engine::Log::Warning(
        fmt::format("{}: {} colonies are stored, the most is {}: the {} oldest "
                    "are left out",
                    kEnemyCropsDataKey, list.size(), kMaxCrops,
                    list.size() - static_cast<std::size_t>(kMaxCrops)));
    // Keeps the last kMaxCrops entries: with a limit of 3 and 5 stored, the first 2 go. The size
    // check above keeps the end of this range inside the list.
    list.erase(list.begin(), list.end() - kMaxCrops);
    frame::NoteNoticedChange("colonies");
  }
  // Stays -1 when the list is empty or holds no id above it.
  std::int32_t highest = -1;
  for (EnemyCrops& crops : list) {
    highest = std::max(highest, crops.cropsId);
    // A raid that started "later" than now was started before the device's clock went back;
    // it waits for the clock, as it would in the running game. A year ahead is no clock.
    if (crops.doAttack && FarAhead(crops.attackTime, nowMillis)) {
      engine::Log::Warning(
          fmt::format("{}: attackTime of colony {} lies in the future by more than a year: the "
                      "raid counts from now",
                      kEnemyCropsDataKey, crops.cropsId));
      // Corrected only for a raid under way; an idle colony keeps its stored attackTime.
      crops.attackTime = nowMillis;
      frame::NoteNoticedChange("raid");
    }
  }
  if (FarAhead(state.lastCropsAddTime, nowMillis)) {
    engine::Log::Warning(
        fmt::format("{} lies in the future by more than a year: the colony clock counts from now",
                    kEnemyCropsLastAddTimeKey));
    // Without this, the time elapsed since the last colony would stay negative until the clock
    // caught up.
    state.lastCropsAddTime = nowMillis;
  }
  // The counter is settled last, against the highest id among the colonies that were kept.
  state.enemyCropsIdCount =
      frame::IdCounterAfterLoad(state.enemyCropsIdCount, highest, 0, kEnemyCropsIdCountKey);
}

}  // namespace map
