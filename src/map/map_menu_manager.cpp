#include "map/map_menu_manager.h"

#include "engine/kvstore.h"
#include "frame/map_save_load_manager.h"
#include "frame/scene_type.h"
#include "map/map_ant_manager.h"
#include "map/map_enemy_manager.h"

namespace map {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

}  // namespace

void SaveMap(engine::Runtime& runtime) {
  if (frame::MapSaveLoadManager* saver = frame::MapSaveLoadManager::Instance()) {
    saver->Save();
    return;
  }
  if (MapEnemyManager* colonies = MapEnemyManager::Instance()) colonies->Save();
  if (MapAntManager* party = MapAntManager::Instance()) party->Save();
  runtime.Store().Flush();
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
  SaveMap(runtime());
  runtime().LoadScene(frame::SceneType::MAIN);
}

}  // namespace map
