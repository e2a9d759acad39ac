/*
 * Saves and loads the map through parts that its managers hand in with Join. Start loads them, so
 * they must have joined by then; Update saves after each minute of game time. Both directions run
 * the parts in the map's save order, and a save then commits a generation and flushes it.
 */
#include "frame/map_save_load_manager.h"

#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "frame/save_generations.h"
#include "frame/save_hooks.h"
#include "frame/save_recovery.h"
#include "ui/language_manager.h"

namespace frame {

MapSaveLoadManager* MapSaveLoadManager::Join(engine::Component& manager, SavePart part) {
  MapSaveLoadManager* saver = manager.runtime().FindObjectOfType<MapSaveLoadManager>();
  return saver && saver->parts_.Add(std::move(part)) ? saver : nullptr;
}

void MapSaveLoadManager::Start() {
  if (!ui::LanguageManager::Instance()) runtime().LoadScene("setting");
  if (!Load()) engine::Log::Warning("the map's saved state cannot be read in full");
}

void MapSaveLoadManager::Update() {
  times += runtime().clock().deltaTime();
  if (times > 60.0f) {
    // Reset before saving, so a failed save is tried again after another minute and not on the
    // next frame.
    times = 0;
    if (const engine::StoreFailure why = Save(false); why != engine::StoreFailure::none)
      TellSaveFailed(*this, why);
  }
}

engine::StoreFailure MapSaveLoadManager::Save(bool keepBackup) {
  engine::KeyValueStore& store = runtime().Store();
  // The parts must write their keys first, or the generation committed below would hold their old
  // values.
  for (const SavePart& part : parts_.InOrder()) part.save(store);
  // The generation holds the whole game: the nest's keys as its last save left them, the
  // map's as they are now.
  const Generation saved = CommitGeneration(store, kMapTag, runtime().wallClock().NowUtcMillis());
  const engine::StoreFailure why = FlushSave(store);
  // The backup is made only once the flush has succeeded.
  if (why == engine::StoreFailure::none && keepBackup) KeepBackup(store, saved.seq);
  return why;
}

bool MapSaveLoadManager::Load() {
  const engine::KeyValueStore& store = runtime().Store();
  // The map cannot be played without both of its parts.
  bool ok = parts_.ReportMissing("the map's save");
  // The load stands left of `&&`, so the remaining parts still load after one has failed.
  for (const SavePart& part : parts_.InOrder()) ok = part.load(store) && ok;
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
