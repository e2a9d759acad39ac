#pragma once
// How the ants reach the nest's food items and enemies, and the player's commands its buildings
// and food: the roster's NestTargets and the commands' CommandTargets, answered from the food,
// enemy and building managers.

#include <vector>

#include "ants/nest_targets.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "terrain/command_targets.h"

namespace nest {

class FoodManager;
class EnemyManager;
class BuildingManager;

/// The roster's view of the food list and the enemy list, put on the roster by the nest scene as
/// it builds them; a missing one answers "nothing in the nest".
class NestTargetsLink : public ants::NestTargets {
 public:
  engine::Ref<FoodManager> food;
  engine::Ref<EnemyManager> enemies;

  std::vector<ants::Harvestable*> Foods() const override;
  ants::Harvestable* GetFoodByID(int id) const override;
  ants::Attackable* GetEnemyByID(int id) const override;
};

/// The commands' view of the buildings and the food list, put on the command buttons by the nest
/// scene as it builds them; a missing one answers "no building stands" and drops no food.
class CommandTargetsLink : public terrain::CommandTargets {
 public:
  engine::Ref<BuildingManager> buildings;
  engine::Ref<FoodManager> food;

  bool BuildingAt(int x, int y) const override;
  void AddFood(int x, int y) override;
};

}  // namespace nest
