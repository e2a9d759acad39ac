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
    // A new colony's first day starts now.
    WriteDayStartSnapshot();
  }
  if (const UserManager* user = UserManager::Instance()) snapshotDay_ = user->dayCount();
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

void SaveLoadManager::Update() {
  const UserManager* user = UserManager::Instance();
  if (!user || user->dayCount() == snapshotDay_ || gameOver_) return;
  snapshotDay_ = user->dayCount();
  WriteDayStartSnapshot();
}

void SaveLoadManager::WriteDayStartSnapshot() {
  if (gameOver_) return;
  engine::KeyValueStore& store = runtime().Store();
  // Every manager saves as it always does, into a store of its own, so the nest's saved keys
  // stay as the player last left them.
  engine::MemoryStore taken;
  runtime().SetStore(&taken);
  try {
    for (const Part& part : NestParts()) part.save();
  } catch (...) {
    runtime().SetStore(&store);
    throw;
  }
  runtime().SetStore(&store);
  for (const auto& [key, text] : store.Entries())
    if (key.rfind(kDayStartPrefix, 0) == 0) store.DeleteKey(key);
  for (const auto& [key, text] : taken.Entries()) {
    if (const auto number = taken.GetInt(key))
      store.SetInt(kDayStartPrefix + key, *number);
    else
      store.SetString(kDayStartPrefix + key, text);
  }
  store.Flush();
}

bool SaveLoadManager::HasDayStartSnapshot(const engine::KeyValueStore& store) {
  return store.HasKey(std::string(kDayStartPrefix) + "antData");
}

bool SaveLoadManager::RestoreDayStartSnapshot(engine::KeyValueStore& store) {
  if (!HasDayStartSnapshot(store)) return false;
  const std::string prefix = kDayStartPrefix;
  for (const auto& [key, text] : store.Entries()) {
    if (key.rfind(prefix, 0) != 0) continue;
    const std::string nestKey = key.substr(prefix.size());
    if (const auto number = store.GetInt(key))
      store.SetInt(nestKey, *number);
    else
      store.SetString(nestKey, text);
  }
  store.SetInt("StarMode", 1);
  store.Flush();
  return true;
}

std::string SaveLoadManager::EncodeDataPackString(const engine::DataPackRecord& record) const {
  return engine::EncodeDataPackString(record);
}

std::optional<engine::DataPackRecord> SaveLoadManager::DecodeDataPackString(
    const std::string& text) const {
  return engine::DecodeDataPackString(text);
}

}  // namespace frame
