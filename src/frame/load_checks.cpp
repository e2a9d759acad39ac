/*
 * Corrects numbers read from a save and logs each correction. Clamped fields also go on a shared
 * list without repeats, which the player's notice can collect; a corrected id counter is only
 * logged.
 */
#include "frame/load_checks.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/log.h"

namespace frame {
namespace {

std::vector<std::string>& Noticed() {
  static std::vector<std::string> noticed;
  return noticed;
}

}  // namespace

void NoteNoticedChange(std::string_view what) {
  std::vector<std::string>& noticed = Noticed();
  if (std::find(noticed.begin(), noticed.end(), what) == noticed.end()) noticed.emplace_back(what);
}

std::vector<std::string> TakeNoticedChanges() {
  // Leaves an empty list behind, so each note is handed over once.
  return std::exchange(Noticed(), {});
}

std::int32_t ClampStored(std::int32_t value, std::int32_t lo, std::int32_t hi, std::string_view key,
                         std::string_view field) {
  const std::int32_t clamped = std::clamp(value, lo, hi);
  if (clamped != value) {
    engine::Log::Warning(fmt::format("{}: {} {} is outside {} to {}: {} is used", key, field, value,
                                     lo, hi, clamped));
    NoteNoticedChange(field);
  }
  return clamped;
}

std::int32_t IdCounterAfterLoad(std::int32_t stored, std::int32_t highestId, std::int32_t lowest,
                                std::string_view key) {
  constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
  // At the top of the range, adding one would overflow. With a highest id of 41 and a lowest of 1
  // the floor is 42: a stored 50 is kept, a stored 7 becomes 42.
  const std::int32_t floor = highestId == kTop ? kTop : std::max(highestId + 1, lowest);
  if (stored >= floor) return stored;
  engine::Log::Warning(
      fmt::format("{}: the id counter {} is not above the highest stored id {}: {} is used", key,
                  stored, highestId, floor));
  return floor;
}

}  // namespace frame
