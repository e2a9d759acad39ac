// The day's counters and the colony's days as they are stored, and the records kept across
// games.

#include <gtest/gtest.h>

#include <string>

#include "engine/data_pack.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "frame/day_tally.h"
#include "frame/records.h"

namespace {

using frame::DayHistory;
using frame::DayTally;

TEST(DayTally, ChangesOfAResourceGoToGainedOrSpentAndStopAtTheTop) {
  DayTally tally;
  DayTally::Count(tally.foodGained, tally.foodSpent, 30);
  DayTally::Count(tally.foodGained, tally.foodSpent, -12);
  DayTally::Count(tally.foodGained, tally.foodSpent, 0);
  EXPECT_EQ(tally.foodGained, 30);
  EXPECT_EQ(tally.foodSpent, 12);
  // The change is wider than the 32-bit counter: 5,000,000,000 is past 2,147,483,647, so the
  // counter must stick at that top instead of wrapping to a wrong or negative number.
  DayTally::Count(tally.starsGained, tally.starsSpent, 5'000'000'000LL);
  EXPECT_EQ(tally.starsGained, INT32_MAX);
}

TEST(DayTally, ItsEntriesReadBackBesideTheColonysAndAnOldRecordCountsZero) {
  DayTally tally;
  tally.waveCame = 3;
  tally.killed = 2;
  // Each pair is an ant kind's number and its count. Kind 6 stands in both maps, so a mix-up of
  // hatched and lost would show after reading back.
  tally.hatched = {{3, 2}, {6, 1}};
  tally.lost = {{6, 1}};
  tally.foodGained = 40;
  tally.starsSpent = 30;
  tally.soilGained = 9;
  engine::DataPackRecord record;
  // The tally shares one record with the colony's own values, so this entry must come through
  // unchanged beside it.
  record.Add("foodCount", 980);
  frame::WriteTally(tally, record);
  const auto back = engine::DecodeDataPackString(engine::EncodeDataPackString(record));
  ASSERT_TRUE(back);
  EXPECT_EQ(frame::ReadTally(*back), tally);
  EXPECT_EQ(back->GetInt("foodCount"), 980);
  // Nothing counted writes nothing: the record is as it was before days were counted.
  engine::DataPackRecord plain;
  frame::WriteTally(DayTally{}, plain);
  EXPECT_TRUE(plain.Empty());
  EXPECT_EQ(frame::ReadTally(plain), DayTally{});
}

TEST(DayTally, ADamagedEntryIsRefused) {
  engine::Log::SetEcho(false);
  // Each text is a well-formed data pack, so the refusal has to come from ReadTally: a negative
  // count, a fraction, a kind without a count, a count that is no number, a third part, a negative
  // count for a kind.
  const char* damaged[] = {"a,dayKilled,-1,i",   "a,dayKilled,2.5,f", "a,dayHatched,3,s",
                           "a,dayHatched,3:x,s", "a,dayLost,3:1:2,s", "a,dayHatched,3:-1,s"};
  for (const char* text : damaged) {
    const auto record = engine::DecodeDataPackString(text);
    ASSERT_TRUE(record) << text;
    EXPECT_FALSE(frame::ReadTally(*record)) << text;
  }
}

TEST(DayHistory, KeepsTheLastYearOfDaysAndReadsBackWhatItWrote) {
  DayHistory history;
  for (int day = 1; day <= 400; ++day) history.Add({day, day % 7, 1000 + day, day % 3});
  ASSERT_EQ(history.days().size(), DayHistory::kMostDays);
  // Adding past the limit drops the oldest days: of 400 days the last 365 stay, and 400 - 365 + 1
  // = 36 comes first.
  EXPECT_EQ(history.days().front().day, 36);
  EXPECT_EQ(history.days().back(), (frame::DayRecord{400, 400 % 7, 1400, 400 % 3}));
  const auto back = DayHistory::Read(history.Write());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, history);
  EXPECT_EQ(DayHistory::Read(""), DayHistory{});
  // A day is exactly four numbers; one too few, one too many, a letter or a negative ant count
  // refuses the whole text.
  for (const char* bad : {"1:2:3", "1:2:3:4:5", "1:2:3:x", "1:-2:3:4", ";"})
    EXPECT_FALSE(DayHistory::Read(bad)) << bad;
}

TEST(Records, AGameRaisesOnlyTheRecordsItBeatsAndTheLongestGameKeepsItsDays) {
  engine::MemoryStore store;
  DayHistory first;
  for (int day = 1; day <= 4; ++day) first.Add({day, 5, 900, 1});
  // The numbers are days survived, largest colony and kills, each compared with its own record.
  frame::NoteGame(store, {4, 9, 12}, first);
  DayHistory second;
  second.Add({1, 20, 100, 30});
  // Fewer days but a larger colony and more kills: the days stay the first game's.
  frame::NoteGame(store, {1, 20, 30}, second);
  frame::Records records = frame::ReadRecords(store);
  EXPECT_EQ(records.mostDays, 4);
  EXPECT_EQ(records.largestColony, 20);
  EXPECT_EQ(records.mostKills, 30);
  EXPECT_EQ(records.longestGame, first);
  // An equal number of days does not replace the longest game.
  frame::NoteGame(store, {4, 1, 1}, second);
  EXPECT_EQ(frame::ReadRecords(store).longestGame, first);
  // Five days beat four, so the history is replaced although it holds a single day: the number
  // given decides, not the history's length.
  frame::NoteGame(store, {5, 1, 1}, second);
  EXPECT_EQ(frame::ReadRecords(store).longestGame, second);
  EXPECT_EQ(frame::ReadRecords(store).mostDays, 5);
}

TEST(Records, AnUnreadableStoredRecordCountsAsNone) {
  engine::Log::SetEcho(false);
  engine::MemoryStore store;
  // Written straight to the keys, past NoteGame, to plant a negative count and a day with two of
  // its four numbers.
  store.SetInt(frame::kRecordDaysKey, -4);
  store.SetString(frame::kRecordHistoryKey, "1:2");
  const frame::Records records = frame::ReadRecords(store);
  EXPECT_EQ(records.mostDays, 0);
  EXPECT_TRUE(records.longestGame.empty());
}

}  // namespace
