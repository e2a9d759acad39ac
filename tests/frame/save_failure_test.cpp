// A save that fails is never silent: the player sees why, stays where they are, and the next
// try goes through.

#include <gtest/gtest.h>

#include "engine/log.h"
#include "frame/save_hooks.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "support/game_fixture.h"

namespace {

using engine::StoreFailure;

struct Way {
  const char* name;
  const char* scene;    // where the player is
  const char* open;     // the button that opens the question, or empty
  const char* leave;    // the button that saves and leaves
  const char* leadsTo;  // where a good save takes the player
};

TEST(SaveFailure, ThePlayerIsToldWhyStaysAndCanTryAgain) {
  engine::Log::SetEcho(false);
  const Way ways[] = {
      {"nest to the title", "main", "PanelManager.ShowExit", "PanelManager.ExitApplication",
       "start"},
      {"nest to the map", "main", "", "PanelManager.GoMap", "map"},
      {"map to the nest", "map", "", "MapMenuManager.GoHome", "main"},
  };
  const struct {
    StoreFailure why;
    const char* says;
  } failures[] = {
      {StoreFailure::diskFull, "the disk is full"},
      {StoreFailure::locked, "another program is using the save file"},
      {StoreFailure::readOnly, "the save file cannot be written"},
      {StoreFailure::other, "The colony could not be saved. Try again"},
  };
  for (const Way& way : ways) {
    for (const auto& failure : failures) {
      SCOPED_TRACE(std::string(way.name) + ": " + failure.says);
      testing_support::GameFixture game;
      game.BootInto("main");
      // The new colony's how-to-play card holds game time, and with it the warning.
      ASSERT_TRUE(game.Click("HowToPlay.Close"));
      frame::UserManager::Require().SetFoodCount(777);
      if (std::string(way.scene) == "map") {
        ASSERT_TRUE(game.Click("PanelManager.GoMap"));
        game.Frames(2);
        ASSERT_EQ(game.runtime.SceneName(), "map");
      }
      if (*way.open) {
        ASSERT_TRUE(game.Click(way.open));
      }
      game.store.FailFlushes(1, failure.why);
      ASSERT_TRUE(game.Click(way.leave));
      game.Frames(12);
      EXPECT_EQ(game.runtime.SceneName(), way.scene) << "not sent on as if saved";
      ASSERT_TRUE(game.WarningShown());
      EXPECT_NE(game.WarningText().find(failure.says), std::string::npos) << game.WarningText();
      EXPECT_NE(game.WarningText().find("could not be saved"), std::string::npos);

      // The disk has room again: the same button saves and goes on.
      if (*way.open) {
        ASSERT_TRUE(game.Click(way.open));
      }
      ASSERT_TRUE(game.Click(way.leave));
      game.Frames(2);
      EXPECT_EQ(game.runtime.SceneName(), way.leadsTo);
      EXPECT_NE(game.store.GetString("UserManager").find("foodCount,777"), std::string::npos);
    }
  }
}

TEST(SaveFailure, TheMapsAutomaticSaveThatFailsIsToldAndTriedAgainAMinuteLater) {
  engine::Log::SetEcho(false);
  testing_support::GameFixture game;
  game.BootInto("main");
  ASSERT_TRUE(game.Click("PanelManager.GoMap"));
  game.Frames(2);
  game.store.FailFlushes(1, StoreFailure::diskFull);
  const int before = game.store.FlushCount();
  game.Seconds(61);
  EXPECT_EQ(game.store.FlushCount(), before + 1);
  ASSERT_TRUE(game.WarningShown());
  EXPECT_NE(game.WarningText().find("the disk is full"), std::string::npos);
  game.Seconds(61);
  EXPECT_EQ(game.store.FlushCount(), before + 2);
  EXPECT_EQ(game.store.LastFailure(), StoreFailure::none);
}

TEST(SaveFailure, AClosedWindowWhoseSaveFailsReportsWhy) {
  engine::Log::SetEcho(false);
  testing_support::GameFixture game;
  game.BootInto("main");
  ASSERT_TRUE(game.Click("HowToPlay.Close"));  // it would hold the warning back
  game.store.FailFlushes(1, StoreFailure::locked);
  EXPECT_EQ(frame::SaveOnClose(game.runtime), StoreFailure::locked);
  frame::TellSaveFailed(game.runtime, StoreFailure::locked);
  game.Frames(12);
  ASSERT_TRUE(game.WarningShown());
  EXPECT_NE(game.WarningText().find("another program"), std::string::npos);
  EXPECT_EQ(frame::SaveOnClose(game.runtime), StoreFailure::none);
}

// A data folder that cannot be written: the title says once that nothing will be saved, and
// the game plays on: the ways out go where they lead (the map finds the nest as it was left),
// with no refusal at every door and no nagging minute after minute.
TEST(SaveFailure, AReadOnlyStoreIsToldOnceAndTheGamePlaysOn) {
  engine::Log::SetEcho(false);
  testing_support::GameFixture game;
  game.BootInto("main");
  ASSERT_TRUE(game.Click("HowToPlay.Close"));
  frame::UserManager::Require().SetFoodCount(345);
  ASSERT_EQ(frame::SaveLoadManager::Require().Save(), StoreFailure::none);
  game.store.SetReadOnly(true);
  game.runtime.LoadSceneNow("start");
  game.Frames(8);
  ASSERT_TRUE(game.WarningShown());
  EXPECT_EQ(game.WarningText(),
            "The save folder cannot be written: you can play, but nothing will be saved.");

  ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
  game.Frames(3);
  ASSERT_EQ(game.runtime.SceneName(), "main");
  EXPECT_EQ(frame::UserManager::Require().foodCount(), 345);
  EXPECT_FALSE(game.WarningShown());
  frame::UserManager::Require().SetFoodCount(346);
  game.Seconds(61);
  EXPECT_FALSE(game.WarningShown()) << "the minute's save nags: " << game.WarningText();
  ASSERT_TRUE(game.Click("PanelManager.GoMap"));
  game.Frames(2);
  ASSERT_EQ(game.runtime.SceneName(), "map");
  ASSERT_TRUE(game.Click("MapMenuManager.GoHome"));
  game.Frames(3);
  ASSERT_EQ(game.runtime.SceneName(), "main");
  EXPECT_EQ(frame::UserManager::Require().foodCount(), 346);
  ASSERT_TRUE(game.Click("PanelManager.ShowExit"));
  ASSERT_TRUE(game.Click("PanelManager.ExitApplication"));
  game.Frames(2);
  EXPECT_EQ(game.runtime.SceneName(), "start");
}

}  // namespace
