/*
 * Counts what one day brought and cost, and converts those counters and the list of past days to
 * saved text and back. Kinds and history share one strict parser for numbers split by ':' and ';',
 * so a single bad piece makes the whole text unreadable. On reading a tally, a missing entry
 * leaves its counter at zero or its map empty, while a damaged one discards the whole tally.
 */
#include "frame/day_tally.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/data_pack.h"
#include "engine/log.h"
#include "frame/saturated.h"

namespace frame {
namespace {

// These names are part of the saved format: under a changed name, an entry in an older save would
// not be found and would read as zero.
constexpr const char* kWaveEntry = "dayWave";
constexpr const char* kKilledEntry = "dayKilled";
constexpr const char* kHatchedEntry = "dayHatched";
constexpr const char* kLostEntry = "dayLost";
// Paired by index with the fields in Resources, so both lists must keep the same order: index 2 is
// "dayStarsGained" and starsGained.
constexpr const char* kResourceEntries[] = {"dayFoodGained", "dayFoodSpent",  "dayStarsGained",
                                            "dayStarsSpent", "daySoilGained", "daySoilSpent"};

// The pointer leads into `tally` and is good only as long as that lives; `i` must be below 6.
std::int32_t* Resources(DayTally& tally, std::size_t i) {
  std::int32_t* fields[] = {&tally.foodGained, &tally.foodSpent,  &tally.starsGained,
                            &tally.starsSpent, &tally.soilGained, &tally.soilSpent};
  return fields[i];
}

// Splits "a:b:c;d:e:f" into its pieces of `width` non-negative numbers each.
std::optional<std::vector<std::vector<std::int32_t>>> ReadGroups(std::string_view text,
                                                                 std::size_t width) {
  std::vector<std::vector<std::int32_t>> groups;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    std::string_view piece = text.substr(0, end);
    // Steps over the ';' but not past the end, so one trailing ';' is accepted. An empty piece in
    // the middle, as in "1:2;;3:4", fails below because it holds no number.
    text.remove_prefix(std::min(end + 1, text.size()));
    std::vector<std::int32_t> numbers;
    while (true) {
      // For "3:12" the first round reads 3 and leaves "12"; the second finds no colon, reads 12 up
      // to the end and stops.
      const std::size_t colon = std::min(piece.find(':'), piece.size());
      std::int32_t value = 0;
      const auto [at, error] = std::from_chars(piece.data(), piece.data() + colon, value);
      // Refuses an empty number, stray characters, a value beyond 32 bits and a negative one.
      if (error != std::errc() || at != piece.data() + colon || value < 0) return std::nullopt;
      numbers.push_back(value);
      if (colon == piece.size()) break;
      piece.remove_prefix(colon + 1);
    }
    if (numbers.size() != width) return std::nullopt;
    groups.push_back(std::move(numbers));
  }
  return groups;
}

std::string WriteKinds(const std::map<std::int32_t, std::int32_t>& kinds) {
  std::string text;
  for (const auto& [kind, count] : kinds) {
    // Leaves out negative counts, which ReadGroups would refuse, as well as zeros.
    if (count <= 0) continue;
    if (!text.empty()) text += ';';
    text += fmt::format("{}:{}", kind, count);
  }
  return text;
}

std::optional<std::map<std::int32_t, std::int32_t>> ReadKinds(std::string_view text) {
  const auto groups = ReadGroups(text, 2);
  if (!groups) return std::nullopt;
  std::map<std::int32_t, std::int32_t> kinds;
  // A kind listed twice is added up: "2:3;2:4" gives 7 for kind 2.
  for (const auto& group : *groups) kinds[group[0]] = SaturatedAdd(kinds[group[0]], group[1]);
  return kinds;
}

}  // namespace

void DayTally::Count(std::int32_t& gained, std::int32_t& spent, std::int64_t change) {
  // A change of -30 adds 30 to `spent` and leaves `gained` alone; zero touches neither.
  if (change > 0) gained = SaturatedAdd(gained, change);
  if (change < 0) spent = SaturatedAdd(spent, -change);
}

std::int32_t DayTally::HatchedTotal() const {
  std::int32_t total = 0;
  for (const auto& entry : hatched) total = SaturatedAdd(total, entry.second);
  return total;
}

std::int32_t DayTally::LostTotal() const {
  std::int32_t total = 0;
  for (const auto& entry : lost) total = SaturatedAdd(total, entry.second);
  return total;
}

void DayHistory::Add(const DayRecord& record) {
  days_.push_back(record);
  while (days_.size() > kMostDays) days_.pop_front();
}

// The sum is 64-bit because 365 days of 32-bit counts can exceed the 32-bit range.
std::int64_t DayHistory::TotalKills() const {
  std::int64_t total = 0;
  for (const DayRecord& day : days_) total += day.kills;
  return total;
}

std::string DayHistory::Write() const {
  std::string text;
  for (const DayRecord& d : days_) {
    if (!text.empty()) text += ';';
    // Read takes the four numbers by position, so this order must match the fields of DayRecord.
    text += fmt::format("{}:{}:{}:{}", d.day, d.ants, d.food, d.kills);
  }
  return text;
}

std::optional<DayHistory> DayHistory::Read(std::string_view text) {
  const auto groups = ReadGroups(text, 4);
  if (!groups) return std::nullopt;
  DayHistory history;
  // Going through Add keeps the limit on loaded text too: of 400 stored days the last 365 remain.
  for (const auto& g : *groups) history.Add({g[0], g[1], g[2], g[3]});
  return history;
}

void WriteTally(const DayTally& tally, engine::DataPackRecord& record) {
  // A counter at zero is left out, as a record from before days were counted has none.
  auto count = [&record](const char* key, std::int32_t value) {
    if (value != 0) record.Add(key, value);
  };
  auto kinds = [&record](const char* key, const std::map<std::int32_t, std::int32_t>& kinds) {
    if (std::string text = WriteKinds(kinds); !text.empty()) record.Add(key, std::move(text));
  };
  count(kWaveEntry, tally.waveCame);
  count(kKilledEntry, tally.killed);
  kinds(kHatchedEntry, tally.hatched);
  kinds(kLostEntry, tally.lost);
  // Resources needs a tally it may change, so the const one is copied for reading.
  DayTally copy = tally;
  for (std::size_t i = 0; i < std::size(kResourceEntries); ++i)
    count(kResourceEntries[i], *Resources(copy, i));
}

std::optional<DayTally> ReadTally(const engine::DataPackRecord& record) {
  DayTally tally;
  bool damaged = false;
  auto count = [&](const char* key, std::int32_t& into) {
    if (!record.Find(key)) return;
    const auto value = record.GetInt(key);
    if (!value || *value < 0)
      damaged = true;
    else
      into = *value;
  };
  auto kinds = [&](const char* key, std::map<std::int32_t, std::int32_t>& into) {
    if (!record.Find(key)) return;
    const auto text = record.GetString(key);
    const auto read = text ? ReadKinds(*text) : std::nullopt;
    if (!read)
      damaged = true;
    else
      into = *read;
  };
  count(kWaveEntry, tally.waveCame);
  count(kKilledEntry, tally.killed);
  kinds(kHatchedEntry, tally.hatched);
  kinds(kLostEntry, tally.lost);
  for (std::size_t i = 0; i < std::size(kResourceEntries); ++i)
    count(kResourceEntries[i], *Resources(tally, i));
  // Checked once after every entry has been tried, so several damaged entries give one log line
  // and no half-read tally gets out.
  if (damaged) {
    engine::Log::Warning("the saved counters of the day cannot be read: the day counts anew");
    return std::nullopt;
  }
  return tally;
}

}  // namespace frame
