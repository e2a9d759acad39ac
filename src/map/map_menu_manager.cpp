#include "map/map_menu_manager.h"

#include "engine/kvstore.h"
#include "frame/map_save_load_manager.h"
#include "frame/save_hooks.h"
#include "frame/scene_type.h"
#include "map/map_ant_manager.h"
#include "map/map_enemy_manager.h"

namespace map {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

}  // namespace

engine::StoreFailure SaveMap(engine::Runtime& runtime) {
  if (frame::MapSaveLoadManager* saver = frame::MapSaveLoadManager::Instance())
    return saver->Save();
  if (MapEnemyManager* colonies = MapEnemyManager::Instance()) colonies->Save();
  if (MapAntManager* party = MapAntManager::Instance()) party->Save();
  if (runtime.Store().Flush()) return engine::StoreFailure::none;
  return runtime.Store().LastFailure() == engine::StoreFailure::none
             ? engine::StoreFailure::other
             : runtime.Store().LastFailure();
}

void MapMenuManager::ShowColony() {
  SetShown(enemyPanel, true);
  SetShown(homePanel, true);
  SetShown(attackBtn, true);
}

void MapMenuManager::ShowAnts() {
  SetShown(antsPanel, true);
}

void MapMenuManager::CloseAnts() {
  SetShown(antsPanel, false);
}

void MapMenuManager::ShowAttackConfirm() {
  SetShown(attackConfirmPanel, true);
}

void MapMenuManager::CloseAttackConfirm() {
  SetShown(attackConfirmPanel, false);
}

void MapMenuManager::GoHome() {
  runtime().Store().SetInt("StarMode", 1);
  // Home only once the map is saved: otherwise the nest would come back without the map's news.
  if (const engine::StoreFailure why = SaveMap(runtime()); why != engine::StoreFailure::none) {
    frame::TellSaveFailed(*this, why);
    return;
  }
  runtime().LoadScene(frame::SceneType::MAIN);
}

}  // namespace map
