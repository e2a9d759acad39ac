/*
 * Load requests are stored as a name and carried out by LoadPendingScene, which repeats while a
 * scene just loaded has left another name behind.
 */
#include "engine/scene_flow.h"

#include <utility>

#include "engine/input_router.h"
#include "engine/log.h"
#include "engine/object_registry.h"
#include "engine/scheduler.h"

namespace engine {

void SceneFlow::Register(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

void SceneFlow::LoadNow(const std::string& name) {
  pendingScene_ = name;
  LoadPendingScene();
}

void SceneFlow::LoadPendingScene() {
  for (int guard = 0; guard < 16 && !pendingScene_.empty(); ++guard) {
    // Cleared first, so a name present after the load is a new request.
    std::string next = std::exchange(pendingScene_, {});
    PerformSceneLoad(next);
  }
}

void SceneFlow::PerformSceneLoad(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("no scene named " + name);
    return;
  }
  objects_.ClearScene();
  // Ended coroutine frames go before the objects are freed, as their locals may still refer to
  // them.
  scheduler_.Collect();
  objects_.FreeDestroyed();
  input_.CancelPresses();
  sceneName_ = name;
  objects_.BuildScene([&] { it->second(runtime_); });
  if (!pendingScene_.empty()) {
    // A wake-up asked for another scene: this one is doomed and starts nothing.
    objects_.DropStarts();
    return;
  }
  objects_.RunStarts();
}

}  // namespace engine
