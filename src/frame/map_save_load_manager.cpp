#include "frame/map_save_load_manager.h"

#include "engine/kvstore.h"
#include "engine/log.h"
#include "map/map_ant_manager.h"
#include "map/map_enemy_manager.h"
#include "ui/language_manager.h"

namespace frame {

std::vector<SaveLoadManager::Part> MapSaveLoadManager::MapParts() {
  // The enemy colonies (MapEnemyManager) and the party (MapAntManager) join here, in this
  // order, with the map.
  return {{"MapEnemyManager",
           [] {
             if (auto* colonies = map::MapEnemyManager::Instance()) colonies->Save();
           },
           [] {
             auto* colonies = map::MapEnemyManager::Instance();
             return colonies && colonies->Load();
           }},
          {"MapAntManager",
           [] {
             if (auto* party = map::MapAntManager::Instance()) party->Save();
           },
           [] {
             auto* party = map::MapAntManager::Instance();
             return party && party->Load();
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
    Save();
  }
}

void MapSaveLoadManager::Save() {
  for (const auto& part : MapParts()) part.save();
  runtime().Store().Flush();
}

bool MapSaveLoadManager::Load() {
  bool ok = true;
  for (const auto& part : MapParts()) ok = part.load() && ok;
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
