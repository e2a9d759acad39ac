#pragma once
// What happened in the colony's day, and the colony's days one small record each: the day's
// report is written from the first, the plots from the second. Both are saved with the colony's
// resources, so a colony continued in the middle of a day keeps what the day has counted.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class DataPackRecord;
}

namespace frame {

/// The counters of the present day.
struct DayTally {
  /// Enemies that came with the wave that began this day, and enemies killed since it began.
  std::int32_t waveCame = 0;
  std::int32_t killed = 0;
  /// Ants hatched and lost, by kind (the kind's number).
  std::map<std::int32_t, std::int32_t> hatched;
  std::map<std::int32_t, std::int32_t> lost;
  /// The resources gained and spent.
  std::int32_t foodGained = 0, foodSpent = 0;
  std::int32_t starsGained = 0, starsSpent = 0;
  std::int32_t soilGained = 0, soilSpent = 0;

  /// Adds a change of a resource to its gained or spent side.
  static void Count(std::int32_t& gained, std::int32_t& spent, std::int64_t change);
  /// Every ant hatched, or lost.
  std::int32_t HatchedTotal() const;
  std::int32_t LostTotal() const;

  friend bool operator==(const DayTally&, const DayTally&) = default;
};

/// One day of the colony as it ended.
struct DayRecord {
  std::int32_t day = 0;
  std::int32_t ants = 0;
  std::int32_t food = 0;
  std::int32_t kills = 0;
  friend bool operator==(const DayRecord&, const DayRecord&) = default;
};

/// The colony's last days, the oldest first.
class DayHistory {
 public:
  /// The days kept: a year of play.
  static constexpr std::size_t kMostDays = 365;

  /// Adds a day; the oldest goes once a year is kept.
  void Add(const DayRecord& record);
  const std::deque<DayRecord>& days() const { return days_; }
  bool empty() const { return days_.empty(); }
  /// The sum of the kills of every day kept.
  std::int64_t TotalKills() const;

  /// The stored text: "day:ants:food:kills" a day, joined by ";"; ReadHistory reads it back,
  /// none when a piece is not four numbers or a count is negative.
  std::string Write() const;
  static std::optional<DayHistory> Read(std::string_view text);

  friend bool operator==(const DayHistory&, const DayHistory&) = default;

 private:
  std::deque<DayRecord> days_;
};

/// Adds the tally's entries to the colony's record (those at zero are left out).
void WriteTally(const DayTally& tally, engine::DataPackRecord& record);
/// The tally of a record; a record written before days were counted gives zero counters, and a
/// damaged entry gives none (with a log line).
std::optional<DayTally> ReadTally(const engine::DataPackRecord& record);

}  // namespace frame
