// A store file written by an earlier build (tests/frame/kept_store, with the script that played
// it) opens in this one and Continue brings its colony back whole: what older players have on
// their disks must load unchanged whatever keys the game has added since.

#include <gtest/gtest.h>

#include <filesystem>

#include "ants/ant_manager.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "nest/building_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"
#include "terrain/soil_manager.h"

namespace {

namespace fs = std::filesystem;
using State = terrain::SoilItem::SoilState;

TEST(KeptStore, AColonySavedByAnEarlierBuildContinuesAsItWasLeft) {
  testing_support::TempFolder folder("kept-store");
  ASSERT_FALSE(folder.path.empty());
  fs::copy_file(std::string(FORMICARY_SOURCE_DIR) + "/tests/frame/kept_store/formicary.db",
                folder.Path("formicary.db"));
  std::string error;
  auto store = engine::SqliteStore::Open(folder.path, &error);
  ASSERT_TRUE(store) << error;

  testing_support::GameFixture game;
  game.runtime.SetStore(store.get());
  // Three seconds after the raid left: it is still on its way (it takes 11 s).
  const auto raidLeft = engine::ParseUtcDate("2026-12-23T10:08:33.401Z");
  ASSERT_TRUE(raidLeft);
  game.runtime.wallClock().Set(*raidLeft + 3000);
  game.Boot();
  ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
  game.Frames(3);
  ASSERT_EQ(game.runtime.SceneName(), "main");
  EXPECT_FALSE(game.WarningShown()) << game.WarningText();

  const frame::UserManager& user = frame::UserManager::Require();
  EXPECT_EQ(user.foodCount(), 782);
  EXPECT_EQ(user.starCount(), 40);
  EXPECT_EQ(user.soilCount(), 7);
  EXPECT_EQ(user.dayCount(), 2);
  EXPECT_EQ(user.foodLevel(), 1);
  EXPECT_EQ(nest::DayManager::Require().lastDayTime(), 165);

  std::vector<std::int32_t> ids;
  for (const auto& ant : ants::AntManager::Require().ants)
    if (ant) ids.push_back(ant->id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 5}));

  terrain::SoilManager& soil = terrain::SoilManager::Require();
  for (auto [x, y] : {std::pair{30, 25}, {28, 25}, {29, 25}})
    EXPECT_EQ(soil.getSoil(x, y)->state, State::diged) << x << "," << y;
  EXPECT_EQ(soil.getSoil(30, 40)->state, State::filled);

  EXPECT_EQ(nest::FoodManager::Require().foodCount, 2);
  EXPECT_NE(nest::FoodManager::Require().GetFoodByID(3), nullptr);
  EXPECT_EQ(nest::EnemyManager::Require().enemys.size(), 1u);
  ASSERT_EQ(nest::BuildingManager::Require().buildings.size(), 1u);

  const auto& colonies = map::EnemyCropsManager::Require().enemyCropsList;
  ASSERT_EQ(colonies.size(), 2u);
  EXPECT_FALSE(colonies[0].doAttack);
  EXPECT_TRUE(colonies[1].doAttack);
  ASSERT_EQ(colonies[1].attackAnts.size(), 1u);
  EXPECT_EQ(colonies[1].attackAnts[0].ID, 4);
  EXPECT_EQ(colonies[1].attackTime, *raidLeft);

  // The party comes home when the raid is over, and the colony is whole enough to fight on.
  game.runtime.wallClock().Advance(10);
  game.Seconds(2);
  EXPECT_FALSE(map::EnemyCropsManager::Require().enemyCropsList.size() == 2 &&
               map::EnemyCropsManager::Require().enemyCropsList[1].doAttack)
      << "the raid never ended";
  game.runtime.SetStore(&game.store);
}

}  // namespace
