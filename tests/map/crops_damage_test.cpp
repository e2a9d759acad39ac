// The enemy colonies' list damaged in the store: a store from before saves were sealed starts
// the list empty and says so in the log; in a sealed save it is damage like any other key, and
// the colonies, the raid under way and its party come back from the newest generation that
// holds them.

#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "frame/save_generations.h"
#include "frame/save_load_manager.h"
#include "map/enemy_crops_manager.h"
#include "support/colony_setups.h"
#include "support/game_fixture.h"

namespace {

bool Logged(const std::string& part) {
  for (const auto& line : engine::Log::Recent())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(CropsDamage, ASealedSaveGetsItsColoniesBackAnUnsealedOneStartsThemEmpty) {
  engine::Log::SetEcho(false);
  const struct {
    const char* name;
    std::function<void(engine::KeyValueStore&)> damage;
  } damages[] = {
      {"missing", [](engine::KeyValueStore& s) { s.DeleteKey("enemyCropsData"); }},
      {"empty", [](engine::KeyValueStore& s) { s.SetString("enemyCropsData", ""); }},
      {"a number", [](engine::KeyValueStore& s) { s.SetInt("enemyCropsData", 3); }},
      {"cut short",
       [](engine::KeyValueStore& s) {
         s.SetString("enemyCropsData", s.GetString("enemyCropsData").substr(0, 40));
       }},
  };
  enum class Seal { brokenByTheDamage, overTheDamage, none };
  for (const auto& damage : damages) {
    for (Seal seal : {Seal::brokenByTheDamage, Seal::overTheDamage, Seal::none}) {
      SCOPED_TRACE(fmt::format("{}, seal {}", damage.name, static_cast<int>(seal)));
      testing_support::GameFixture game;
      game.runtime.wallClock().Set(1'798'000'000'000);  // December 2026
      game.BootInto("main");
      ASSERT_TRUE(game.Click("HowToPlay.Close"));
      testing_support::TwoColoniesAndARaid(game.runtime);
      ASSERT_EQ(frame::SaveLoadManager::Require().Save(), engine::StoreFailure::none);
      damage.damage(game.store);
      const std::int64_t now = game.runtime.wallClock().NowUtcMillis();
      if (seal == Seal::overTheDamage) frame::CommitGeneration(game.store, frame::kNestTag, now);
      if (seal == Seal::none) frame::ForgetGenerations(game.store);
      engine::Log::ClearRecent();
      game.store.SetInt("StarMode", 1);
      game.runtime.LoadSceneNow("main");
      game.Frames(12);
      ASSERT_EQ(game.runtime.SceneName(), "main");

      const auto& list = map::EnemyCropsManager::Require().enemyCropsList;
      if (seal == Seal::none) {
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(Logged("enemyCropsData")) << "nothing said of the lost list";
        EXPECT_TRUE(Logged("the colonies start empty"));
        // A list that was there and could not be read is told; one never stored is not.
        EXPECT_EQ(game.WarningText().find("enemy colonies") != std::string::npos,
                  std::string(damage.name) != "missing")
            << game.WarningText();
        continue;
      }
      ASSERT_EQ(list.size(), 2u);
      EXPECT_TRUE(list[1].doAttack);
      ASSERT_EQ(list[1].attackAnts.size(), 1u);
      EXPECT_EQ(list[1].attackAnts[0].ID, 77);
      EXPECT_TRUE(game.WarningShown()) << "the player is not told of the repair";
    }
  }
}

}  // namespace
