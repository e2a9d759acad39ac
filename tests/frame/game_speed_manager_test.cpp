/*
 * Drives the game's speed buttons by their click names and checks that the clock's time scale and
 * the lit button agree. The time scale belongs to the runtime's clock, not to the nest, so a pause
 * outlives the change to the title and back, and the new nest must light its buttons from it.
 */
#include <gtest/gtest.h>

#include "frame/nest_fixture.h"

namespace frame_test {
namespace {

// Which of the three highlights are shown, as "stop", "one", "two".
std::string Highlighted(frame::GameSpeedManager& speed) {
  // The names are joined, so two highlights lit at once give "onetwo" and none gives an empty
  // string; neither matches an expected value.
  std::string shown;
  if (NestGame::Shown(speed.stopSpeedIconBack)) shown += "stop";
  if (NestGame::Shown(speed.oneSpeedIconBack)) shown += "one";
  if (NestGame::Shown(speed.twoSpeedIconBack)) shown += "two";
  return shown;
}

// Stop is pressed twice in a row because it must stay stopped and not toggle back to running.
TEST(GameSpeedManager, EachSpeedButtonSetsTheTimeScaleAndMovesTheHighlight) {
  NestGame game;
  EXPECT_EQ(Highlighted(game.speed()), "one");
  const struct {
    const char* click;
    float scale;
    const char* highlight;
  } steps[] = {{"GameSpeedManager.TwoTime", 2, "two"},
               {"GameSpeedManager.StopTime", 0, "stop"},
               {"GameSpeedManager.StopTime", 0, "stop"},
               {"GameSpeedManager.OneTime", 1, "one"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.click);
    ASSERT_TRUE(game.Click(step.click));
    EXPECT_EQ(game.runtime.clock().timeScale, step.scale);
    EXPECT_EQ(Highlighted(game.speed()), step.highlight);
  }
}

TEST(GameSpeedManager, APauseSurvivesLeavingTheNestUntilASpeedButtonIsPressed) {
  NestGame game;
  ASSERT_TRUE(game.Click("GameSpeedManager.StopTime"));
  game.panels().ExitApplication();
  game.Frames(3);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  EXPECT_EQ(game.runtime.clock().timeScale, 0);
  EXPECT_TRUE(game.runtime.FindByName("pausedPanel")) << "the title says it is paused";

  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  ASSERT_TRUE(game.Click("StartSceneBtn.ConfirmNewGame"));  // the saved colony is replaced
  game.Frames(3);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_EQ(game.runtime.clock().timeScale, 0);
  EXPECT_EQ(Highlighted(game.speed()), "stop") << "the nest opens showing the pause";
  EXPECT_TRUE(game.runtime.FindByName("pausedPanel"));
  // The notice's own play button is the normal speed button's operation.
  engine::GameObject* resume = game.runtime.FindByName("resumeButton");
  ASSERT_NE(resume, nullptr);
  resume->GetComponent<engine::Button>()->Tap();
  EXPECT_EQ(game.runtime.clock().timeScale, 1);
  EXPECT_EQ(Highlighted(game.speed()), "one");
  // The time scale and the highlight change with the tap itself, but the paused notice is checked
  // only after a frame has run.
  game.Frames(1);
  EXPECT_EQ(game.runtime.FindByName("pausedPanel"), nullptr);
}

}  // namespace
}  // namespace frame_test
