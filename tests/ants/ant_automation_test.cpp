/*
 * Runs the `tap-ant` script command against a small nest and checks its exit code, the resulting
 * selection and the JSON state dump. The fixture's nest starts with a queen of id 1 at cell (30,
 * 24), on which the expected values rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "ant_fixture.h"
#include "app/runner/dump.h"
#include "app/runner/game_hooks.h"
#include "app/runner/script_runner.h"
#include "engine/json.h"

namespace {

using ants_test::AntNest;
using ants_test::AntTypeS;

class AntAutomationTest : public ::testing::Test {
 protected:
  // The runner gets a callback that advances the nest by one frame and reports success. It refers
  // to `nest`, which must stay declared before `runner` so that it is built first and destroyed
  // last.
  AntAutomationTest()
      : runner(
            nest.runtime,
            [this] {
              nest.Frames(1);
              return true;
            },
            60) {
    app::AddAntCommands(runner, nest.runtime);
  }
  AntNest nest;
  app::ScriptRunner runner;
};

TEST_F(AntAutomationTest, TheDumpListsEveryAntTheSelectionAndTheDiscoveries) {
  nest.roster().AddAnt(AntTypeS::Fire, 12, 20, 7, 37.5f, false);
  ASSERT_EQ(runner.RunText("tap-ant 7\n", "t"), 0);
  const engine::Json dump = app::DumpState(nest.runtime);
  EXPECT_EQ(engine::WriteJson(dump["ants"]),
            R"([{"id":1,"type":0,"x":30,"y":24,"hp":50.0,"movePassivle":true,"working":false,)"
            R"("choiceFlag":false},{"id":7,"type":39,"x":12,"y":20,"hp":37.5,)"
            R"("movePassivle":false,"working":false,"choiceFlag":true}])");
  EXPECT_EQ(engine::WriteJson(dump["choice"]), "[7]");
  // Type 39 is missing although such an ant lives in the nest: adding it through the roster does
  // not count as a discovery.
  EXPECT_EQ(engine::WriteJson(dump["discovered"]), "[0,3,6,9,12,15,18]");
}

TEST_F(AntAutomationTest, TapAntFailsForAnAntThatIsNotThere) {
  EXPECT_EQ(runner.RunText("tap-ant 5\n", "t"), 1);
  EXPECT_EQ(runner.RunText("tap-ant queen\n", "t"), 1);
  // An ant still on the roster cannot be tapped either while its object is inactive.
  nest.roster().GetAntByID(1)->gameObject().SetActive(false);
  EXPECT_EQ(runner.RunText("tap-ant 1\n", "t"), 1);
  EXPECT_TRUE(nest.Chosen().empty());
}

TEST_F(AntAutomationTest, TapAntOutsideTheSelectionModeSelectsNothing) {
  nest.focus = false;
  // The command succeeds because the ant exists; the tap just selects nothing.
  ASSERT_EQ(runner.RunText("tap-ant 1\n", "t"), 0);
  EXPECT_TRUE(nest.Chosen().empty());
}

TEST_F(AntAutomationTest, AntsAreTappedOverTheCellTheyStandOn) {
  // A press on the queen's position lands on her touch area, not on the cell beneath.
  const engine::Vec2 at = nest.runtime.camera().WorldToCanvas({0, -480});
  engine::TouchItem* hit = nest.runtime.HitTest(at);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject().GetComponent<ants::AntItem>(), nest.roster().GetAntByID(1));
  // Near the cell's edge the cell still takes the tap.
  engine::TouchItem* edge = nest.runtime.HitTest(nest.runtime.camera().WorldToCanvas({44, -480}));
  // The point is 44 units from the queen's centre, still inside the cell's half width of 48 but
  // beyond her touch area.
  ASSERT_NE(edge, nullptr);
  EXPECT_NE(edge->gameObject().GetComponent<terrain::SoilItem>(), nullptr);
}

}  // namespace
