#include "map/enemy_crops.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "frame/load_checks.h"

namespace map {

namespace Ants = Assets::GameScript::Items::AntType;

engine::Json ToJson(const EnemyCrops& crops) {
  engine::Json object = engine::Json::object();
  object["doAttack"] = crops.doAttack;
  object["cropsId"] = crops.cropsId;
  object["attack"] = crops.attack;
  object["distance"] = crops.distance;
  object["food"] = crops.food;
  object["star"] = crops.star;
  object["attackTime"] = engine::FormatUtcDate(crops.attackTime);
  object["attackAntsS"] = crops.attackAntsS;
  return object;
}

std::optional<EnemyCrops> ReadEnemyCrops(const engine::Json& value, std::string* error) {
  auto fail = [error](std::string reason) -> std::optional<EnemyCrops> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (!value.is_object()) return fail("not an object");
  EnemyCrops crops;
  const auto doAttack = engine::GetBool(value, "doAttack");
  if (!doAttack) return fail("doAttack is missing or not true/false");
  crops.doAttack = *doAttack;
  struct Field {
    const char* name;
    std::int32_t* into;
  };
  for (Field field : {Field{"cropsId", &crops.cropsId}, Field{"attack", &crops.attack},
                      Field{"distance", &crops.distance}, Field{"food", &crops.food},
                      Field{"star", &crops.star}}) {
    const auto number = engine::GetInt32(value, field.name);
    if (!number) return fail(std::string(field.name) + " is missing or not a 32-bit integer");
    *field.into = *number;
  }
  const auto time = engine::GetString(value, "attackTime");
  const auto millis = time ? engine::ParseUtcDate(*time) : std::nullopt;
  if (!millis) return fail("attackTime is missing or not a date");
  crops.attackTime = *millis;
  const auto party = engine::GetString(value, "attackAntsS");
  if (!party) return fail("attackAntsS is missing or not a text");
  crops.attackAntsS = *party;
  std::string reason;
  auto ants = Ants::ReadAntSerialList(*party, "attackAntsS", &reason);
  if (!ants) return fail("attackAntsS is no list of ants: " + reason);
  crops.attackAnts = std::move(*ants);
  return crops;
}

std::int64_t LongAgo() {
  return engine::ParseLocalDateTime("1970-01-01T00:00:00").value_or(0);
}

std::string FormatLocalTime(std::int64_t utcMillis) {
  const engine::LocalTime t = engine::ToLocalTime(utcMillis);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour,
                     t.minute, t.second);
}

std::optional<std::int64_t> ParseLocalTime(std::string_view text) {
  if (text.size() != 19 || text[10] != ' ') return std::nullopt;
  std::string iso(text);
  iso[10] = 'T';
  return engine::ParseLocalDateTime(iso);
}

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

CropsState LoadCrops(const engine::KeyValueStore& store) {
  CropsState state;
  const std::string text = store.GetString(kEnemyCropsDataKey);
  if (!text.empty()) {
    std::string reason;
    const auto array = engine::ReadJson(text, &reason);
    if (!array || !array->is_array()) {
      engine::Log::Warning(fmt::format("{} is no list of colonies ({}): none are kept",
                                       kEnemyCropsDataKey, array ? "not an array" : reason));
    } else {
      for (std::size_t i = 0; i < array->size(); ++i) {
        if (auto crops = ReadEnemyCrops((*array)[i], &reason))
          state.enemyCropsList.push_back(std::move(*crops));
        else
          engine::Log::Warning(
              fmt::format("{}: colony {} left out: {}", kEnemyCropsDataKey, i, reason));
      }
    }
  }
  state.enemyCropsIdCount = store.GetInt(kEnemyCropsIdCountKey, 0);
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

std::int32_t ElapsedSeconds(std::int64_t fromMillis, std::int64_t nowMillis) {
  // Instants far apart could overflow the difference itself; such a span is clamped anyway.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 4;
  if (nowMillis > kLimit || nowMillis < -kLimit || fromMillis > kLimit || fromMillis < -kLimit)
    return nowMillis >= fromMillis ? std::numeric_limits<std::int32_t>::max()
                                   : std::numeric_limits<std::int32_t>::min();
  const std::int64_t diff = nowMillis - fromMillis;
  std::int64_t seconds = diff / 1000;
  if (diff % 1000 != 0 && diff < 0) --seconds;  // rounded down, not toward zero
  if (seconds > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (seconds < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(seconds);
}

void CheckCrops(CropsState& state, std::int64_t nowMillis) {
  auto& list = state.enemyCropsList;
  if (list.size() > static_cast<std::size_t>(kMaxCrops)) {
    engine::Log::Warning(
        fmt::format("{}: {} colonies are stored, the most is {}: the {} oldest "
                    "are left out",
                    kEnemyCropsDataKey, list.size(), kMaxCrops,
                    list.size() - static_cast<std::size_t>(kMaxCrops)));
    list.erase(list.begin(), list.end() - kMaxCrops);
  }
  std::int32_t highest = -1;
  for (EnemyCrops& crops : list) {
    highest = std::max(highest, crops.cropsId);
    // A raid comes home at the latest one colony's distance from now.
    if (crops.doAttack && crops.attackTime > nowMillis) {
      engine::Log::Warning(
          fmt::format("{}: attackTime of colony {} lies in the future: the raid "
                      "counts from now",
                      kEnemyCropsDataKey, crops.cropsId));
      crops.attackTime = nowMillis;
    }
  }
  if (state.lastCropsAddTime > nowMillis) {
    engine::Log::Warning(fmt::format("{} lies in the future: the colony clock counts from now",
                                     kEnemyCropsLastAddTimeKey));
    state.lastCropsAddTime = nowMillis;
  }
  state.enemyCropsIdCount =
      frame::IdCounterAfterLoad(state.enemyCropsIdCount, highest, 0, kEnemyCropsIdCountKey);
}

}  // namespace map
