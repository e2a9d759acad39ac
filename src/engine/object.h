#pragma once
// Objects, components and the handles that outlive them.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/object_pool.h"

namespace engine {

class Runtime;
class GameObject;
class Component;

/// Thrown by `Require()`-style lookups when a needed manager or object is missing.
/// Every dispatch boundary catches it and logs it.
class Missing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Shared between a live thing and every handle to it; `alive` drops the moment it is destroyed.
struct Lifetime {
  GameObject* object = nullptr;
  Component* component = nullptr;  // null for an object's own lifetime
  bool alive = true;
};

/// A fresh lifetime record, kept in the slabs beside the others (every frame's liveness checks
/// read them).
inline std::shared_ptr<Lifetime> NewLifetime() {
  return std::allocate_shared<Lifetime>(PoolAllocator<Lifetime>{});
}

class RefRemap;

namespace detail {
// The copy being made on this thread, if any: every handle made or assigned meanwhile is one a
// copied component holds, and is re-pointed at the copy's own parts once the copy is whole.
inline constinit thread_local RefRemap* copying = nullptr;
}  // namespace detail

/// A handle to an object or component that reads null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target);  // defined below, once GameObject and Component are complete
  Ref(T& target) : Ref(&target) {}
  Ref(const Ref& other) : life_(other.life_) { Enlist(); }
  Ref(Ref&& other) noexcept : life_(std::move(other.life_)) { Enlist(); }
  Ref& operator=(const Ref& other) {
    life_ = other.life_;
    Enlist();
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    life_ = std::move(other.life_);
    Enlist();
    return *this;
  }
  ~Ref();  // defined below, once RefRemap is complete

  T* Get() const {
    if (!life_ || !life_->alive) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return life_->object;
    } else {
      return static_cast<T*>(life_->component);
    }
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  const std::shared_ptr<Lifetime>& Token() const { return life_; }

 private:
  template <class U>
  friend class Ref;
  friend class RefRemap;
  void Enlist();  // defined below, once RefRemap is complete
  std::shared_ptr<Lifetime> life_;
};

/// Re-points the handles a copy's components hold into the copied template at the copy's own
/// parts. While one is `Copying`, every handle made or assigned on the thread enlists with it,
/// so a component's copy constructor needs no list of its handles.
class RefRemap {
 public:
  /// Makes `remap` the copy in progress on this thread for the scope's life.
  class Copying {
   public:
    explicit Copying(RefRemap& remap) : outer_(detail::copying) { detail::copying = &remap; }
    Copying(const Copying&) = delete;
    Copying& operator=(const Copying&) = delete;
    ~Copying() { detail::copying = outer_; }

   private:
    RefRemap* outer_;
  };

  void Add(const std::shared_ptr<Lifetime>& from, const std::shared_ptr<Lifetime>& to) {
    map_.emplace_back(from.get(), to);
  }
  /// Points every enlisted handle whose target was part of the template at the copy of it.
  void Apply() {
    // A copy holds a handful of parts, so the pairs are kept in one list, sorted once for the
    // look-ups (the last one added for a part wins, as in a map).
    std::stable_sort(map_.begin(), map_.end(),
                     [](const auto& a, const auto& b) { return std::less<>{}(a.first, b.first); });
    for (std::shared_ptr<Lifetime>* life : enlisted_)
      if (*life)
        if (const std::shared_ptr<Lifetime>* to = Find(life->get())) *life = *to;
    enlisted_.clear();
  }
  /// Forgets the copy, keeping the room for the next one.
  void Clear() { map_.clear(), enlisted_.clear(); }

 private:
  template <class T>
  friend class Ref;
  void Enlist(std::shared_ptr<Lifetime>& life) {
    if (enlisted_.empty() || enlisted_.back() != &life) enlisted_.push_back(&life);
  }
  // A handle that ends while the copy is made (a temporary of a copy constructor) leaves it.
  void Forget(std::shared_ptr<Lifetime>& life) { std::erase(enlisted_, &life); }
  const std::shared_ptr<Lifetime>* Find(const Lifetime* from) const {
    auto it = std::upper_bound(
        map_.begin(), map_.end(), from,
        [](const Lifetime* key, const auto& e) { return std::less<>{}(key, e.first); });
    if (it == map_.begin() || (it - 1)->first != from) return nullptr;
    return &(it - 1)->second;
  }
  std::vector<std::pair<const Lifetime*, std::shared_ptr<Lifetime>>> map_;
  std::vector<std::shared_ptr<Lifetime>*> enlisted_;
};

template <class T>
void Ref<T>::Enlist() {
  if (detail::copying && life_) [[unlikely]]
    detail::copying->Enlist(life_);
}

template <class T>
Ref<T>::~Ref() {
  if (detail::copying) [[unlikely]]
    detail::copying->Forget(life_);
}

/// Base of every behaviour. Hooks run on the game thread, each behind an exception guard.
class Component {
 public:
  Component() { life_->component = this; }
  Component(const Component& other) : enabled(other.enabled) { life_->component = this; }
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  /// Runs once when the component first becomes live and shown (scene load: before any Start).
  virtual void Awake() {}
  /// Runs once before the component's first Update.
  virtual void Start() {}
  /// Runs every frame while the object is shown. (The base version marks the component as one
  /// that never updates, so the frame skips it from then on.)
  virtual void Update() { updates_ = false; }
  /// Runs when the object becomes shown in the hierarchy (after Awake the first time).
  virtual void OnEnable() {}
  /// Runs when the object stops being shown, or is destroyed while shown.
  virtual void OnDisable() {}
  /// Runs when a trigger volume of this object starts to overlap one of `other`.
  virtual void OnContactBegin(GameObject& other) { (void)other; }
  /// Copies this component for `Instantiate`. Components that must not be copied return null.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  GameObject& gameObject() const { return *owner_; }
  Runtime& runtime() const;  // defined below, once GameObject is complete
  /// False once the component or its object has been destroyed.
  bool IsAlive() const { return alive_; }
  const std::shared_ptr<Lifetime>& Token() const { return life_; }
  std::uint64_t Serial() const { return serial_; }

  /// Components live in the engine's slabs, each kind beside the others of its size.
  static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
  static void operator delete(void* at, std::size_t bytes) { PoolFree(at, bytes); }

 private:
  friend class GameObject;
  friend class ObjectRegistry;
  friend class UpdateStep;
  friend class Scheduler;
  friend class DrawIndex;
  // What the frame's steps read of every component comes first and is kept small, so that a
  // kind's own first fields share the cache line with it.
  GameObject* owner_ = nullptr;
  std::shared_ptr<Lifetime> life_ = NewLifetime();
  std::uint64_t serial_ = 0;
  int routineCount_ = 0;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;
  bool alive_ = true;        // mirrors life_->alive, kept here so the frame loop reads it cheaply
  bool updates_ = true;      // false once the base Update ran: the kind has no Update of its own
  bool drawable_ = false;    // a Drawable known to the drawing index
  bool ownerShown_ = false;  // mirrors owner_->activeInHierarchy(), so the frame's loops stay here
  void Kill() { alive_ = false, life_->alive = false; }

 public:
  bool enabled = true;
};

/// Gives a component a copy constructor based Clone.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

/// A member that a copied component starts empty instead of copying: a kind's own record, the
/// routines it runs. It is the wrapped member in every other way. Everything else a component
/// holds is copied member by member (its handles re-pointed at the copy), so a new field needs
/// no copy constructor to follow.
template <class T>
class Fresh : public T {
 public:
  using T::T;
  using T::operator=;
  Fresh() = default;
  Fresh(const Fresh&) : T() {}
  Fresh(Fresh&&) noexcept = default;
  Fresh& operator=(const Fresh&) = delete;
  Fresh& operator=(Fresh&&) noexcept = default;
};

enum class Layer : std::int32_t { World, Canvas };

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Runtime& runtime() const { return *runtime_; }

  // Placement, relative to the parent.
  Vec3 localPosition() const { return local_.position; }
  void SetLocalPosition(Vec3 p) { local_.position = p, Moved(); }
  void SetLocalPosition(float x, float y) { local_.position.x = x, local_.position.y = y, Moved(); }
  float localRotation() const { return local_.rotation; }
  void SetLocalRotation(float degrees) { local_.rotation = degrees, Moved(); }
  void SetLocalScale(Vec2 s) { local_.scale = s, Moved(); }
  const Transform2D& local() const { return local_; }
  /// Position in the root frame of its layer (world units or canvas units).
  Vec2 WorldPosition() const;
  /// Depth in the root frame: the sum of z along the parent chain (smaller is nearer).
  float WorldZ() const;
  float WorldRotation() const;
  Vec2 WorldScale() const;

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Moves this object under `parent` (null: a root), keeping its local placement.
  void SetParent(GameObject* parent);
  /// The first live child with that name, or a path "a/b/c" of names.
  GameObject* Find(const std::string& path) const;

  /// Shows or hides this object (and so its subtree).
  void SetActive(bool shown);
  bool activeSelf() const { return activeSelf_; }
  /// Shown and every parent shown, and not destroyed.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  bool IsAlive() const { return alive_; }
  bool IsTemplate() const { return template_; }

  Layer layer() const;
  void SetLayer(Layer layer) { layer_ = layer, layerSet_ = true, Moved(); }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  /// The first live component of kind T on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// The first live component of kind T on this object or below it (depth first).
  template <class T>
  T* GetComponentInChildren(bool includeHidden = true) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_) {
      if (!child->IsAlive() || (!includeHidden && !child->activeSelf())) continue;
      if (auto* t = child->GetComponentInChildren<T>(includeHidden)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::shared_ptr<Lifetime>& Token() const { return life_; }
  std::uint64_t Serial() const { return serial_; }

  /// Objects live in the engine's slabs, side by side in the order they were made.
  static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
  static void operator delete(void* at, std::size_t bytes) { PoolFree(at, bytes); }

 private:
  friend class ObjectRegistry;
  GameObject(Runtime& runtime, std::string name);
  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  // Stores whether the object is shown, here and in each of its components.
  void SetShown(bool shown);
  // Tells the drawing index that this subtree must be placed again (once until it is).
  void Moved() {
    if (!placeStale_) MarkMoved();
  }
  void MarkMoved();

  // What a frame reads and writes of a moving object (whether it is shown, its placement, the
  // runtime it tells of a move) comes first, in one cache line; names and lists after.
  Runtime* runtime_;
  GameObject* parent_ = nullptr;
  Transform2D local_;
  bool layerSet_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool template_ = false;
  bool survivesLoad_ = false;
  bool alive_ = true;        // mirrors life_->alive
  bool placeStale_ = false;  // moved since the drawing index last placed this subtree
  Layer layer_ = Layer::World;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<Lifetime> life_ = NewLifetime();
  std::uint64_t serial_ = 0;
  void Kill() { alive_ = false, life_->alive = false; }
  friend class Component;
  friend class DrawIndex;

 public:
  std::string name;
  std::string tag;
};

inline Runtime& Component::runtime() const {
  return owner_->runtime();
}

inline void GameObject::SetShown(bool shown) {
  activeInHierarchy_ = shown;
  for (auto& c : components_) c->ownerShown_ = shown;
}

/// Where an object stands in its layer: the sums and products along its parents.
struct Placement {
  Vec2 position;  // in its layer's units
  float depth = 0;
  Vec2 scale{1, 1};
  float rotation = 0;  // degrees, counter-clockwise
  static Placement Of(const GameObject& object) {
    return {object.WorldPosition(), object.WorldZ(), object.WorldScale(), object.WorldRotation()};
  }
};

template <class T>
Ref<T>::Ref(T* target) {
  if (target) life_ = target->Token();
  Enlist();
}

}  // namespace engine
