/*
 * Walks through the scenes as a player would, by clicking buttons through their binding names, and
 * checks which scene is open, what the store holds and whether the warning shows. A click on the
 * title writes StarMode and flushes at once, while the scene changes in a later frame, so tests
 * read the store straight after the click and the scene after running a frame. The language
 * manager is made on the way through boot and outlives scene changes, which is why several tests
 * count it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/components.h"
#include "engine/kvstore.h"
#include "engine/scene_type.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// Counting makes a duplicate show up as 2, which a lookup of a single manager could hide.
int LanguageManagers(const GameFixture& game) {
  return static_cast<int>(game.runtime.FindObjectsOfType<ui::LanguageManager>(true).size());
}

TEST(SceneFlow, BootReadsTheTextsAndOpensTheTitleWithTheManagerKept) {
  GameFixture game;
  game.Boot();
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  ASSERT_NE(game.Language(), nullptr);
  EXPECT_EQ(game.Language()->languages.size(), 4u);
  EXPECT_EQ(game.LabelText("startGameText"), "New game");
  // The manager stays through every later change.
  game.runtime.LoadSceneNow(engine::SceneType::MAIN);
  game.runtime.LoadSceneNow(engine::SceneType::START);
  EXPECT_EQ(LanguageManagers(game), 1);
  EXPECT_EQ(game.LabelText("continueText"), "Continue");
}

TEST(SceneFlow, NewGameMarksANewGameFlushesAndOpensTheNest) {
  GameFixture game;
  game.Boot();
  // Starts from the opposite value, so the 0 read below must come from the click.
  game.store.SetInt("StarMode", 1);
  // Compared as a difference, so flushes made during boot do not matter.
  const int flushes = game.store.FlushCount();
  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  // Without a default GetInt returns an optional, so a missing key cannot pass for a stored 0.
  EXPECT_EQ(game.store.GetInt("StarMode"), std::optional<std::int32_t>(0));
  EXPECT_EQ(game.store.FlushCount(), flushes + 1);
  game.Frames(1);
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
}

TEST(SceneFlow, ContinueWithoutASavedRosterWarnsAndStays) {
  // A missing roster and an empty one must be treated alike; the unset optional leaves the key out
  // altogether.
  for (std::optional<std::string> roster :
       {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    SCOPED_TRACE(roster ? "antData empty" : "antData missing");
    GameFixture game;
    if (roster) game.store.SetString("antData", *roster);
    game.Boot();
    ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
    // Long enough for a wrongly requested scene change to happen, so still being on the title
    // means that none was asked for.
    game.Seconds(0.2);
    EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
    EXPECT_FALSE(game.store.HasKey("StarMode"));
    EXPECT_TRUE(game.WarningShown());
    EXPECT_EQ(game.WarningText(), "There is no saved colony yet. Start a new game!");
  }
}

TEST(SceneFlow, ContinueWithASavedRosterOpensTheSavedNest) {
  GameFixture game;
  // Only the roster is stored: the button decides by this key and needs no other part of the save.
  game.store.SetString("antData", R"([{"ID":1,"X":30,"Y":24,"HP":50.0,"TYPE":0}])");
  game.Boot();
  const int flushes = game.store.FlushCount();
  ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
  EXPECT_EQ(game.store.GetInt("StarMode"), std::optional<std::int32_t>(1));
  EXPECT_EQ(game.store.FlushCount(), flushes + 1);
  game.Frames(1);
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_FALSE(game.WarningShown());
}

TEST(SceneFlow, ExitQuitsAndTheSettingsAndExitStepsChangeNothing) {
  GameFixture game;
  game.Boot();
  ASSERT_TRUE(game.Click("StartSceneBtn.SettingBtn"));
  game.Frames(2);
  EXPECT_FALSE(game.runtime.QuitRequested());
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  // Covers the boot as well as the click, since neither may write a key.
  EXPECT_TRUE(game.store.Entries().empty());
  ASSERT_TRUE(game.Click("StartSceneBtn.Exit"));
  EXPECT_TRUE(game.runtime.QuitRequested());
}

// The fixture is not booted here, so no language manager exists when the scene is asked for. The
// load is led through boot and ends on the title, whichever scene was named.
TEST(SceneFlow, AnySceneOpenedWithoutTheTextsGoesThroughBootToTheTitle) {
  for (const std::string& scene :
       {engine::SceneType::MAIN, engine::SceneType::MAP, engine::SceneType::START}) {
    SCOPED_TRACE(scene);
    GameFixture game;
    game.runtime.LoadSceneNow(scene);
    EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
    EXPECT_EQ(LanguageManagers(game), 1);
    EXPECT_EQ(game.LabelText("startGameText"), "New game");
    // Further frames would reveal a pending change back to the scene first asked for.
    game.Frames(3);
    EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  }
}

TEST(SceneFlow, BootSceneEnteredAgainKeepsTheOneManagerAndGoesOnToTheTitle) {
  GameFixture game;
  game.Boot();
  ui::LanguageManager* manager = game.Language();
  game.runtime.LoadSceneNow("setting");
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  EXPECT_EQ(LanguageManagers(game), 1);
  // The same pointer shows that the first manager survived, not that a new one took its place.
  EXPECT_EQ(game.Language(), manager);
}

TEST(SceneFlow, NestLaysOutTheGridAndItsExitQuestionReturnsToTheTitle) {
  GameFixture game;
  game.BootInto(engine::SceneType::MAIN);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  game.Frames(1);
  EXPECT_NE(game.runtime.FindByName("SoilManager"), nullptr);
  EXPECT_NE(game.Warning(), nullptr);
  EXPECT_FALSE(game.WarningShown());
  // The first click raises the question and the second answers it. Despite its binding name, the
  // answer leads to the title.
  ASSERT_TRUE(game.Click("PanelManager.ShowExit"));
  ASSERT_TRUE(game.Click("PanelManager.ExitApplication"));
  game.Frames(1);
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
}

// Every screen is laid out on the portrait canvas with buttons a finger can hit.
TEST(SceneFlow, ButtonsAreFingerSizedAndInsideTheCanvas) {
  for (const std::string& scene :
       {engine::SceneType::START, engine::SceneType::MAIN, engine::SceneType::MAP}) {
    SCOPED_TRACE(scene);
    GameFixture game;
    game.BootInto(scene);
    game.runtime.clock().timeScale = 0;  // the paused notice shows its button too
    game.Frames(1);
    int buttons = 0;
    for (engine::Button* button : game.runtime.FindObjectsOfType<engine::Button>(true)) {
      ++buttons;
      SCOPED_TRACE(button->binding);
      const engine::GameObject& object = button->gameObject();
      const engine::Vec2 at = object.WorldPosition();
      // Sizes are scaled to world units first, because a scaled parent changes what the finger
      // meets.
      const engine::Vec2 size{button->size.x * object.WorldScale().x,
                              button->size.y * object.WorldScale().y};
      EXPECT_GE(size.x, 88);
      EXPECT_GE(size.y, 88);
      // Positions count from the centre of the canvas, so the outer edge lies at the distance from
      // the centre plus half the size: a button 88 wide at x = -100 reaches 100 + 44 = 144, which
      // must not pass half the canvas width.
      EXPECT_LE(std::abs(at.x) + size.x / 2, engine::kCanvasWidth / 2);
      EXPECT_LE(std::abs(at.y) + size.y / 2, engine::kCanvasHeight / 2);
    }
    // Without this, a scene in which no button was found would pass with nothing checked.
    EXPECT_GT(buttons, 0);
  }
}

}  // namespace
