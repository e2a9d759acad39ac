// The day clock: its label and extension button, the end of a day with its wave or its warning,
// the extension for a watched advert, saving, and the back key.

#include <gtest/gtest.h>

#include <set>

#include "nest/day_fixture.h"

namespace day_test {
namespace {

using nest::DayManager;

// Frames until the clock's time left changes; -1 when it does not within `limit`.
int FramesToNextTick(DayNest& nest, int limit = 200) {
  const int before = nest.day().lastDayTime();
  return nest.FramesUntil([&] { return nest.day().lastDayTime() != before; }, limit);
}

TEST(DayClock, NewDayShowsThreeMinutesAndOffersMoreTimeBelowAMinute) {
  DayNest nest;
  EXPECT_EQ(nest.Clock(), "03:00");
  EXPECT_FALSE(nest.ExtensionShown());

  ASSERT_GE(nest.FramesUntil([&] { return nest.day().lastDayTime() == 60; }, 120 * 70), 0);
  EXPECT_EQ(nest.Clock(), "01:00");
  EXPECT_FALSE(nest.ExtensionShown());
  ASSERT_GE(FramesToNextTick(nest), 0);
  EXPECT_EQ(nest.day().lastDayTime(), 59);  // 121 clock seconds after the start
  EXPECT_EQ(nest.Clock(), "00:59");
  EXPECT_TRUE(nest.ExtensionShown());
}

TEST(DayClock, LabelShowsMinutesAndSecondsWithTwoDigitsEach) {
  DayNest nest(false);
  const std::pair<int, const char*> cases[] = {{180, "03:00"}, {59, "00:59"},  {239, "03:59"},
                                               {5, "00:05"},   {600, "10:00"}, {0, "00:00"}};
  for (const auto& [seconds, text] : cases) {
    nest.day().SetLastDayTime(seconds);
    EXPECT_EQ(nest.Clock(), text) << seconds;
    EXPECT_EQ(nest.ExtensionShown(), seconds < 60) << seconds;
  }
}

TEST(DayClock, ASecondLastsSixtySixFramesAndStopsWhilePaused) {
  DayNest nest;
  ASSERT_GE(FramesToNextTick(nest), 0);  // in step with the clock
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FramesToNextTick(nest), 66);

  nest.runtime.clock().timeScale = 0;
  const int before = nest.day().lastDayTime();
  nest.Seconds(30);
  EXPECT_EQ(nest.day().lastDayTime(), before);

  nest.runtime.clock().timeScale = 2;
  ASSERT_GE(FramesToNextTick(nest), 0);
  // Half the frames: 1 s gathers in 30 or 31 steps of 1/30, checked every 3 frames.
  const int frames = FramesToNextTick(nest);
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 33);
  nest.runtime.clock().timeScale = 1;
}

TEST(DayClock, DoesNotRunBeforeItIsStartedAndASecondStartDoesNothing) {
  DayNest nest(false);
  nest.Seconds(90);
  EXPECT_EQ(nest.Clock(), "03:00");
  EXPECT_FALSE(nest.day().clockRunning());

  nest.day().StartDayTime();
  EXPECT_TRUE(nest.day().clockRunning());
  // The accumulator has gathered the whole wait: the first check takes one second off.
  EXPECT_EQ(nest.day().lastDayTime(), 179);
  nest.Frames(3);
  nest.day().StartDayTime();  // a second clock out of step would shorten every second
  ASSERT_GE(FramesToNextTick(nest), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FramesToNextTick(nest), 66);
}

TEST(DayEnd, AnEmptyNestGetsAsManyEnemiesAsTheDayAndTheNextDayBegins) {
  DayNest nest;
  EXPECT_EQ(nest.colony().dayCount(), 1);
  nest.day().SetLastDayTime(1);
  ASSERT_GE(FramesToNextTick(nest), 0);
  EXPECT_EQ(nest.Clock(), "03:00");
  EXPECT_EQ(nest.colony().dayCount(), 2);
  EXPECT_EQ(nest.EnemyCount(), 1);
  EXPECT_EQ(nest.Warning(), "");

  // The colony drives the first wave out; the second day ends with two enemies arriving.
  while (!nest.enemies().enemys.empty()) nest.enemies().RemoveEnemy(*nest.enemies().enemys[0]);
  nest.day().SetLastDayTime(1);
  ASSERT_GE(FramesToNextTick(nest), 0);
  EXPECT_EQ(nest.colony().dayCount(), 3);
  EXPECT_EQ(nest.EnemyCount(), 2);
}

TEST(DayEnd, EnemiesOfEveryKindArrive) {
  DayNest nest;
  nest.colony().SetDayCount(60);
  nest.day().SetLastDayTime(1);
  ASSERT_GE(FramesToNextTick(nest), 0);
  ASSERT_EQ(nest.EnemyCount(), 60);
  std::set<int> kinds;
  for (const auto& enemy : nest.enemies().enemys)
    kinds.insert(Assets::GameScript::Items::EnemyType::ToInt(enemy->enemyType->type));
  EXPECT_EQ(kinds, (std::set<int>{0, 3, 6}));
  EXPECT_EQ(nest.colony().dayCount(), 61);
}

TEST(DayEnd, EnemiesLeftInTheNestRestartTheSameDayWithAWarning) {
  DayNest nest;
  ASSERT_NE(nest.enemies().AddEnemy(Assets::GameScript::Items::EnemyType::EnemyType::spider),
            nullptr);
  nest.day().SetLastDayTime(1);
  ASSERT_GE(FramesToNextTick(nest), 0);
  EXPECT_EQ(nest.Clock(), "03:00");
  EXPECT_EQ(nest.colony().dayCount(), 1);
  EXPECT_EQ(nest.EnemyCount(), 1);
  nest.Frames(10);  // the popup shows 0.1 s after the message
  EXPECT_EQ(nest.Warning(), nest.Text("EXIST_ENEMY"));
}

TEST(DayExtension, AWatchedAdvertAddsADayToTheTimeLeft) {
  DayNest nest;
  nest.day().SetLastDayTime(30);
  ASSERT_TRUE(nest.ExtensionShown());
  nest.runtime.clock().timeScale = 0;  // the advert plays on real time; the clock stands
  ASSERT_TRUE(nest.Click("DayManager.ExtensionTime"));
  EXPECT_TRUE(nest.Shown("advertCard"));
  nest.Seconds(services::LocalAdvertService::kAdvertSeconds + 0.1);
  EXPECT_FALSE(nest.Shown("advertCard"));
  EXPECT_EQ(nest.Clock(), "03:30");
  EXPECT_FALSE(nest.ExtensionShown());
  nest.runtime.clock().timeScale = 1;
}

TEST(DayExtension, ASkippedAdvertWarnsAndLeavesTheTime) {
  DayNest nest;
  nest.day().SetLastDayTime(30);
  nest.runtime.clock().timeScale = 0;
  ASSERT_TRUE(nest.Click("DayManager.ExtensionTime"));
  ASSERT_TRUE(nest.Click("LocalAdvertService.Skip"));
  EXPECT_EQ(nest.day().lastDayTime(), 30);
  nest.runtime.clock().timeScale = 1;
  nest.Frames(7);
  EXPECT_EQ(nest.Warning(), nest.Text("ADS_EXHAUSTED"));
}

TEST(DaySave, TheTimeLeftIsStoredAndReadBack) {
  DayNest nest;
  nest.day().SetLastDayTime(75);
  nest.day().Save();
  EXPECT_EQ(nest.store.GetString(nest::kDayManagerKey), "a,lastDayTime,75,i");

  nest.LoadNest();
  EXPECT_EQ(nest.Clock(), "03:00");
  ASSERT_TRUE(nest.day().Load());
  EXPECT_EQ(nest.Clock(), "01:15");
  EXPECT_FALSE(nest.ExtensionShown());

  nest.store.SetString(nest::kDayManagerKey, "a,other,3,i");
  EXPECT_FALSE(nest.day().Load());
  EXPECT_EQ(nest.day().lastDayTime(), 75);
}

TEST(DayBackKey, EscapeOpensAndClosesTheExitPanel) {
  DayNest nest;
  engine::InputEvent escape;
  escape.kind = engine::InputEvent::Kind::Escape;
  nest.backend.queued.push_back(escape);
  nest.Frames(1);
  EXPECT_TRUE(nest.Shown("exitPanel"));
  nest.backend.queued.push_back(escape);
  nest.Frames(1);
  EXPECT_FALSE(nest.Shown("exitPanel"));
}

}  // namespace
}  // namespace day_test
