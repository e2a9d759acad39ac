// The nest saves itself while it plays: every minute of real time in which game time ran, and at
// each day's start, with the very save that leaving makes; never while the game stands still,
// never once the queen has died. A game killed without warning loses at most a minute.

#include <gtest/gtest.h>

#include <functional>

#include "frame/nest_fixture.h"
#include "frame/save_generations.h"
#include "frame/save_load_manager.h"
#include "nest/day_manager.h"

namespace frame_test {
namespace {

using Assets::GameScript::Items::AntType::AntTypeS;

// The sequence number of the newest save in the store (0: none).
std::int64_t Newest(engine::KeyValueStore& store) {
  return frame::NextGenerationSeq(store) - 1;
}

TEST(Autosave, TheNestSavesAfterEveryMinuteOfPlayAsLeavingDoes) {
  NestGame game;
  const std::int64_t before = Newest(game.store);
  game.user().SetFoodCount(611);
  game.Seconds(59);
  EXPECT_EQ(Newest(game.store), before) << "saved before a minute of play";
  game.Seconds(1.1);
  ASSERT_EQ(Newest(game.store), before + 1);
  const auto saved = frame::DecodeGeneration(
      game.store.GetString(frame::kGenerationKeys[static_cast<std::size_t>(before + 1) % 3]));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->tag, frame::kNestTag);
  EXPECT_NE(game.store.GetString("UserManager").find("foodCount,611"), std::string::npos);
  // A whole save: the same keys, sealed, that the exit question's save writes.
  EXPECT_EQ(frame::FindSaveCandidates(game.store).front().source, frame::kSealKey);
  // Double speed saves no more often: the minute is the player's.
  game.speed().TwoTime();
  game.Seconds(61);
  EXPECT_EQ(Newest(game.store), before + 2);
}

TEST(Autosave, NothingIsSavedWhileTheGameStandsStill) {
  const struct {
    const char* name;
    std::function<void(NestGame&)> stop;
    std::function<void(NestGame&)> resume;
  } cases[] = {
      {"paused", [](NestGame& g) { g.speed().StopTime(); },
       [](NestGame& g) { g.speed().OneTime(); }},
      {"the how-to-play card open",
       [](NestGame& g) {
         g.panels().ShowSettingPanel();
         g.Click("HowToPlay.Show");
       },
       [](NestGame& g) { g.Click("HowToPlay.Close"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NestGame game;
    const std::int64_t before = Newest(game.store);
    game.Seconds(30);
    c.stop(game);
    game.Seconds(300);
    EXPECT_EQ(Newest(game.store), before);
    c.resume(game);
    // The half minute played before the stop counts.
    game.Seconds(31);
    EXPECT_EQ(Newest(game.store), before + 1);
  }
}

TEST(Autosave, ANewDaySavesTheColonyAndALostOneIsNeverSaved) {
  NestGame game;
  nest::DayManager::Require().StartDayTime();
  game.user().SetFoodCount(622);
  const std::int64_t before = Newest(game.store);
  nest::DayManager::Require().SetLastDayTime(1);
  game.Seconds(1.5);
  ASSERT_EQ(game.user().dayCount(), 2);
  const auto sealed = frame::FindSaveCandidates(game.store);
  ASSERT_FALSE(sealed.empty());
  EXPECT_GT(sealed.front().generation.seq, before);
  EXPECT_EQ(sealed.front().generation.day, 2);
  EXPECT_NE(game.store.GetString("UserManager").find("foodCount,622"), std::string::npos);

  for (const auto& ant : game.roster().ants)
    if (ant && ant->kind() == AntTypeS::Quene) ant->SetHp(0);
  game.Frames(2);
  ASSERT_TRUE(NestGame::Shown(game.panels().endingPanel));
  game.panels().endingPanel->SetActive(false);  // time runs again, and the minute passes
  game.Seconds(120);
  EXPECT_FALSE(game.store.HasKey("antData")) << "the lost colony came back into the store";
  EXPECT_FALSE(game.store.HasKey(frame::kSealKey));
}

TEST(Autosave, AFailedAutomaticSaveIsToldAndTriedAgainAMinuteLater) {
  NestGame game;
  game.store.FailFlushes(1, engine::StoreFailure::diskFull);
  const int flushes = game.store.FlushCount();
  game.Seconds(60.1);
  EXPECT_EQ(game.store.FlushCount(), flushes + 1);
  ASSERT_TRUE(game.WarningShown());
  EXPECT_NE(game.WarningText().find("the disk is full"), std::string::npos);
  game.Seconds(60.1);
  EXPECT_EQ(game.store.FlushCount(), flushes + 2);
  EXPECT_EQ(game.store.LastFailure(), engine::StoreFailure::none);
}

}  // namespace
}  // namespace frame_test
