// The automation interface of the day, the buildings and the adverts: the dump's "day" and
// "buildings", and the advert command that picks how an advert ends.

#include <gtest/gtest.h>

#include "app/runner/game_hooks.h"
#include "app/runner/script_runner.h"
#include "engine/json.h"
#include "nest/day_fixture.h"

namespace day_test {
namespace {

struct Automated {
  Automated()
      : runner(
            nest.runtime,
            [this] {
              nest.Frames(1);
              return true;
            },
            60) {
    app::AddNestCommands(runner, nest.runtime);
  }
  int Run(const std::string& script) { return runner.RunText(script, "test"); }
  DayNest nest;
  app::ScriptRunner runner;
};

TEST(DayAutomation, TheDumpListsTheDayClockAndTheBuildings) {
  Automated a;
  a.nest.day().SetLastDayTime(75);
  a.nest.buildings().AddBuilding(nest::BuildingTypeS::trap, 4, 5, 0);
  engine::Json dump = engine::Json::object();
  app::DumpNest(a.nest.runtime, dump);
  EXPECT_EQ(engine::WriteJson(dump["day"]), R"({"lastDayTime":75,"restartsInARow":0})");
  EXPECT_EQ(engine::WriteJson(dump["buildings"]),
            R"([{"id":1,"type":1,"x":4,"y":5,"initFlag":true}])");
}

TEST(DayAutomation, TheAdvertCommandPicksTheEnding) {
  Automated a;
  a.nest.colony().SetStarCount(0);
  a.nest.panels().ShowRole();
  ASSERT_TRUE(a.nest.Click("RoleBtn.ShowAdvertisement"));
  EXPECT_EQ(a.Run("advert finish\n"), 0);
  EXPECT_EQ(a.nest.colony().starCount(), 10);

  EXPECT_EQ(a.Run("advert skip\n"), 0);  // the next advert ends skipped as it starts
  ASSERT_TRUE(a.nest.Click("RoleBtn.ShowAdvertisement"));
  EXPECT_EQ(a.Run("frames 8\n"), 0);
  EXPECT_EQ(a.nest.colony().starCount(), 10);
  EXPECT_EQ(a.nest.Warning(), a.nest.Text("ADS_EXHAUSTED"));

  EXPECT_EQ(a.Run("advert unready\n"), 0);
  ASSERT_TRUE(a.nest.Click("RoleBtn.ShowAdvertisement"));
  EXPECT_FALSE(a.nest.Shown("advertCard"));
  EXPECT_NE(a.Run("advert maybe\n"), 0);
}

TEST(DayAutomation, DayTimeSetsTheSecondsLeftSoAScriptReachesTheDaysEnd) {
  Automated a;
  EXPECT_EQ(a.Run("day-time 75\n"), 0);
  EXPECT_EQ(a.nest.day().lastDayTime(), 75);
  EXPECT_EQ(a.nest.Clock(), "01:15");
  // One second left: the next clock second ends the day and the first wave comes.
  EXPECT_EQ(a.Run("day-time 1\nframes 70\n"), 0);
  EXPECT_EQ(a.nest.colony().dayCount(), 2);
  EXPECT_GE(a.nest.day().lastDayTime(), nest::DayManager::dayTime - 1);
  for (const char* bad : {"day-time\n", "day-time 0\n", "day-time -4\n", "day-time soon\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(a.Run(bad), 0);
  }
}

}  // namespace
}  // namespace day_test
