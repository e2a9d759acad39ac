#pragma once
// The scenes: their builders by name, the scene on show, and the load asked for. A load
// replaces the scene whole (objects that survive loads stay): the old objects go, the builder
// makes the new ones, all of them wake, then all of them start.

#include <functional>
#include <map>
#include <string>

namespace engine {

class Runtime;
class ObjectRegistry;
class Scheduler;
class InputRouter;

class SceneFlow {
 public:
  using SceneBuilder = std::function<void(Runtime&)>;

  /// Builders fill `runtime`; the scene's objects live in `objects`, its routines in
  /// `scheduler`, and the fingers on it in `input`.
  SceneFlow(Runtime& runtime, ObjectRegistry& objects, Scheduler& scheduler, InputRouter& input)
      : runtime_(runtime), objects_(objects), scheduler_(scheduler), input_(input) {}

  void Register(const std::string& name, SceneBuilder builder);
  /// Asks for a scene; it replaces the current one at the next LoadPendingScene.
  void Load(const std::string& name) { pendingScene_ = name; }
  /// Loads a scene right now (boot, tests). Same steps as a requested load.
  void LoadNow(const std::string& name);
  /// Loads the scene asked for, and any that its wake-up asks for in turn (up to 16).
  void LoadPendingScene();
  const std::string& SceneName() const { return sceneName_; }
  bool LoadPending() const { return !pendingScene_.empty(); }

 private:
  void PerformSceneLoad(const std::string& name);

  Runtime& runtime_;
  ObjectRegistry& objects_;
  Scheduler& scheduler_;
  InputRouter& input_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string sceneName_;
  std::string pendingScene_;
};

}  // namespace engine
