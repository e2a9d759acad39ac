#include "frame/map_save_load_manager.h"

#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "frame/save_hooks.h"
#include "map/map_ant_manager.h"
#include "map/map_enemy_manager.h"
#include "ui/language_manager.h"

namespace frame {

std::vector<SaveLoadManager::Part> MapSaveLoadManager::MapParts() {
  // The enemy colonies (MapEnemyManager) and the party (MapAntManager) join here, in this
  // order, with the map.
  return {{"MapEnemyManager",
           [](engine::KeyValueStore& store) {
             if (auto* colonies = map::MapEnemyManager::Instance()) colonies->Save(store);
           },
           [](const engine::KeyValueStore& store) {
             auto* colonies = map::MapEnemyManager::Instance();
             return colonies && colonies->Load(store);
           }},
          {"MapAntManager",
           [](engine::KeyValueStore& store) {
             if (auto* party = map::MapAntManager::Instance()) party->Save(store);
           },
           [](const engine::KeyValueStore& store) {
             auto* party = map::MapAntManager::Instance();
             return party && party->Load(store);
           }}};
}

void MapSaveLoadManager::Start() {
  if (!ui::LanguageManager::Instance()) runtime().LoadScene("setting");
  if (!Load()) engine::Log::Warning("the map's saved state cannot be read in full");
}

void MapSaveLoadManager::Update() {
  times += runtime().clock().deltaTime();
  if (times > 60.0f) {
    times = 0;
    if (const engine::StoreFailure why = Save(); why != engine::StoreFailure::none)
      TellSaveFailed(*this, why);
  }
}

engine::StoreFailure MapSaveLoadManager::Save() {
  engine::KeyValueStore& store = runtime().Store();
  for (const auto& part : MapParts()) part.save(store);
  // The generation holds the whole game: the nest's keys as its last save left them, the
  // map's as they are now.
  CommitGeneration(store, kMapTag, runtime().wallClock().NowUtcMillis());
  if (store.Flush()) return engine::StoreFailure::none;
  const engine::StoreFailure why = store.LastFailure();
  return why == engine::StoreFailure::none ? engine::StoreFailure::other : why;
}

bool MapSaveLoadManager::Load() {
  const engine::KeyValueStore& store = runtime().Store();
  bool ok = true;
  for (const auto& part : MapParts()) ok = part.load(store) && ok;
  return ok;
}

std::string MapSaveLoadManager::EncodeDataPackString(const engine::DataPackRecord& record) const {
  return engine::EncodeDataPackString(record);
}

std::optional<engine::DataPackRecord> MapSaveLoadManager::DecodeDataPackString(
    const std::string& text) const {
  return engine::DecodeDataPackString(text);
}

}  // namespace frame
