/*
 * Moves a food item down through open cells and turns it into colony food once its hit points run
 * out. InitFood fills the hit points, collects the cells of the fall and starts WorkMoveSoil on
 * them. Update gathers game time in a sum that this routine spends step by step. SetHp ends in
 * UseUp at zero or less, which pays the colony, then leaves the food list and destroys the object.
 */
#include "nest/food_item.h"

#include <algorithm>
#include <string>
#include <utility>

#include "art/art.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/goal_chain.h"
#include "frame/saturated.h"
#include "frame/user_manager.h"
#include "nest/food_manager.h"
#include "nest/text_up_animation.h"
#include "terrain/soil_manager.h"
#include "ui/hp_bar.h"

namespace nest {

namespace {

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0};
}

}  // namespace

void FoodItem::Update() {
  deltaTimeForIEnumerator += runtime().clock().deltaTime();
}

void FoodItem::SetHp(float value) {
  _hp = value;
  // Without a record the value doubles as its own maximum.
  ui::ShowHp(hpImg.Get(), hpBackImg.Get(), value, foodType ? foodType->maxHp : value);
  if (value <= 0) UseUp();
}

void FoodItem::UseUp() {
  // Several ants may eat one item; the first step that empties it pays and destroys it, and
  // a later blow finds it gone (also from the food list).
  if (!IsAlive() || !gameObject().IsAlive()) return;
  frame::UserManager* colony = frame::UserManager::Instance();
  const std::int32_t gain = foodType ? foodType->gainFood : 0;
  // A gain of 5 at food level 3 pays 15; without a colony the amount is 0, though the text still
  // rises.
  const std::int32_t amount = frame::SaturatedMul(gain, colony ? colony->foodLevel() : 0);

  if (const engine::GameObject* original = originalText.Get()) {
    engine::GameObject& text = runtime().Instantiate(*original, textRoot.Get());
    if (auto* label = text.GetComponent<engine::Label>())
      label->text = "+" + std::to_string(amount);
    engine::Vec3 at = gameObject().localPosition();
    at.z = -1;
    text.SetLocalPosition(at);
    if (auto* rise = text.GetComponent<TextUpAnimation>()) rise->Init();
  }
  if (colony) colony->SetFoodCount(frame::SaturatedAdd(colony->foodCount(), amount));
  frame::NoteGoal(runtime(), frame::GoalId::foodEaten);

  // Leaving the list also lowers its count, which makes room for a new drop under the limit.
  if (FoodManager* list = FoodManager::Instance()) list->RemoveFood(*this);
  runtime().Destroy(gameObject());
}

void FoodItem::InitFood() {
  if (!foodType)
    foodType = Assets::GameScript::Items::FoodType::MakeFoodType(FoodTypeS::strawbarry);
  SetHp(foodType->maxHp);
  if (engine::SpriteRenderer* sprite = picture.Get()) {
    // Set before the pivot below, which is worked out from this index.
    sprite->index = foodType->spriteId;
    // The picture lies on its cell's floor; the item (its contact volume) stays at the centre.
    sprite->pivot.y = 0.5f + art::StandDrop(art::kFood, sprite->index, sprite->size.y) /
                                 std::max(sprite->size.y, 1.0f);
  }

  // The item's own cell first, then the open cells below it down to the first solid one.
  CellList fall;
  if (const terrain::SoilManager* grid = terrain::SoilManager::Instance()) {
    if (terrain::SoilItem* here = grid->getSoil(X, Y)) {
      fall.emplace_back(here);
      // Rows grow downwards: from row 10 with 11 and 12 open and 13 solid, the list holds rows 10,
      // 11 and 12.
      for (int row = Y + 1; row < terrain::kSoilHeight; ++row) {
        terrain::SoilItem* below = grid->getSoil(X, row);
        if (!below || !terrain::SoilItem::IsOpen(below->state)) break;
        fall.emplace_back(below);
      }
    }
  }
  // Must precede the start: the first step runs at once and clears the flag again when there is
  // nowhere to fall.
  working = true;
  StartAction(WorkMoveSoil(std::move(fall)));
}

engine::Routine FoodItem::WorkMoveSoil(CellList moveSoilList, std::function<void()> endAction) {
  for (std::size_t i = 0;; ++i) {
    moveFloat = 0;
    if (i + 1 >= moveSoilList.size()) {
      working = false;
      break;
    }
    const terrain::SoilItem* from = moveSoilList[i].Get();
    const terrain::SoilItem* to = moveSoilList[i + 1].Get();
    if (!from || !to) break;
    while (true) {
      while (deltaTimeForIEnumerator < kItemMoveStep) co_await engine::WaitGame(kItemMoveStep);
      // A step of 0.02 s adds 0.05, so a cell takes about 0.4 s; the cap drops what a long frame
      // overshoots.
      moveFloat = std::min(moveFloat + deltaTimeForIEnumerator * kItemCellsPerSecond, 1.0f);
      deltaTimeForIEnumerator = 0;
      gameObject().SetLocalPosition(
          Lerp(from->gameObject().localPosition(), to->gameObject().localPosition(), moveFloat));
      co_await engine::NextFrame();
      // The exact comparison holds because std::min returns 1.0f itself once the sum reaches it.
      if (moveFloat == 1.0f) break;
    }
    // The cell changes only on arrival; until then the item counts as standing in the one it is
    // leaving.
    X = to->X;
    Y = to->Y;
  }
  if (endAction)
    endAction();
  else
    working = false;
  co_await engine::NextFrame();
}

void FoodItem::StartAction(engine::Routine action) {
  wokingAction = engine::StartRoutine(*this, std::move(action));
}

void FoodItem::StopAction() {
  if (wokingAction) runtime().StopRoutine(wokingAction);
  wokingAction = {};
}

}  // namespace nest
