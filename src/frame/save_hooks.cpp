#include "frame/save_hooks.h"

#include <vector>

#include "engine/log.h"
#include "engine/scene_type.h"
#include "frame/map_save_load_manager.h"
#include "frame/save_load_manager.h"
#include "ui/ctrl_show_wng_msg.h"

namespace frame {

engine::StoreFailure SaveNest(engine::Runtime& runtime) {
  (void)runtime;
  if (SaveLoadManager* saver = SaveLoadManager::Instance()) return saver->Save();
  return engine::StoreFailure::none;
}

engine::StoreFailure SaveOnClose(engine::Runtime& runtime) {
  if (runtime.SceneName() == engine::SceneType::MAIN) return SaveNest(runtime);
  if (runtime.SceneName() == engine::SceneType::MAP) {
    if (MapSaveLoadManager* saver = MapSaveLoadManager::Instance()) {
      runtime.Store().SetInt("StarMode", 1);
      return saver->Save();
    }
  }
  return engine::StoreFailure::none;
}

const char* SaveFailedKey(engine::StoreFailure why) {
  switch (why) {
    case engine::StoreFailure::diskFull:
      return "SAVE_FAILED_DISK_FULL";
    case engine::StoreFailure::locked:
      return "SAVE_FAILED_LOCKED";
    case engine::StoreFailure::readOnly:
      return "SAVE_FAILED_READ_ONLY";
    default:
      return "SAVE_FAILED";
  }
}

void TellSaveFailed(engine::Component& caller, engine::StoreFailure why) {
  engine::Log::Warning(std::string("the colony could not be saved: ") + SaveFailedKey(why));
  ui::ShowNotice(caller, SaveFailedKey(why));
}

void TellSaveFailed(engine::Runtime& runtime, engine::StoreFailure why) {
  engine::Component* saver = nullptr;
  if (runtime.SceneName() == engine::SceneType::MAIN) saver = SaveLoadManager::Instance();
  if (runtime.SceneName() == engine::SceneType::MAP) saver = MapSaveLoadManager::Instance();
  if (saver)
    engine::Guarded("save failure", [&] { TellSaveFailed(*saver, why); });
  else
    engine::Log::Warning(std::string("the colony could not be saved: ") + SaveFailedKey(why));
}

void TellSaveNotice(engine::Component& caller, const std::string& notice) {
  std::vector<std::string> fields;
  for (std::size_t from = 0;;) {
    const std::size_t tab = notice.find('\t', from);
    fields.push_back(notice.substr(from, tab - from));
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  engine::Guarded("save notice", [&] {
    if (fields[0] == "older" && fields.size() == 3)
      ui::ShowNotice(caller, "SAVE_OLDER_USED", fields[1], fields[2]);
    else if (fields[0] == "repaired" && fields.size() == 3)
      ui::ShowNotice(caller, "SAVE_REPAIRED", fields[1], fields[2]);
    else if (fields[0] == "unreadable" && fields.size() == 2)
      ui::ShowNotice(caller, "SAVE_UNREADABLE_KEPT", fields[1]);
  });
}

}  // namespace frame
