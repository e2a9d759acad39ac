/*
 * Buys a worker or a soldier with food. Both buttons run one routine that checks the food, then
 * the room, and only then pays, adds the ant and records the hatching.
 */
#include "ants/childbirth_btn.h"

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "engine/runtime.h"
#include "frame/goal_chain.h"
#include "frame/saturated.h"
#include "frame/user_manager.h"
#include "ui/ctrl_show_wng_msg.h"

namespace ants {

namespace {

void Breed(engine::Component& caller, AntTypeS type, int price) {
  frame::UserManager& user = frame::UserManager::Require();
  AntManager& roster = AntManager::Require();
  // Food equal to the price is enough.
  if (user.foodCount() < price) {
    ui::ShowWarning(caller, "NO_HAVE_FOOD");
    return;
  }
  if (!roster.RoomForNewAnt()) return;  // the food stays
  user.SetFoodCount(user.foodCount() - price);
  const AntItem* ant = roster.AddAnt(type);
  if (!ant) return;
  auto& hatched = user.tally.hatched[static_cast<std::int32_t>(type)];
  hatched = frame::SaturatedAdd(hatched, 1);
  // Every kind but Soldier counts towards the worker goal, so a third kind would need its own case
  // here.
  frame::NoteGoal(caller.runtime(), type == AntTypeS::Soldier ? frame::GoalId::hatchSoldier
                                                              : frame::GoalId::hatchWorker);
  // Raised last, so listeners find the tally already updated.
  roster.events->AntHatched(ant->id);
}

}  // namespace

void ChildbirthBtn::CreateWorker() {
  Breed(*this, AntTypeS::Worker, kWorkerPrice);
}

void ChildbirthBtn::CreateSolider() {
  Breed(*this, AntTypeS::Soldier, kSoldierPrice);
}

}  // namespace ants
