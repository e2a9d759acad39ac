/*
 * Shows the flag when the roster's move order carries a new serial and hides it once no walker's
 * routine is running and the least time has passed. The flag's own active state is the only record
 * of an order still being watched.
 */
#include "nest/move_flag.h"

#include "ants/ant_manager.h"
#include "engine/runtime.h"
#include "terrain/soil_manager.h"

namespace nest {

bool MoveFlag::shown() const {
  const engine::GameObject* object = flag.Get();
  return object && object->activeSelf();
}

void MoveFlag::Update() {
  engine::GameObject* object = flag.Get();
  const ants::AntManager* roster = ants::AntManager::Instance();
  if (!object || !roster) return;
  const ants::AntManager::MoveOrder& order = roster->moveOrder;
  // The serial, not the cell, marks a new order, so a repeated order to the same cell restarts the
  // flag's time.
  if (order.serial != serial_) {
    serial_ = order.serial;
    x_ = order.x;
    y_ = order.y;
    age_ = 0;
    const engine::Vec3 cell = terrain::CellPosition(x_, y_);
    // The pole's foot on the cell's floor, the cloth over the ant that arrives.
    object->SetLocalPosition({cell.x + 16, cell.y - 8, object->localPosition().z});
    object->SetActive(true);
  }
  if (!object->activeSelf()) return;
  age_ += runtime().clock().unscaledDeltaTime();
  bool walking = false;
  for (const auto& [ant, walk] : order.walkers)
    if (ant && runtime().IsRoutineRunning(walk)) walking = true;
  if (!walking && age_ >= kMoveFlagLeast) object->SetActive(false);
}

}  // namespace nest
