#pragma once
// The player's records across games, kept in the store beside the colony but outside its save:
// a new colony, a lost one or a retried day leaves them as they are.

#include <cstdint>

#include "frame/day_tally.h"

namespace engine {
class KeyValueStore;
}

namespace frame {

/// The store keys of the records.
inline constexpr const char* kRecordDaysKey = "recordMostDays";
inline constexpr const char* kRecordColonyKey = "recordLargestColony";
inline constexpr const char* kRecordKillsKey = "recordMostKills";
inline constexpr const char* kRecordHistoryKey = "recordLongestGame";

/// The best of every game played on this device.
struct Records {
  /// Most days a colony survived, the most ants it held at once, the most enemies it killed.
  std::int32_t mostDays = 0;
  std::int32_t largestColony = 0;
  std::int32_t mostKills = 0;
  /// The days of the game that survived longest.
  DayHistory longestGame;
};

/// How a game stands now.
struct GameStanding {
  std::int32_t daysSurvived = 0;
  std::int32_t colonySize = 0;
  std::int32_t kills = 0;
};

/// The records as stored; a record that is missing or does not read counts as none.
Records ReadRecords(const engine::KeyValueStore& store);
/// Raises every record the game beats. When it has survived more days than any game before (or
/// as many, with more days kept: the same game gone on), its days become the longest game's. Does
/// not flush (the game's next save writes them).
void NoteGame(engine::KeyValueStore& store, const GameStanding& game, const DayHistory& history);

}  // namespace frame
