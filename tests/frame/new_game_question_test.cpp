// The title guards a saved colony: New game asks before replacing it, and Continue looks
// disabled when there is nothing to continue.

#include <gtest/gtest.h>

#include <optional>

#include "engine/components.h"
#include "engine/kvstore.h"
#include "engine/scene_type.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// One ant record in a JSON array. The first test compares the stored text with it exactly, so a
// title that rewrote the roster, even with equal content, would fail.
constexpr const char* kSavedRoster = R"([{"ID":1,"X":30,"Y":24,"HP":50.0,"TYPE":0}])";

// A name that is not found counts as not shown, so a false result alone does not prove the object
// exists. The first test therefore sees newGamePanel open before it expects it closed.
bool Shown(GameFixture& game, const char* name) {
  const engine::GameObject* object = game.runtime.FindByName(name);
  return object && object->activeInHierarchy();
}

// Needs a scene with a continueButton that carries a SpriteRenderer, as neither lookup is checked.
engine::Color ContinueColour(GameFixture& game) {
  return game.runtime.FindByName("continueButton")->GetComponent<engine::SpriteRenderer>()->color;
}

TEST(NewGameQuestion, ASavedColonyIsReplacedOnlyAfterYes) {
  GameFixture game;
  game.store.SetString("antData", kSavedRoster);
  // Starts at 1 so that the later change to 0 is visible; opening the question must leave it at 1.
  game.store.SetInt("StarMode", 1);
  game.Boot();
  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  game.Frames(1);
  EXPECT_TRUE(Shown(game, "newGamePanel"));
  EXPECT_EQ(game.LabelText("newGameQuestionText"),
            "Start a new colony?\nYour saved colony will be lost.");
  EXPECT_TRUE(game.runtime.clock().held());
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  EXPECT_EQ(game.store.GetInt("StarMode"), std::optional<std::int32_t>(1));

  // No keeps the colony, and so does the back key.
  ASSERT_TRUE(game.Click("StartSceneBtn.CloseNewGame"));
  EXPECT_FALSE(Shown(game, "newGamePanel"));
  EXPECT_FALSE(game.runtime.clock().held());
  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  game.backend.queued.push_back({engine::InputEvent::Kind::Escape});
  game.Frames(1);
  EXPECT_FALSE(Shown(game, "newGamePanel"));
  EXPECT_EQ(game.store.GetString("antData"), kSavedRoster);

  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  ASSERT_TRUE(game.Click("StartSceneBtn.ConfirmNewGame"));
  // Read before another frame runs: the confirming click itself must write the 0, while the scene
  // is checked a frame later.
  EXPECT_EQ(game.store.GetInt("StarMode"), std::optional<std::int32_t>(0));
  game.Frames(1);
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  // The clock may be held here only if howToPlay is showing; a hold left over from the question
  // fails.
  EXPECT_FALSE(game.runtime.clock().held() && !Shown(game, "howToPlay"));
}

TEST(NewGameQuestion, WithNothingSavedNewGameStartsAtOnceAndContinueLooksDisabled) {
  GameFixture game;
  game.Boot();
  const engine::Color idle = ContinueColour(game);
  EXPECT_LT(idle.r, 200) << "Continue looks enabled with nothing to continue";
  // A tap still says why, and the button keeps its disabled look after the press.
  ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
  game.Seconds(0.2);
  EXPECT_TRUE(game.WarningShown());
  engine::TouchItem* button =
      game.runtime.FindByName("continueButton")->GetComponent<engine::Button>();
  // Calls the handlers directly, ending with the release, since a button that went back to plain
  // white there would no longer match idle.
  button->onPress(*button, {});
  button->onRelease(*button, {});
  EXPECT_EQ(ContinueColour(game), idle);

  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  EXPECT_FALSE(Shown(game, "newGamePanel"));
  game.Frames(1);
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
}

TEST(NewGameQuestion, ASavedColonyLeavesContinueLookingAsEveryButtonDoes) {
  GameFixture game;
  game.store.SetString("antData", kSavedRoster);
  game.Boot();
  EXPECT_EQ(ContinueColour(game), (engine::Color{255, 255, 255, 255}));
}

}  // namespace
