#pragma once
// Owns the objects and components of the game, in creation order: makes, copies and destroys
// them, wakes them (Awake, OnEnable, Start), and finds them by tag, name or kind.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/draw_index.h"
#include "engine/guarded.h"
#include "engine/object.h"

namespace engine {

class Runtime;
class Scheduler;
class UpdateStep;
class TouchItem;
class TriggerVolume;
class Drawable;

class ObjectRegistry {
 public:
  /// Objects made here belong to `runtime`; hiding or destroying one ends its routines in
  /// `scheduler`; its components join `updates`.
  ObjectRegistry(Runtime& runtime, Scheduler& scheduler, UpdateStep& updates);
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  /// Makes a shown root object (or a child of `parent`).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Makes an inert template object: never woken, updated, touched or found.
  GameObject& CreateTemplate(std::string name, GameObject* parent = nullptr);
  /// Copies an object with its components and children; every handle a copied component holds
  /// into the original is re-pointed at the copy. The copy is shown unless the original's own
  /// flag is off.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  /// Ends an object and its subtree for the game at once; memory is freed by FreeDestroyed.
  void Destroy(GameObject& object);
  /// Removes one component (it never starts or updates again).
  void DestroyComponent(Component& component);
  /// Keeps a root object across scene loads.
  void DontDestroyOnLoad(GameObject& object);
  /// Frees the memory of destroyed objects and components.
  void FreeDestroyed();
  /// Ends every object and component without a hook (the runtime shuts down).
  void KillAll();

  /// Destroys every root object that does not survive scene loads.
  void ClearScene();
  /// Runs a scene builder: what it makes wakes only once it is done, in creation order.
  template <class F>
  void BuildScene(F&& build) {
    const std::uint64_t firstSerial = nextSerial_;
    ++buildingScene_;
    Guarded("scene", build);
    --buildingScene_;
    WakeSince(firstSerial);
  }
  /// Runs the Start of every woken component that has not started, if its object is shown.
  void RunStarts();
  /// Forgets the start steps due (the scene they belong to is doomed).
  void DropStarts() { startQueue_.clear(); }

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

  /// The manager registered for a kind of `SingletonBehaviour` (by the kind's slot number):
  /// empty until one wakes or is found, null again once it is destroyed.
  Ref<Component>& ManagerSlot(std::size_t slot) {
    if (slot >= managers_.size()) managers_.resize(slot + 1);
    return managers_[slot];
  }

  /// Every live object in creation order (templates included).
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  /// The components of each kind the frame's steps walk, in creation order (the dead among them
  /// until FreeDestroyed).
  const std::vector<TouchItem*>& TouchItems() const { return touchItems_; }
  const std::vector<TriggerVolume*>& Triggers() const { return triggers_; }
  const std::vector<Drawable*>& Drawables() const { return drawables_; }
  /// Where the drawables are: kept up to date as objects move, brought up to date by drawing.
  DrawIndex& Places() const { return places_; }

 private:
  friend class Runtime;  // passes on the objects' own calls below
  GameObject& MakeObject(std::string name, GameObject* parent, bool isTemplate);
  void Register(Component& component);
  void WakeComponent(Component& c);
  void WakeSince(std::uint64_t firstSerial);
  void ActiveChanged(GameObject& object, bool nowActive);
  void MarkDestroyed(GameObject& object);
  void CopyInto(const GameObject& from, GameObject& to, RefRemap& remap,
                std::vector<std::pair<Component*, Component*>>& copies);

  Runtime& runtime_;
  Scheduler& scheduler_;
  UpdateStep& updates_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> components_;                // creation order
  std::vector<Component*> startQueue_;
  std::vector<TouchItem*> touchItems_;
  std::vector<TriggerVolume*> triggers_;
  std::vector<Drawable*> drawables_;
  std::vector<Ref<Component>> managers_;  // by kind slot
  mutable DrawIndex places_;
  std::uint64_t nextSerial_ = 1;
  bool anyDestroyed_ = false;
  // Since the last FreeDestroyed: the objects destroyed, and the live objects that lost a
  // component, so that freeing them does not visit every object of the nest.
  std::vector<GameObject*> destroyedObjects_;
  std::vector<GameObject*> trimmedObjects_;
  int buildingScene_ = 0;  // >0 while a scene builder runs: waking is deferred
  int deferWake_ = 0;      // >0 while a copy is being made: it wakes once whole
  RefRemap spareRemap_;    // the lists of the last copy, emptied, for the next
  std::vector<std::pair<Component*, Component*>> spareCopies_;
};

}  // namespace engine
