#include "frame/save_hooks.h"

#include "engine/kvstore.h"
#include "frame/map_save_load_manager.h"
#include "frame/save_load_manager.h"
#include "frame/scene_type.h"

namespace frame {

void SaveNest(engine::Runtime& runtime) {
  (void)runtime;
  if (SaveLoadManager* saver = SaveLoadManager::Instance()) saver->Save();
}

}  // namespace frame

namespace frame {

void SaveOnClose(engine::Runtime& runtime) {
  if (runtime.SceneName() == SceneType::MAIN) {
    SaveNest(runtime);
  } else if (runtime.SceneName() == SceneType::MAP) {
    if (MapSaveLoadManager* saver = MapSaveLoadManager::Instance()) {
      runtime.Store().SetInt("StarMode", 1);
      saver->Save();
    }
  }
}

}  // namespace frame
