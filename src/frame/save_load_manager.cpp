#include "frame/save_load_manager.h"

#include "ants/ant_manager.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "nest/building_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "terrain/soil_manager.h"

namespace frame {
namespace {

/// A part whose manager is T: saves and loads through T's own Save/Load.
template <class T>
SaveLoadManager::Part PartOf(std::string name) {
  return {std::move(name),
          [] {
            if (T* manager = T::Instance()) manager->Save();
          },
          [] {
            // A scene without this manager has nothing of it to load.
            T* manager = T::Instance();
            return !manager || manager->Load();
          }};
}

}  // namespace

std::vector<SaveLoadManager::Part> SaveLoadManager::NestParts() {
  // The design's order: resources, ants, soil, enemies (with their colonies), food, buildings,
  // the day. The soil comes before food and enemies, which look at the cells around them.
  return {PartOf<UserManager>("UserManager"),
          PartOf<ants::AntManager>("AntManager"),
          PartOf<terrain::SoilManager>("SoilManager"),
          PartOf<nest::EnemyManager>("EnemyManager"),
          // The enemy colonies' keys come right after the nest enemies' own; a nest built
          // without the colonies has none to load.
          {"EnemyCropsManager",
           [] {
             if (auto* colonies = map::EnemyCropsManager::Instance()) colonies->Save();
           },
           [] {
             auto* colonies = map::EnemyCropsManager::Instance();
             return !colonies || colonies->Load();
           }},
          PartOf<nest::FoodManager>("FoodManager"),
          {"BuildingManager", nest::BuildingManager::SavePart, nest::BuildingManager::LoadPart},
          {"DayManager", nest::DayManager::SavePart, nest::DayManager::LoadPart}};
}

void SaveLoadManager::Start() {
  engine::KeyValueStore& store = runtime().Store();
  if (store.GetInt("StarMode", 0) == 1) {
    if (!Load()) {
      // A store written by an older or damaged build, or the reload after a game over: never
      // a half-loaded nest. The new game starts from the defaults, as "StarMode" 0 would.
      engine::Log::Warning("the saved nest cannot be loaded: starting a new game");
      ResetSaveData();
      store.SetInt("StarMode", 0);
      store.Flush();
      runtime().LoadScene("main");
      return;
    }
  } else {
    ResetSaveData();
  }
  if (map::EnemyCropsManager* colonies = map::EnemyCropsManager::Instance()) {
    colonies->StartAddCrops();
    colonies->StartDo();
  }
}

void SaveLoadManager::Save() {
  if (gameOver_) {
    engine::Log::Info("the colony has lost its queen: the nest is not saved");
    return;
  }
  for (const Part& part : NestParts()) part.save();
  runtime().Store().Flush();
}

bool SaveLoadManager::Load() {
  for (const Part& part : NestParts()) {
    if (!part.load()) {
      engine::Log::Warning("the saved nest has no readable " + part.name + " data");
      return false;
    }
  }
  return true;
}

void SaveLoadManager::ResetSaveData() {
  engine::KeyValueStore& store = runtime().Store();
  for (const char* key : kNestResetKeys) store.DeleteKey(key);
  store.Flush();
}

void SaveLoadManager::GameOver() {
  gameOver_ = true;
  ResetSaveData();
}

std::string SaveLoadManager::EncodeDataPackString(const engine::DataPackRecord& record) const {
  return engine::EncodeDataPackString(record);
}

std::optional<engine::DataPackRecord> SaveLoadManager::DecodeDataPackString(
    const std::string& text) const {
  return engine::DecodeDataPackString(text);
}

}  // namespace frame
