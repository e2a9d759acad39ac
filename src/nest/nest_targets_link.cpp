/*
 * Each call fetches its manager afresh through a Ref and forwards to it, so a null manager yields
 * an empty list, null, false or no action.
 */
#include "nest/nest_targets_link.h"

#include "nest/building_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"

namespace nest {

std::vector<ants::Harvestable*> NestTargetsLink::Foods() const {
  std::vector<ants::Harvestable*> out;
  if (const FoodManager* list = food.Get()) {
    out.reserve(list->foods.size());
    // Null entries are skipped: five entries with two null give three pointers, so positions here
    // needn't match the manager's list.
    for (const auto& entry : list->foods)
      if (FoodItem* item = entry.Get()) out.push_back(item);
  }
  return out;
}

ants::Harvestable* NestTargetsLink::GetFoodByID(int id) const {
  const FoodManager* list = food.Get();
  return list ? list->GetFoodByID(id) : nullptr;
}

ants::Attackable* NestTargetsLink::GetEnemyByID(int id) const {
  const EnemyManager* list = enemies.Get();
  return list ? list->GetEnemyByID(id) : nullptr;
}

bool CommandTargetsLink::BuildingAt(int x, int y) const {
  const BuildingManager* list = buildings.Get();
  return list && list->GetBuildingByXY(x, y) != nullptr;
}

// Returns nothing, so the caller can't tell when a null manager dropped the request.
void CommandTargetsLink::AddFood(int x, int y) {
  if (FoodManager* list = food.Get()) list->AddFood(x, y);
}

}  // namespace nest
