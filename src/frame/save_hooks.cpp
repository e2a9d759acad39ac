#include "frame/save_hooks.h"

#include "frame/save_load_manager.h"

namespace frame {

void SaveNest(engine::Runtime& runtime) {
  (void)runtime;
  if (SaveLoadManager* saver = SaveLoadManager::Instance()) saver->Save();
}

}  // namespace frame
