// Ids stay unique for good: a counter that has reached the top of its range hands out the
// lowest free id, for every kind of thing the nest numbers, and a save whose ants share the top
// id (a build that let the counter stick there) keeps every one of them.

#include "frame/id_counter.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "ants/ant_manager.h"
#include "engine/log.h"
#include "frame/save_load_manager.h"
#include "map/enemy_crops_manager.h"
#include "nest/building_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "support/game_fixture.h"

namespace {

using Assets::GameScript::Items::AntType::AntTypeS;
using Assets::GameScript::Items::BuildingType::BuildingTypeS;
using Assets::GameScript::Items::FoodType::FoodTypeS;
using EnemyKind = Assets::GameScript::Items::EnemyType::EnemyType;
constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();

TEST(IdCounter, TheLowestFreeId) {
  struct Case {
    std::vector<std::int32_t> held;
    std::int32_t lowest;
    std::int32_t free;
  };
  const Case cases[] = {
      {{}, 1, 1},         {{1, 2, 3}, 1, 4}, {{3, 1, 4}, 1, 2}, {{2, 2, 1, 1, 5}, 1, 3},
      {{-7, 0, 1}, 1, 2}, {{1, 2}, 0, 0},    {{kTop, 1}, 1, 2}, {{kTop - 1, kTop}, kTop - 1, kTop},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frame::LowestFreeId(c.held, c.lowest), c.free) << fmt::format("{}", c.held.size());
  // Below the top the counter itself is the id; at the top it stays there.
  std::int32_t counter = kTop - 1;
  const auto held = [] { return std::vector<std::int32_t>{1, 2}; };
  EXPECT_EQ(frame::TakeId(counter, 1, held), kTop - 1);
  EXPECT_EQ(counter, kTop);
  EXPECT_EQ(frame::TakeId(counter, 1, held), 3);
  EXPECT_EQ(counter, kTop);
}

struct Manager {
  const char* name;
  // Puts objects with ids 1, 2 and 4 (colonies: 0, 1 and 3) and sets the counter to the top.
  std::function<void()> fill;
  // Makes one more the way play does, returning its id.
  std::function<std::int32_t()> make;
  std::function<std::int32_t()> counter;
  std::int32_t gap, next;
};

std::vector<Manager> Managers() {
  return {
      {"ants",
       [] {
         auto& roster = ants::AntManager::Require();
         roster.AddAnt(AntTypeS::Worker, 31, 24, 2, 50, true);
         roster.AddAnt(AntTypeS::Worker, 29, 24, 4, 50, true);
         roster.antIdCount = kTop;
       },
       [] { return ants::AntManager::Require().AddAnt(AntTypeS::Worker)->id; },
       [] { return ants::AntManager::Require().antIdCount; }, 3, 5},
      {"food",
       [] {
         auto& food = nest::FoodManager::Require();
         for (int id : {1, 2, 4}) food.AddFood(FoodTypeS::bread, 10 + id, 23, id, 100);
         food.foodIdCount = kTop;
       },
       [] { return nest::FoodManager::Require().AddFood(20, 23)->id; },
       [] { return nest::FoodManager::Require().foodIdCount; }, 3, 5},
      {"enemies",
       [] {
         auto& enemies = nest::EnemyManager::Require();
         for (int id : {1, 2, 4}) enemies.AddEnemy(EnemyKind::larva, 20 + id, 24, id, 30);
         enemies.enemyIdCount = kTop;
       },
       [] { return nest::EnemyManager::Require().AddEnemy(EnemyKind::caelifera)->id; },
       [] { return nest::EnemyManager::Require().enemyIdCount; }, 3, 5},
      {"buildings",
       [] {
         auto& buildings = nest::BuildingManager::Require();
         for (int id : {1, 2, 4}) buildings.AddBuilding(BuildingTypeS::trap, 10 + 2 * id, 30, id);
         buildings.buildingIdCount = kTop;
       },
       [] {
         static int x = 40;
         return nest::BuildingManager::Require().AddBuilding(BuildingTypeS::sting, x++, 30, 0)->id;
       },
       [] { return nest::BuildingManager::Require().buildingIdCount; }, 3, 5},
      {"enemy colonies",
       [] {
         auto& colonies = map::EnemyCropsManager::Require();
         colonies.enemyCropsList.clear();
         for (int id : {0, 1, 3}) {
           map::EnemyCrops crops;
           crops.cropsId = id;
           colonies.enemyCropsList.push_back(crops);
         }
         colonies.enemyCropsIdCount = kTop;
       },
       [] {
         auto& colonies = map::EnemyCropsManager::Require();
         colonies.AddCrops();
         return colonies.enemyCropsList.back().cropsId;
       },
       [] { return map::EnemyCropsManager::Require().enemyCropsIdCount; }, 2, 4},
  };
}

TEST(IdCounter, ACounterAtTheTopHandsOutTheLowestFreeId) {
  engine::Log::SetEcho(false);
  for (const Manager& m : Managers()) {
    SCOPED_TRACE(m.name);
    testing_support::GameFixture game;
    game.BootInto("main");
    m.fill();
    EXPECT_EQ(m.make(), m.gap);
    EXPECT_EQ(m.make(), m.next);
    EXPECT_EQ(m.counter(), kTop);
  }
}

std::string AntRecord(int id, int type, int x) {
  return fmt::format(R"({{"ID":{},"X":{},"Y":24,"HP":50.0,"TYPE":{},"MOVE_PASSIVLE":true}})", id, x,
                     type);
}

std::multiset<std::int32_t> LiveAntIds() {
  std::multiset<std::int32_t> ids;
  for (const auto& entry : ants::AntManager::Require().ants)
    if (const ants::AntItem* ant = entry.Get()) ids.insert(ant->id);
  return ids;
}

TEST(IdCounter, ASaveWhoseCounterStuckAtTheTopKeepsEveryAnt) {
  engine::Log::SetEcho(false);
  struct Case {
    const char* name;
    std::int32_t counter;
    std::int32_t twice;  // the id two stored ants share
    std::multiset<std::int32_t> loaded;
    const char* told;
    std::int32_t next;  // the id of the next ant born
  };
  const Case cases[] = {
      // What the build before wrote once its counter had stuck at the top.
      {"stuck at the top", kTop, kTop, {1, 2, kTop}, "1 more ants with id 2147483647 are given", 3},
      // Play never wrote this: damage, and the second ant is left out.
      {"a repeat below the counter", 9, 3, {1, 3}, "a second ant with id 3 is left out", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::GameFixture game;
    game.BootInto("main");
    game.store.SetString("antData", "[" + AntRecord(1, 0, 30) + "," + AntRecord(c.twice, 3, 31) +
                                        "," + AntRecord(c.twice, 6, 32) + "]");
    game.store.SetInt("antIdCount", c.counter);
    game.store.SetString("DiscoveryDate", "[0,3,6,9,12,15,18]");
    engine::Log::ClearRecent();
    ASSERT_TRUE(ants::AntManager::Require().Load(game.store));
    EXPECT_EQ(LiveAntIds(), c.loaded);
    const auto& lines = engine::Log::Recent();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
      return line.text.find(c.told) != std::string::npos;
    })) << (lines.empty() ? "(no lines)" : lines.back().text);
    EXPECT_EQ(ants::AntManager::Require().AddAnt(AntTypeS::Worker)->id, c.next);
  }
}

}  // namespace
