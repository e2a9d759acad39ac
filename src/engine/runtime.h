#pragma once
// The runtime: owns the objects of the loaded scene, runs the frame, loads scenes.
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
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/backend.h"
#include "engine/clock.h"
#include "engine/contact_grid.h"
#include "engine/draw_index.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/overlay.h"
#include "engine/platform.h"
#include "engine/routine.h"
#include "engine/scheduler.h"

namespace engine {

class KeyValueStore;
class TouchItem;
class TriggerVolume;
class Drawable;
class Button;
class SpriteAnimator;

/// Runs `fn`, logging any exception instead of letting it through (every dispatch boundary).
template <class F>
void Guarded(const char* where, F&& fn);

/// The nest camera: which world point sits at the canvas centre, and how big a world unit is.
struct Camera {
  Vec2 center;
  float zoom = 1;  // canvas units per world unit
  Vec2 WorldToCanvas(Vec2 world) const { return (world - center) * zoom; }
  Vec2 CanvasToWorld(Vec2 canvas) const { return center + canvas * (1.0f / zoom); }
};

class Runtime {
 public:
  using SceneBuilder = std::function<void(Runtime&)>;

  /// `backend` supplies input, time, drawing and sound; `store` may be null in unit tests.
  Runtime(Backend& backend, KeyValueStore* store, std::unique_ptr<WallClock> wallClock,
          std::uint64_t seed = 1, std::string systemLanguage = "en");
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  /// The runtime of the running game (the last one made). Managers' `Instance` reads it.
  static Runtime* Current();

  // --- objects
  /// Makes a shown root object (or a child of `parent`) in the loaded scene.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Makes an inert template object: never woken, updated, touched or found.
  GameObject& CreateTemplate(std::string name, GameObject* parent = nullptr);
  /// Copies an object with its components and children; handles into the original are
  /// re-pointed at the copy. The copy is shown unless the original's own flag is off.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  /// Ends an object and its subtree for the game at once; memory is freed after the routines.
  void Destroy(GameObject& object);
  /// Removes one component (it never starts or updates again).
  void DestroyComponent(Component& component);
  /// Keeps a root object across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  /// The first shown object with the tag (earliest created first), or null.
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  /// The first shown object with that name, or null.
  GameObject* FindByName(const std::string& name) const;
  /// The first live component of kind T on a shown object, earliest created first.
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (IsKind<T>(*c) && c->IsAlive() && c->gameObject().activeInHierarchy() &&
          !c->gameObject().IsTemplate())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeHidden = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (IsKind<T>(*c) && c->IsAlive() && !c->gameObject().IsTemplate() &&
          (includeHidden || c->gameObject().activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  /// Whether the component is a T: the answer of a cast, kept per kind of component, so that a
  /// search over every component of the nest costs a look-up each rather than a cast each.
  template <class T>
  static bool IsKind(const Component& c) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* kind = &typeid(c);
    const auto it = known.find(kind);
    if (it != known.end()) return it->second;
    return known[kind] = dynamic_cast<const T*>(&c) != nullptr;
  }
  /// Every live object in creation order (templates included).
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  // --- routines
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  /// Starts a routine owned by the component and writes its handle to `handle` before its
  /// first step runs: a first step that starts the next routine leaves that one's handle there.
  void StartRoutine(Component& owner, Routine routine, RoutineHandle& handle);
  /// A routine owned by the runtime itself (survives scenes).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  bool IsRoutineRunning(RoutineHandle handle) const { return scheduler_.IsRunning(handle); }
  Scheduler& scheduler() { return scheduler_; }

  // --- scenes
  void RegisterScene(const std::string& name, SceneBuilder builder);
  /// Asks for a scene; it replaces the current one after this frame's routines.
  void LoadScene(const std::string& name);
  /// Loads a scene right now (boot, tests). Same steps as a requested load.
  void LoadSceneNow(const std::string& name);
  const std::string& SceneName() const { return sceneName_; }
  bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
  bool LoadPending() const { return !pendingScene_.empty(); }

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

  // --- input
  /// Whether the device has a touch screen.
  bool HasTouchScreen() const { return backend_.HasTouchScreen(); }
  /// Handles one input event now (the frame does this for the backend's events).
  void HandleInput(const InputEvent& event);
  /// The nearest shown touch item under a canvas point, or null.
  TouchItem* HitTest(Vec2 canvas) const;
  /// Called when Escape arrives (the game sets it).
  std::function<void()> onEscape;
  /// Called when a function key arrives, with its number (3 for F3).
  std::function<void(int number)> onFunctionKey;
  /// Called with the canvas movement of a drag that began on the world (or on nothing) and
  /// went further than a tap would: the nest view pans with it. Such a press taps nothing.
  std::function<void(Vec2 canvasDelta)> onPan;
  /// How far (canvas units) a press may wander and still be a tap on a world item.
  float panThreshold = 24;
  /// How fast a held arrow key pans the view (canvas units a second of real time), and how far
  /// one notch of the mouse wheel does; both go through `onPan` like a drag.
  float keyPanSpeed = 900;
  float wheelPanStep = 120;
  /// Called when the player zooms the view: by a factor (> 1 is closer) about a canvas point;
  /// from two fingers pinching on the world, Ctrl with the wheel, or the + and - keys.
  std::function<void(float factor, Vec2 canvasPoint)> onZoom;
  /// How much one zoom step (a wheel notch, a key press) changes the zoom.
  float zoomStep = 1.15f;
  /// Every shown button bound to that name, earliest created first.
  Button* FindButton(const std::string& binding) const;
  std::vector<Button*> Buttons() const;

  // --- drawing
  Camera& camera() { return camera_; }
  /// Registers a painted collection under its name; returns its index.
  int AddCollection(SpriteCollection collection);
  int CollectionIndex(const std::string& name) const;
  const SpriteCollection* Collection(int index) const;
  /// Builds the frame's draw list (world then canvas, back to front), visiting only the
  /// drawables whose place may be in view.
  DrawList BuildDrawList() const;
  /// The same list found by visiting every drawable and walking its parents: what the indexed
  /// one must always equal.
  DrawList BuildDrawListVisitingAll() const;
  /// The developer overlay, drawn over everything by BuildDrawList.
  Overlay& overlay() { return overlay_; }
  /// Draws the current state and writes it to a PNG.
  bool Screenshot(const std::string& path);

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
  /// The language tag of the texts on screen, handed to the renderer with every frame so that
  /// it draws them in that language's face; empty until the game sets it.
  const std::string& textLanguage() const { return textLanguage_; }
  void SetTextLanguage(std::string tag) { textLanguage_ = std::move(tag); }
  /// Loads (once) a sound file from the asset folder; -1 when it cannot be loaded.
  int Clip(const std::string& path);
  int NewAudioSource() { return nextAudioSource_++; }
  /// The folder that holds the game's assets (language files, audio).
  const std::string& assetDir() const { return assetDir_; }
  void SetAssetDir(std::string dir) { assetDir_ = std::move(dir); }

 private:
  friend class GameObject;
  friend class Component;
  GameObject& MakeObject(std::string name, GameObject* parent, bool isTemplate);
  // A hidden or destroyed component owns no routine (logged).
  bool MayOwnRoutines(const Component& owner) const;
  void Register(Component& component);
  void Wake(GameObject& root);
  void WakeComponent(Component& c);
  void ActiveChanged(GameObject& object, bool nowActive);
  void MarkDestroyed(GameObject& object);
  void RunStarts();
  void RunUpdates();
  void RunContacts();
  void RunAnimations();
  void ListAnimator(SpriteAnimator& animator) { animators_.push_back(&animator); }
  friend class SpriteAnimator;
  void FreeDestroyed();
  void PerformSceneLoad(const std::string& name);
  void CopyInto(const GameObject& from, GameObject& to, RefRemap& remap,
                std::vector<std::pair<Component*, Component*>>& copies);
  void ObjectMoved(GameObject& object) { drawIndex_.Moved(object); }
  // One drawable of a frame: where its object is in its layer and its sort key.
  struct Placed {
    std::uint64_t serial;
    const Drawable* drawable;
    Placement at;
  };
  // Emits sorted drawables (world ones in world units) into a list, trimmed to the view.
  DrawList EmitDrawList(const std::vector<Placed>& world, const std::vector<Placed>& canvas) const;

  Backend& backend_;
  KeyValueStore* store_;
  std::unique_ptr<WallClock> wallClock_;
  Random random_;
  std::string systemLanguage_;
  std::string textLanguage_;
  Clock clock_;
  Scheduler scheduler_;
  Camera camera_;
  mutable Overlay overlay_;  // its painters run at each drawing pass

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> components_;                // creation order
  std::vector<Component*> startQueue_;
  std::vector<Component*> updaters_;      // components that may have an Update, creation order
  std::vector<Component*> keptUpdaters_;  // the update step's working lists
  std::vector<std::size_t> undecidedUpdaters_;
  // Kinds seen to have no Update of their own, by the address of their type record (one per kind
  // in the program; a kind met under a second address would only be updated once more).
  std::unordered_set<const std::type_info*> quietKinds_;
  std::vector<TouchItem*> touchItems_;
  std::vector<TriggerVolume*> triggers_;
  std::vector<Drawable*> drawables_;
  mutable DrawIndex drawIndex_;                         // placed again as things move
  mutable std::vector<Placed> drawWorld_, drawCanvas_;  // a frame's working lists
  mutable std::size_t lastDrawCount_ = 0;
  std::vector<SpriteAnimator*> animators_;  // those that were playing when last looked at
  std::uint64_t nextSerial_ = 1;
  bool anyDestroyed_ = false;
  int buildingScene_ = 0;  // >0 while a scene builder runs: waking is deferred
  std::vector<GameObject*> sceneRoots_;

  std::map<std::string, SceneBuilder> scenes_;
  std::string sceneName_;
  std::string pendingScene_;

  std::vector<std::pair<std::uint64_t, std::uint64_t>> overlaps_;  // sorted trigger serials
  // The contact step's working lists, kept from frame to frame.
  ContactGrid contactGrid_;
  std::vector<TriggerVolume*> contactVolumes_;
  std::vector<ContactBox> contactBoxes_;
  ContactGrid::Pairs contactPairs_;
  struct ContactLayers {
    std::uint32_t layer, mask;
    bool meets;
  };
  std::vector<ContactLayers> contactLayers_;
  struct Press {
    Ref<TouchItem> item;
    Vec2 start, last;
    bool panning = false;
    bool world = true;  // began on a world item or on nothing
  };
  std::unordered_map<long long, Press> presses_;
  unsigned heldPanKeys_ = 0;  // one bit per PanKey
  void PanByHeldKeys(float realDelta);
  bool Pinch(long long pointer, Vec2 at);
  bool CoveredOnCanvas(const TouchItem& item, Vec2 canvas) const;

  std::vector<SpriteCollection> collections_;
  std::map<std::string, int> collectionIndex_;
  std::vector<int> rendererCollection_;
  std::map<std::string, int> clips_;
  int nextAudioSource_ = 1;
  std::string assetDir_ = ".";
  int deferWake_ = 0;

  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::uint64_t frame_ = 0;
  bool quitRequested_ = false;
  bool closedByPlatform_ = false;
};

template <class F>
void Guarded(const char* where, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(std::string(where) + ": " + e.what());
  } catch (...) {
    Log::Exception(std::string(where) + ": unknown exception");
  }
}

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
