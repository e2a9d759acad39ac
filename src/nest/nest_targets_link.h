#pragma once
// How the ants reach the nest's food items and enemies: the roster's NestTargets answered from
// the food and enemy managers.

#include <vector>

#include "ants/nest_targets.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace nest {

class FoodManager;
class EnemyManager;

/// The roster's view of the food list and the enemy list. Each manager puts itself here when
/// it starts; a missing one answers "nothing in the nest".
class NestTargetsLink : public ants::NestTargets {
 public:
  engine::Ref<FoodManager> food;
  engine::Ref<EnemyManager> enemies;

  std::vector<ants::Harvestable*> Foods() const override;
  ants::Harvestable* GetFoodByID(int id) const override;
  ants::Attackable* GetEnemyByID(int id) const override;
};

/// The link on the scene's roster, put there in place of whatever the roster held; null when
/// the scene has no roster.
NestTargetsLink* LinkNestTargets(engine::Runtime& runtime);

}  // namespace nest
