#pragma once
// The fullest save a nest holds: every cell marked or dug, 500 ants, 20 food items, 10 enemies,
// every building kind, ten enemy colonies with a raid under way (or none). Written as leaving the
// nest writes it, then the title is shown.

#include "ants/ant_manager.h"
#include "engine/runtime.h"
#include "frame/save_load_manager.h"
#include "map/enemy_crops_manager.h"
#include "nest/building_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "terrain/soil_manager.h"

namespace bench {

// Every cell of the nest's soil carries something to store: marks below the surface, dug
// tunnels and filled cells above it, each with some work done.
inline void MarkEveryCell() {
  using State = terrain::SoilItem::SoilState;
  auto& grid = terrain::SoilManager::Require();
  for (int x = 0; x < terrain::kSoilWidth; ++x)
    for (int y = 0; y < terrain::kSoilHeight; ++y) {
      terrain::SoilItem* cell = grid.getSoil(x, y);
      if (y < 25)
        cell->SetState((x + y) % 2 ? State::fill : State::diged);
      else
        cell->SetState((x + y) % 3 ? State::dig : State::diged);
      cell->SetWorkProgress(static_cast<float>((x * 7 + y) % 100) + 0.5f);
    }
}

inline void WriteFullSave(engine::Runtime& runtime, bool raidUnderWay = true) {
  using EnemyKind = Assets::GameScript::Items::EnemyType::EnemyType;
  using Assets::GameScript::Items::AntType::AntTypeS;
  using Assets::GameScript::Items::BuildingType::BuildingTypeS;
  runtime.LoadSceneNow("setting");
  runtime.LoadSceneNow("main");
  runtime.Frame(1.0 / 60);
  MarkEveryCell();
  auto& roster = ants::AntManager::Require();
  while (roster.ants.size() < 500)
    roster.AddAnt(roster.ants.size() % 2 ? AntTypeS::Worker : AntTypeS::Soldier,
                  static_cast<int>(roster.ants.size() % 61), 24,
                  static_cast<int>(roster.ants.size()) + 10, 50, true);
  auto& foods = nest::FoodManager::Require();
  for (int i = 0; i < 20; ++i) foods.AddFood(3 * i % 61, 24);
  auto& enemies = nest::EnemyManager::Require();
  const EnemyKind kinds[3] = {EnemyKind::caelifera, EnemyKind::larva, EnemyKind::spider};
  for (int i = 0; i < 10; ++i) enemies.AddEnemy(kinds[i % 3], 5 * i + 2, 24, 3000 + i, 30);
  auto& buildings = nest::BuildingManager::Require();
  const BuildingTypeS building[3] = {BuildingTypeS::aphidnest, BuildingTypeS::trap,
                                     BuildingTypeS::sting};
  for (int i = 0; i < 3; ++i) buildings.AddBuilding(building[i], 20 + 5 * i, 30, 4000 + i);
  auto& colonies = map::EnemyCropsManager::Require();
  colonies.enemyCropsList.clear();
  for (int i = 0; i < 10; ++i) {
    map::EnemyCrops crops;
    crops.cropsId = i;
    crops.attack = 50 + 10 * i;
    crops.distance = 600 + 60 * i;
    crops.food = 100 + i;
    crops.star = 1 + i % 3;
    if (i == 4 && raidUnderWay) {  // the raid under way: sent a minute ago, with its party
      crops.doAttack = true;
      crops.attackTime = runtime.wallClock().NowUtcMillis() - 60'000;
      for (int k = 0; k < 12; ++k) crops.attackAnts.push_back({900 + k, 30, 24, 40, k % 2, true});
    }
    colonies.enemyCropsList.push_back(crops);
  }
  colonies.enemyCropsIdCount = 10;
  frame::SaveLoadManager::Require().Save();
  runtime.LoadSceneNow("start");
}

}  // namespace bench
