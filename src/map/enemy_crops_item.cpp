/*
 * Handles a touch on a colony marker: it fills the menu's labels from the marker's own copy of the
 * colony, records the colony's id as the target that MapAntManager::StartAttack later looks up,
 * and starts the focus icon's animation.
 */
#include "map/enemy_crops_item.h"

#include "ants/choice_icon_animation.h"
#include "engine/runtime.h"
#include "map/map_enemy_manager.h"
#include "map/map_menu_manager.h"
#include "ui/language_manager.h"

namespace map {

void EnemyCropsItem::SelectEnemyCrops() {
  MapEnemyManager& colonies = MapEnemyManager::Require();
  // Returning before anything is changed keeps the current target and panel as they are during a
  // raid.
  if (colonies.IsDoEneyCrops()) return;
  if (MapMenuManager* menu = MapMenuManager::Instance()) {
    menu->ShowColony();
    const ui::LanguageManager& language = ui::LanguageManager::Require();
    auto set = [](const engine::Ref<engine::Label>& label, std::string text) {
      if (engine::Label* live = label.Get()) live->text = std::move(text);
    };
    set(menu->damageText, language.Format("CROPS_POWER_MESSAGE", property.attack));
    set(menu->distanceText, language.Format("CROPS_DISTANCE_MESSAGE", property.distance));
    set(menu->foodText, language.Format("CROPS_FOOD_MESSAGE", property.food));
    set(menu->starText, language.Format("CROPS_STAR_MESSAGE", property.star));
  }
  colonies.selectEnemyId = property.cropsId;
  // The icons are cleared before this marker's own is switched on, so that the new one is left
  // showing.
  colonies.FocusIconRemoveAll();
  if (engine::GameObject* icon = focusIcon.Get()) {
    icon->SetActive(true);
    if (auto* bob = icon->GetComponent<ants::ChoiceIconAnimation>())
      engine::StartRoutine(*bob, bob->StartAnimation(170, 150));
  }
}

}  // namespace map
