/*
 * Keeps the best results of all games in the key-value store. NoteGame reads the stored records
 * through ReadRecords, compares the running game with each and writes those it beats.
 */
#include "frame/records.h"

#include <algorithm>

#include "engine/kvstore.h"
#include "engine/log.h"

namespace frame {

Records ReadRecords(const engine::KeyValueStore& store) {
  Records records;
  // A negative stored number counts as 0, so a stored -5 is not beaten by a game with 0 days.
  auto count = [&store](const char* key) { return std::max(0, store.GetInt(key, 0)); };
  records.mostDays = count(kRecordDaysKey);
  records.largestColony = count(kRecordColonyKey);
  records.mostKills = count(kRecordKillsKey);
  if (const auto text = store.GetStringOpt(kRecordHistoryKey)) {
    if (auto history = DayHistory::Read(*text))
      records.longestGame = std::move(*history);
    else
      engine::Log::Warning("the longest game's days cannot be read: they are not shown");
  }
  return records;
}

void NoteGame(engine::KeyValueStore& store, const GameStanding& game, const DayHistory& history) {
  // A stored history that cannot be read counts as empty here, so at equal days a game with at
  // least one day kept replaces it.
  const Records now = ReadRecords(store);
  // At equal days the longer history is the same game gone on (its day of loss added).
  if (game.daysSurvived > now.mostDays || (game.daysSurvived == now.mostDays &&
                                           history.days().size() > now.longestGame.days().size())) {
    store.SetInt(kRecordDaysKey, game.daysSurvived);
    store.SetString(kRecordHistoryKey, history.Write());
  }
  if (game.colonySize > now.largestColony) store.SetInt(kRecordColonyKey, game.colonySize);
  if (game.kills > now.mostKills) store.SetInt(kRecordKillsKey, game.kills);
}

}  // namespace frame
