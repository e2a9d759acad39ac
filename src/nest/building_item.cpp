/*
 * Runs one placed building: it adds up game time each frame and, for an aphid nest, turns that
 * time into food through a routine. The frame update and the routine share one time counter, which
 * the update fills and the routine empties. The kind must be set before the building is
 * initialised, because that decides whether the routine starts.
 */
#include "nest/building_item.h"

#include <string>

#include "engine/runtime.h"
#include "frame/saturated.h"
#include "frame/user_manager.h"
#include "nest/building_manager.h"
#include "nest/text_up_animation.h"

namespace nest {

void BuildingItem::Update() {
  deltaTimeForIEnumerator += runtime().clock().deltaTime();
}

void BuildingItem::InitBuilding() {
  if (buildingType && buildingType->type == BuildingTypeS::aphidnest)
    engine::StartRoutine(*this, AphidnestAction());
}

engine::Routine BuildingItem::AphidnestAction() {
  while (initFlag) {
    if (deltaTimeForIEnumerator < kAphidnestSeconds) {
      co_await engine::WaitGame(1);
      continue;
    }
    // The counter restarts from zero, so time beyond the threshold is dropped: a check at 5.4 s
    // pays once and the 0.4 s is not carried over.
    deltaTimeForIEnumerator = 0;
    // An aphid nest pays for the rest of its life: a failing payment must not end that.
    engine::Guarded("aphid nest", [this] { Pay(); });
  }
}

void BuildingItem::Pay() {
  if (const engine::GameObject* original = originalText.Get()) {
    engine::GameObject& text = runtime().Instantiate(*original, textRoot.Get());
    if (auto* label = text.GetComponent<engine::Label>())
      label->text = "+" + std::to_string(kAphidnestFood);
    const engine::Vec3 at = gameObject().localPosition();
    text.SetLocalPosition({at.x, at.y, -1});
    if (auto* rise = text.GetComponent<TextUpAnimation>()) rise->Init();
  }
  // The food is paid even when there is no text template to show it.
  frame::UserManager& colony = frame::UserManager::Require();
  colony.SetFoodCount(frame::SaturatedAdd(colony.foodCount(), kAphidnestFood));
}

void BuildingItem::ShowDeleteBtn() {
  if (engine::GameObject* button = DeleteBtn.Get()) button->SetActive(true);
}

void BuildingItem::HiddenDeleteBtn() {
  if (engine::GameObject* button = DeleteBtn.Get()) button->SetActive(false);
}

void BuildingItem::DeleteBuilding() {
  if (BuildingManager* manager = BuildingManager::Instance()) manager->RemoveBuilding(*this);
  // Ends the payment loop the next time the routine tests its condition.
  initFlag = false;
  runtime().Destroy(gameObject());
}

void BuildingItem::RemapRefs(const engine::RefRemap& remap) {
  remap.Apply(originalText);
  remap.Apply(textRoot);
  remap.Apply(DeleteBtn);
  remap.Apply(picture);
}

}  // namespace nest
