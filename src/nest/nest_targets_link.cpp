#include "nest/nest_targets_link.h"

#include <memory>

#include "ants/ant_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"

namespace nest {

std::vector<ants::Harvestable*> NestTargetsLink::Foods() const {
  std::vector<ants::Harvestable*> out;
  if (const FoodManager* list = food.Get()) {
    out.reserve(list->foods.size());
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

NestTargetsLink* LinkNestTargets(engine::Runtime& runtime) {
  // Looked up without the manager's "is nothing" line: a nest without ants is a test's nest.
  ants::AntManager* roster = runtime.FindObjectOfType<ants::AntManager>();
  if (!roster) return nullptr;
  if (auto* link = dynamic_cast<NestTargetsLink*>(roster->targets.get())) return link;
  auto link = std::make_shared<NestTargetsLink>();
  roster->targets = link;
  return link.get();
}

}  // namespace nest
