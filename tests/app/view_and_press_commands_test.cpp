// The automation commands that act as the player's finger: `camera` moves the view as a drag
// does, and `press`, `press-button` and `press-cell` go through the real hit test, so that a
// scenario can show what the player can reach.

#include <gtest/gtest.h>

#include <string>

#include "app/runner/game_hooks.h"
#include "app/runner/script_runner.h"
#include "engine/components.h"
#include "frame/user_manager.h"
#include "nest/building_manager.h"
#include "support/game_fixture.h"
#include "terrain/soil_manager.h"

namespace {

struct NestScript {
  NestScript()
      : runner(
            game.runtime,
            [this] {
              game.Frames(1);
              return true;
            },
            60) {
    app::AddGameCommands(runner, game.runtime);
    game.BootInto("main");
    game.Frames(2);
  }
  // Runs one line; its error text, empty on success.
  std::string Run(const std::string& line) {
    testing::internal::CaptureStderr();
    const int code = runner.RunText(line + "\n", "t");
    const std::string err = testing::internal::GetCapturedStderr();
    return code == 0 ? std::string() : err;
  }
  terrain::SoilManager& grid() { return terrain::SoilManager::Require(); }
  terrain::SoilItem::SoilState State(int x, int y) { return grid().getSoil(x, y)->state; }
  testing_support::GameFixture game;
  app::ScriptRunner runner;
};

TEST(CameraCommand, MovesTheViewTheGameReadsWithinTheDragsLimits) {
  NestScript nest;
  struct Case {
    const char* line;
    engine::Vec2 centre;
    std::pair<int, int> buildingCell;  // where a building would go now
  };
  const Case cases[] = {
      {"camera 960 -2400", {960, -2400}, {40, 44}},
      {"camera 0 0", {0, 0}, {30, 19}},
      {"camera 5000 9000", {2000, 1050}, {51, 8}},  // held at the view's limits
      {"camera -5000 -9000", {-2000, -4400}, {9, 65}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(nest.Run(c.line), "");
    const engine::Vec2 centre = nest.game.runtime.camera().center;
    EXPECT_FLOAT_EQ(centre.x, c.centre.x);
    EXPECT_FLOAT_EQ(centre.y, c.centre.y);
    const engine::Vec3 view = nest.grid().uiCamera.Get()->localPosition();
    EXPECT_FLOAT_EQ(view.x, c.centre.x);
    EXPECT_FLOAT_EQ(view.y, c.centre.y);
    EXPECT_EQ(nest::BuildingManager::Require().CellUnderView(), c.buildingCell);
  }
  nest.game.runtime.LoadSceneNow("map");
  EXPECT_NE(nest.Run("camera 0 0").find("does not move"), std::string::npos);
}

TEST(PressCommands, ReachOnlyWhatAFingerCouldReach) {
  NestScript nest;
  // A new colony opens with the how-to-play card over the middle of the nest.
  ASSERT_TRUE(nest.game.runtime.FindButton("HowToPlay.Close"));
  const std::string covered = nest.Run("press-cell 30 26");
  EXPECT_NE(covered.find("cell 30 26 at canvas"), std::string::npos) << covered;
  EXPECT_NE(covered.find("lies under"), std::string::npos) << covered;
  EXPECT_EQ(nest.State(30, 26), terrain::SoilItem::SoilState::filled);

  ASSERT_EQ(nest.Run("press-button HowToPlay.Close"), "");
  EXPECT_EQ(nest.game.runtime.FindButton("HowToPlay.Close"), nullptr);
  ASSERT_EQ(nest.Run("press-button StatusBtn.Dig"), "");
  ASSERT_EQ(nest.Run("press-cell 30 26"), "");
  EXPECT_EQ(nest.State(30, 26), terrain::SoilItem::SoilState::dig);

  // Cells below the view are out of reach until the view is moved to them.
  const std::string below = nest.Run("press-cell 30 60");
  EXPECT_NE(below.find("cell 30 60 is off screen"), std::string::npos) << below;
  ASSERT_EQ(nest.Run("camera 0 -3900"), "");
  ASSERT_EQ(nest.Run("press-cell 30 60"), "");
  EXPECT_EQ(nest.State(30, 60), terrain::SoilItem::SoilState::dig);

  // `press` is a bare finger at canvas coordinates: here on the fill command's button.
  const engine::Rect fill = nest.game.runtime.FindButton("StatusBtn.Fill")->CanvasRect();
  ASSERT_EQ(nest.Run("press " + std::to_string(fill.x) + " " + std::to_string(fill.y)), "");
  EXPECT_EQ(nest.game.runtime.FindObjectOfType<frame::UserManager>()->status,
            Assets::GameScript::types::ControlStatus::fill);

  for (const char* bad : {"press 400 0", "press 0 -700", "press 1", "press-cell 61 0",
                          "press-cell x 1", "press-button Nothing.Here"})
    EXPECT_NE(nest.Run(bad), "") << bad;
}

}  // namespace
