// The title asks the same question of the store as the nest's load does: a colony whose roster
// row is damaged while its seal and whole copies stand is still a saved colony. Continue brings
// it back (and says it was mended), and New game asks before replacing it.

#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/log.h"
#include "frame/save_generations.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "support/game_fixture.h"

namespace {

bool Shown(testing_support::GameFixture& game, const char* name) {
  const engine::GameObject* object = game.runtime.FindByName(name);
  return object && object->activeInHierarchy();
}

TEST(SavedColonyCheck, ADamagedRosterWithWholeCopiesIsStillASavedColony) {
  const struct {
    const char* name;
    void (*damage)(engine::KeyValueStore&);
  } cases[] = {
      {"antData missing", [](engine::KeyValueStore& s) { s.DeleteKey("antData"); }},
      {"antData empty", [](engine::KeyValueStore& s) { s.SetString("antData", ""); }},
      {"antData of the wrong kind", [](engine::KeyValueStore& s) { s.SetInt("antData", 7); }},
      {"antData cut short",
       [](engine::KeyValueStore& s) {
         s.SetString("antData", s.GetString("antData").substr(0, 9));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::GameFixture game;
    game.BootInto("main");
    ASSERT_TRUE(game.Click("HowToPlay.Close"));
    frame::UserManager::Require().SetFoodCount(333);
    ASSERT_TRUE(game.Click("PanelManager.ShowExit"));
    ASSERT_TRUE(game.Click("PanelManager.ExitApplication"));
    game.Frames(2);
    ASSERT_EQ(game.runtime.SceneName(), "start");
    c.damage(game.store);
    game.runtime.LoadSceneNow("start");
    EXPECT_TRUE(frame::HasReadableGeneration(game.store));

    // New game asks first; No keeps the colony and every copy of it.
    ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
    EXPECT_TRUE(Shown(game, "newGamePanel"));
    ASSERT_TRUE(game.Click("StartSceneBtn.CloseNewGame"));
    EXPECT_TRUE(game.store.HasKey(frame::kSealKey));

    ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
    game.Frames(12);
    ASSERT_EQ(game.runtime.SceneName(), "main");
    EXPECT_EQ(frame::UserManager::Require().foodCount(), 333);
    ASSERT_TRUE(game.WarningShown());
    EXPECT_NE(game.WarningText().find("mended from its copy"), std::string::npos)
        << game.WarningText();
    EXPECT_FALSE(game.store.GetString("antData").empty()) << "the repair is written back";
  }
}

TEST(SavedColonyCheck, ARosterWithNoReadableGenerationIsNoSavedColony) {
  testing_support::GameFixture game;
  game.BootInto("main");
  ASSERT_TRUE(game.Click("HowToPlay.Close"));
  ASSERT_EQ(frame::SaveLoadManager::Require().Save(), engine::StoreFailure::none);
  // Every copy damaged and the keys no longer what the seal describes.
  for (const char* key : frame::kGenerationKeys)
    if (game.store.HasKey(key)) game.store.SetString(key, "formicary-save 1 damaged");
  game.store.SetString("UserManager", "a,foodCount,5,i");
  EXPECT_FALSE(frame::HasReadableGeneration(game.store));
  game.runtime.LoadSceneNow("start");
  ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
  game.Seconds(0.2);
  EXPECT_EQ(game.runtime.SceneName(), "start");
  EXPECT_NE(game.WarningText().find("no saved colony"), std::string::npos) << game.WarningText();
}

}  // namespace
