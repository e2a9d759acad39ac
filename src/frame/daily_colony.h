#pragma once
// Today's colony: a colony whose waves and enemy colonies are fixed by the device's local date,
// so that every player of that date meets the same ones, and the best days survived per date.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"

namespace engine {
class KeyValueStore;
}

namespace frame {

/// Left by the title's "Today's colony" for the nest it opens: the date the new colony plays.
/// The nest takes it (and deletes it) as the new colony starts; it is no part of the colony.
inline constexpr const char* kDailyStartKey = "dailyColonyStart";
/// The best days survived per date, kept apart from the colony (a new game keeps them).
inline constexpr const char* kDailyBestsKey = "dailyBests";
/// How many dates the bests remember: the newest ones, a year and a day.
inline constexpr std::size_t kKeptDailyBests = 366;

/// The local calendar date of a UTC instant, "YYYY-MM-DD".
std::string LocalDateText(std::int64_t utcMillis);
/// Whether `text` is a date as LocalDateText writes it.
bool IsDateText(std::string_view text);

/// The draws of one thing of a date's colony (`purpose` names what: the wave of a day, an enemy
/// colony) numbered `index`: the same numbers on every device for the same three, and apart
/// from the game's own random numbers, which play keeps drawing from in its own order.
engine::Random DailyStream(std::string_view date, std::string_view purpose, std::int64_t index);

/// One date's best.
struct DailyBest {
  std::string date;
  std::int32_t days = 0;
};
/// Every date's best, the newest date first; unreadable entries are left out.
std::vector<DailyBest> ReadDailyBests(const engine::KeyValueStore& store);
/// The best of one date, if that date was played.
std::optional<std::int32_t> DailyBestOn(const engine::KeyValueStore& store, std::string_view date);
/// Raises the best of `date` to `days` (a lower figure changes nothing); does not flush.
void RecordDailyBest(engine::KeyValueStore& store, std::string_view date, std::int32_t days);

}  // namespace frame
