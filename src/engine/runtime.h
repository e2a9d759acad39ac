#pragma once
// The runtime: composes the pieces that hold the game's objects, routines, scenes, input and
// drawing, owns the services they share, and runs the frame.
//
// Frame order: posted callbacks and log lines from other threads; input (press, release, tap
// on the nearest touch item; Escape); contacts; Start of components that have not started;
// Update of every live component on a shown object, in creation order; routines whose wait is
// over, in start order; destroyed objects freed; a requested scene load; drawing.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend.h"
#include "engine/clock.h"
#include "engine/contact_step.h"
#include "engine/draw_list_builder.h"
#include "engine/guarded.h"
#include "engine/input_router.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/object_registry.h"
#include "engine/overlay.h"
#include "engine/platform.h"
#include "engine/routine.h"
#include "engine/routine_runner.h"
#include "engine/scene_flow.h"
#include "engine/scheduler.h"
#include "engine/update_step.h"

namespace engine {

class KeyValueStore;
class SpriteAnimator;

class Runtime {
 public:
  using SceneBuilder = SceneFlow::SceneBuilder;

  /// `backend` supplies input, time, drawing and sound; `store` may be null in unit tests.
  Runtime(Backend& backend, KeyValueStore* store, std::unique_ptr<WallClock> wallClock,
          std::uint64_t seed = 1, std::string systemLanguage = "en");
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  /// The runtime whose game runs on this thread: the one now running a frame, a scene load, an
  /// input event or a component's step, or else the only live runtime made on this thread. Null
  /// when there is none, or when several are alive and none of them is running. Managers'
  /// `Instance` looks up through it.
  static Runtime* Running();

  /// The input router, for its settings (the members below forward the rest).
  InputRouter& input() { return input_; }
  /// The object registry, for the managers' slots (the members below forward the rest).
  ObjectRegistry& registry() { return registry_; }

  // --- objects (see ObjectRegistry)
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr) {
    return registry_.CreateObject(std::move(name), parent);
  }
  GameObject& CreateTemplate(std::string name, GameObject* parent = nullptr) {
    return registry_.CreateTemplate(std::move(name), parent);
  }
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr) {
    const RunningScope running(*this);
    return registry_.Instantiate(original, parent);
  }
  void Destroy(GameObject& object) {
    const RunningScope running(*this);
    registry_.Destroy(object);
  }
  void DestroyComponent(Component& component) {
    const RunningScope running(*this);
    registry_.DestroyComponent(component);
  }
  void DontDestroyOnLoad(GameObject& object) { registry_.DontDestroyOnLoad(object); }
  GameObject* FindWithTag(const std::string& tag) const { return registry_.FindWithTag(tag); }
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const {
    return registry_.FindAllWithTag(tag);
  }
  GameObject* FindByName(const std::string& name) const { return registry_.FindByName(name); }
  template <class T>
  T* FindObjectOfType() const {
    return registry_.FindObjectOfType<T>();
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeHidden = false) const {
    return registry_.FindObjectsOfType<T>(includeHidden);
  }
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return registry_.Objects(); }

  // --- routines (see RoutineRunner)
  RoutineHandle StartRoutine(Component& owner, Routine routine) {
    const RunningScope running(*this);
    return routines_.Start(owner, std::move(routine));
  }
  /// Starts a routine owned by the component and writes its handle to `handle` before its
  /// first step runs: a first step that starts the next routine leaves that one's handle there.
  void StartRoutine(Component& owner, Routine routine, RoutineHandle& handle) {
    const RunningScope running(*this);
    routines_.Start(owner, std::move(routine), handle);
  }
  /// A routine owned by the runtime itself (survives scenes).
  RoutineHandle StartRoutine(Routine routine) {
    const RunningScope running(*this);
    return routines_.Start(std::move(routine));
  }
  void StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }
  bool IsRoutineRunning(RoutineHandle handle) const { return routines_.IsRunning(handle); }
  Scheduler& scheduler() { return routines_.scheduler(); }

  // --- scenes (see SceneFlow)
  void RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_.Register(name, std::move(builder));
  }
  /// Asks for a scene; it replaces the current one after this frame's routines.
  void LoadScene(const std::string& name) { scenes_.Load(name); }
  /// Loads a scene right now (boot, tests). Same steps as a requested load.
  void LoadSceneNow(const std::string& name) {
    const RunningScope running(*this);
    scenes_.LoadNow(name);
  }
  const std::string& SceneName() const { return scenes_.SceneName(); }
  bool LoadPending() const { return scenes_.LoadPending(); }

  // --- the frame
  /// Runs one frame. `realDelta` is the measured (window) or fixed (headless) frame time.
  void Frame(double realDelta);
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  std::uint64_t FrameCount() const { return frame_; }
  /// Runs `fn` on the game thread at the start of the next frame (safe from any thread).
  void Post(std::function<void()> fn);
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  /// True when the platform closed the game (the window's close button), not the game itself.
  bool ClosedByPlatform() const { return closedByPlatform_; }
  /// Takes back a close that the game refused (its save failed): the game runs on.
  void CancelQuit() { quitRequested_ = closedByPlatform_ = false; }
  /// Frames a second the game asks for; 0 leaves the pace to the backend.
  int targetFrameRate = 0;

  // --- input (see InputRouter)
  /// Whether the device has a touch screen.
  bool HasTouchScreen() const { return backend_.HasTouchScreen(); }
  /// The screen's points per canvas unit (Backend::ScreenPointsPerCanvasUnit).
  float ScreenPointsPerCanvasUnit() const { return backend_.ScreenPointsPerCanvasUnit(); }
  /// Handles one input event now (the frame does this for the backend's events).
  void HandleInput(const InputEvent& event);
  TouchItem* HitTest(Vec2 canvas) const { return input_.HitTest(canvas); }
  Button* FindButton(const std::string& binding) const { return input_.FindButton(binding); }
  std::vector<Button*> Buttons() const { return input_.Buttons(); }
  /// The input router's hooks, set by the scenes.
  std::function<void()>& onEscape;
  std::function<void(int number)>& onFunctionKey;
  std::function<void(Vec2 canvasDelta)>& onPan;
  std::function<void(float factor, Vec2 canvasPoint)>& onZoom;

  // --- drawing (see DrawListBuilder)
  Camera& camera() { return drawing_.camera(); }
  int AddCollection(SpriteCollection collection) {
    return drawing_.AddCollection(std::move(collection));
  }
  int CollectionIndex(const std::string& name) const { return drawing_.CollectionIndex(name); }
  const SpriteCollection* Collection(int index) const { return drawing_.Collection(index); }
  DrawList BuildDrawList() const { return drawing_.Build(); }
  DrawList BuildDrawListVisitingAll() const { return drawing_.BuildVisitingAll(); }
  /// What a canvas object would draw if it were shown (DrawListBuilder::BuildAsShown).
  DrawList BuildDrawListAsShown(const GameObject& root) const {
    return drawing_.BuildAsShown(root);
  }
  Overlay& overlay() { return drawing_.overlay(); }
  bool Screenshot(const std::string& path) { return drawing_.Screenshot(path); }
  const std::string& textLanguage() const { return drawing_.textLanguage(); }
  void SetTextLanguage(std::string tag) { drawing_.SetTextLanguage(std::move(tag)); }
  /// Makes ready, in the spare time of the frames to come, what the hidden canvas object will
  /// draw once it is shown (its pictures baked, its texts laid out), so that its first frame
  /// costs no more than the next. Only a window's renderer has anything to make ready; what
  /// is drawn does not change.
  void PrepareWhenIdle(GameObject& object);
  /// The same for what a list of sprites and texts would draw (in the game's collection
  /// numbers): for what a panel makes only as it opens.
  void PrepareWhenIdle(DrawList list);
  /// Whether an object is still waiting to be made ready.
  bool Preparing() const { return !preparing_.empty(); }

  // --- services
  Backend& backend() { return backend_; }
  KeyValueStore* store() const { return store_; }
  void SetStore(KeyValueStore* store) { store_ = store; }
  /// The store, or an exception naming what is missing.
  KeyValueStore& Store() const;
  Random& random() { return random_; }
  WallClock& wallClock() { return *wallClock_; }
  const std::string& systemLanguage() const { return systemLanguage_; }
  void SetSystemLanguage(std::string tag) { systemLanguage_ = std::move(tag); }
  /// Loads (once) a sound file from the asset folder; -1 when it cannot be loaded.
  int Clip(const std::string& path);
  int NewAudioSource() { return nextAudioSource_++; }
  /// The folder that holds the game's assets (language files, audio).
  const std::string& assetDir() const { return assetDir_; }
  void SetAssetDir(std::string dir) { assetDir_ = std::move(dir); }

 private:
  // Marks the runtime as the one running on this thread while the game's code runs on its
  // behalf (nested calls restore the one before).
  class RunningScope {
   public:
    explicit RunningScope(Runtime& runtime);
    ~RunningScope();
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

   private:
    Runtime* previous_;
  };

  // The objects' own calls into the registry and the update step.
  friend class GameObject;
  friend class SpriteAnimator;
  void Register(Component& component) {
    const RunningScope running(*this);
    registry_.Register(component);
  }
  void ActiveChanged(GameObject& object, bool nowActive) {
    const RunningScope running(*this);
    registry_.ActiveChanged(object, nowActive);
  }
  void ListAnimator(SpriteAnimator& animator) { updates_.AddAnimator(animator); }
  void ObjectMoved(GameObject& object) { registry_.Places().Moved(object); }

  Backend& backend_;
  KeyValueStore* store_;
  std::unique_ptr<WallClock> wallClock_;
  Random random_;
  std::string systemLanguage_;
  Clock clock_;
  // The pieces, each given the others it works with (made in this order).
  RoutineRunner routines_;
  UpdateStep updates_;
  ObjectRegistry registry_;
  ContactStep contacts_;
  InputRouter input_;
  DrawListBuilder drawing_;
  SceneFlow scenes_;

  std::map<std::string, int> clips_;
  int nextAudioSource_ = 1;
  std::string assetDir_ = ".";

  // Objects to make ready while frames have time to spare, the first one's list as far as done.
  struct Preparation {
    Ref<GameObject> object;  // null for a list given as it is
    DrawList list;
    std::size_t next = 0;
    bool built = false;
  };
  void PrepareSome(double frameStart);
  std::deque<Preparation> preparing_;
  double lastFrameSeconds_ = 0;  // the last drawn frame's length, its drawing included

  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::uint64_t frame_ = 0;
  bool quitRequested_ = false;
  bool closedByPlatform_ = false;
};

/// Starts a routine owned by a component (ends with it).
inline RoutineHandle StartRoutine(Component& owner, Routine routine) {
  return owner.runtime().StartRoutine(owner, std::move(routine));
}
/// Starts a routine owned by a component, its handle kept in `handle` before its first step.
inline void StartRoutine(Component& owner, Routine routine, RoutineHandle& handle) {
  owner.runtime().StartRoutine(owner, std::move(routine), handle);
}
inline void StopRoutine(Component& owner, RoutineHandle handle) {
  owner.runtime().StopRoutine(handle);
}

}  // namespace engine
