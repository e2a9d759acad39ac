/*
 * Keeps the map's own copy of the colonies, shows them as markers and follows each raid until it
 * is settled. After a load, StartDo places the markers and starts one routine per raid under way;
 * each routine polls the wall clock and calls Resolve when the travel time is over. Resolve fights
 * the raid, passes survivors to the map's roster and rewards to the stored counters, then shows
 * the result and saves the map.
 */
#include "map/map_enemy_manager.h"

#include <algorithm>

#include "engine/data_pack.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/map_save_load_manager.h"
#include "frame/saturated.h"
#include "frame/save_hooks.h"
#include "map/enemy_crops_item.h"
#include "map/map_ant_manager.h"
#include "map/map_menu_manager.h"
#include "map/raid.h"
#include "ui/language_manager.h"

namespace map {

// Adds the rewards by rewriting the stored record: food 120 with a reward of 45 is stored as 165.
// When the record is unreadable or lacks either counter, nothing is written and the result is
// false.
bool AddStoredRewards(engine::KeyValueStore& store, std::int32_t food, std::int32_t star) {
  const auto record = engine::DecodeDataPackString(store.GetString("UserManager"));
  if (!record || !record->GetInt("foodCount") || !record->GetInt("starCount")) {
    engine::Log::Warning("the raid's rewards find no saved colony counters to join");
    return false;
  }
  engine::DataPackRecord updated;
  // The fields are copied across in their order, so everything but the two counters survives the
  // rewrite. The integer checks above come first because std::get throws on a value of another
  // type.
  for (const auto& [key, value] : *record) {
    if (key == "foodCount")
      updated.Add(key, frame::SaturatedAdd(std::get<std::int32_t>(value), food));
    else if (key == "starCount")
      updated.Add(key, frame::SaturatedAdd(std::get<std::int32_t>(value), star));
    else
      updated.Add(key, value);
  }
  store.SetString("UserManager", engine::EncodeDataPackString(updated));
  return true;
}

void MapEnemyManager::Awake() {
  if (CheckInstance())
    frame::MapSaveLoadManager::Join(*this, frame::PartOf(*this, frame::part::kMapEnemies));
}

void MapEnemyManager::Save() {
  Save(runtime().Store());
}

bool MapEnemyManager::Load() {
  return Load(runtime().Store());
}

void MapEnemyManager::Save(engine::KeyValueStore& store) {
  SaveTo(store);
}

bool MapEnemyManager::Load(const engine::KeyValueStore& store) {
  // The current time goes along because stored clocks are checked against it.
  return LoadFrom(store, runtime().wallClock().NowUtcMillis());
}

// Meant to run once per load: markers are appended to the list without clearing it, so a second
// call would place a second set.
void MapEnemyManager::StartDo() {
  if (enemyCropsList.empty())
    if (MapMenuManager* menu = MapMenuManager::Instance())
      if (engine::GameObject* text = menu->noHaveCropsText.Get()) text->SetActive(true);
  const engine::GameObject* original = originalEnemyHome.Get();
  for (const EnemyCrops& crops : enemyCropsList) {
    if (original) {
      engine::GameObject& marker = runtime().Instantiate(*original, enemyHomes.Get());
      if (auto* item = marker.GetComponent<EnemyCropsItem>()) item->property = crops;
      // The spot is drawn anew each time and is not part of the colony's record, so a marker does
      // not keep its place between visits.
      const int x = runtime().random().RandomInt(-350, 350);
      const int y = runtime().random().RandomInt(-200, 450);
      marker.SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
      enemyCropsObjectList.emplace_back(&marker);
    }
  }
  for (std::int32_t id : RaidsUnderWay()) {
    if (engine::Label* label = cropsReturnTimeText.Get()) label->gameObject().SetActive(true);
    engine::StartRoutine(*this, DoAttackCrops(id));
  }
}

void MapEnemyManager::FocusIconRemoveAll() {
  for (const auto& marker : enemyCropsObjectList)
    if (engine::GameObject* live = marker.Get())
      if (auto* item = live->GetComponent<EnemyCropsItem>())
        if (engine::GameObject* icon = item->focusIcon.Get()) icon->SetActive(false);
}

void MapEnemyManager::RemoveCrops(std::int32_t cropsId) {
  EraseCrops(cropsId);
}

engine::Routine MapEnemyManager::DoAttackCrops(std::int32_t cropsId) {
  while (true) {
    co_await engine::WaitReal(1.0f);
    // Looked up again after every wait, because the list may have changed meanwhile and an older
    // pointer could dangle.
    EnemyCrops* crops = FindCrops(cropsId);
    if (!crops || !crops->doAttack) co_return;
    // Measured from the stored start, not by counting waits, so time spent away from the map
    // counts too.
    const std::int32_t elapsed =
        ElapsedSeconds(crops->attackTime, runtime().wallClock().NowUtcMillis());
    if (engine::Label* label = cropsReturnTimeText.Get())
      label->text = ui::LanguageManager::Require().Format("CROPS_RETURN", elapsed);
    // Strictly more than the distance must have passed: a distance of 30 settles at 31 whole
    // seconds. A start time ahead of the clock gives a negative value and keeps the raid waiting.
    if (elapsed <= crops->distance) continue;
    Resolve(cropsId);
    co_return;
  }
}

void MapEnemyManager::Resolve(std::int32_t cropsId) {
  EnemyCrops* crops = FindCrops(cropsId);
  if (!crops) return;
  if (engine::Label* label = cropsReturnTimeText.Get()) label->gameObject().SetActive(false);
  // The fight needs the colony's record, so it comes before RemoveCrops, which leaves `crops`
  // dangling. From there on the code reads `result` alone.
  const RaidResult result = FightRaid(*crops, battleDraw, runtime().random());
  if (result.success) {
    RemoveCrops(cropsId);
    // The map keeps no colony counters of its own: the survivors join the stored roster and
    // the rewards the stored counters, and the map saves at once so that both land together.
    if (MapAntManager* party = MapAntManager::Instance()) party->ReturnAnts(result.survivors);
    AddStoredRewards(runtime().Store(), result.food, result.star);
  }
  if (MapMenuManager* menu = MapMenuManager::Instance())
    WriteRaidResult(result, menu->resultCropsTitle.Get(), menu->resultCropsLoseAntText.Get(),
                    menu->resultCropsReturnAntText.Get(), menu->resultCropsGetFood.Get(),
                    menu->resultCropsGetStar.Get());
  // Outside the success branch, so a lost raid is saved as well. It follows the roster and reward
  // changes so that they are part of this save.
  if (const engine::StoreFailure why = SaveMap(runtime()); why != engine::StoreFailure::none)
    frame::TellSaveFailed(*this, why);
}

}  // namespace map
