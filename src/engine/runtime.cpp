#include "engine/runtime.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/components.h"
#include "engine/kvstore.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
}

Runtime::Runtime(Backend& backend, KeyValueStore* store, std::unique_ptr<WallClock> wallClock,
                 std::uint64_t seed, std::string systemLanguage)
    : backend_(backend),
      store_(store),
      wallClock_(wallClock ? std::move(wallClock) : std::make_unique<SystemWallClock>()),
      random_(seed),
      systemLanguage_(std::move(systemLanguage)) {
  gCurrent = this;
  Log::SetGameThread();
}

Runtime::~Runtime() {
  scheduler_.Clear();
  for (auto& object : objects_) object->Kill();
  for (Component* c : components_) c->Kill();
  objects_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

Runtime* Runtime::Current() {
  return gCurrent;
}

KeyValueStore& Runtime::Store() const {
  if (!store_) throw Missing("KeyValueStoreis nothing");
  return *store_;
}

// --- objects ---------------------------------------------------------------------------------

GameObject& Runtime::MakeObject(std::string name, GameObject* parent, bool isTemplate) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& object = *owned;
  object.serial_ = nextSerial_++;
  object.template_ = isTemplate || (parent && parent->template_);
  object.inScene_ = buildingScene_ > 0;
  objects_.push_back(std::move(owned));
  object.parent_ = parent;
  if (parent) parent->children_.push_back(&object);
  object.activeInHierarchy_ =
      !object.template_ && object.activeSelf_ && (!parent || parent->activeInHierarchy_);
  return object;
}

GameObject& Runtime::CreateObject(std::string name, GameObject* parent) {
  return MakeObject(std::move(name), parent, false);
}

GameObject& Runtime::CreateTemplate(std::string name, GameObject* parent) {
  return MakeObject(std::move(name), parent, true);
}

void Runtime::Register(Component& c) {
  c.serial_ = nextSerial_++;
  components_.push_back(&c);
  if (!quietKinds_.count(&typeid(c))) updaters_.push_back(&c);
  if (IsKind<TouchItem>(c)) touchItems_.push_back(dynamic_cast<TouchItem*>(&c));
  if (IsKind<TriggerVolume>(c)) triggers_.push_back(dynamic_cast<TriggerVolume*>(&c));
  if (IsKind<Drawable>(c)) {
    drawables_.push_back(dynamic_cast<Drawable*>(&c));
    drawIndex_.Add(*drawables_.back());
  }
  GameObject& owner = c.gameObject();
  if (owner.template_ || buildingScene_ > 0 || deferWake_ > 0) return;
  if (owner.activeInHierarchy_) WakeComponent(c);
}

void Runtime::WakeComponent(Component& c) {
  if (c.awoken_ || !c.IsAlive()) return;
  c.awoken_ = true;
  Guarded("Awake", [&] { c.Awake(); });
  if (c.IsAlive() && c.gameObject().activeInHierarchy_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    Guarded("OnEnable", [&] { c.OnEnable(); });
  }
  if (!c.startQueued_ && !c.started_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
}

void Runtime::ActiveChanged(GameObject& object, bool nowActive) {
  if (buildingScene_ > 0 || deferWake_ > 0) {
    if (!nowActive)
      for (auto& c : object.components_)
        if (c->routineCount_ > 0) scheduler_.StopOwnedBy(c.get());
    return;
  }
  std::vector<Component*> list;
  for (auto& c : object.components_) list.push_back(c.get());
  for (Component* c : list) {
    if (!c->IsAlive()) continue;
    if (nowActive) {
      if (!c->awoken_) {
        WakeComponent(*c);
      } else if (!c->enabledCalled_) {
        c->enabledCalled_ = true;
        Guarded("OnEnable", [&] { c->OnEnable(); });
      }
    } else {
      if (c->routineCount_ > 0) scheduler_.StopOwnedBy(c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guarded("OnDisable", [&] { c->OnDisable(); });
      }
    }
  }
}

void Runtime::CopyInto(const GameObject& from, GameObject& to, RefRemap& remap,
                       std::vector<std::pair<Component*, Component*>>& copies) {
  to.tag = from.tag;
  to.local_ = from.local_;
  to.layer_ = from.layer_;
  to.layerSet_ = from.layerSet_;
  remap.Add(from.life_, to.life_);
  for (auto& c : from.components_) {
    if (!c->IsAlive()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    if (!copy) continue;
    Component& ref = *copy;
    to.Attach(std::move(copy));
    remap.Add(c->life_, ref.life_);
    copies.emplace_back(c.get(), &ref);
  }
  for (GameObject* child : from.children_) {
    if (!child->IsAlive()) continue;
    GameObject& childCopy = MakeObject(child->name, &to, to.template_);
    childCopy.activeSelf_ = child->activeSelf_;
    childCopy.activeInHierarchy_ =
        !childCopy.template_ && childCopy.activeSelf_ && to.activeInHierarchy_;
    CopyInto(*child, childCopy, remap, copies);
  }
}

GameObject& Runtime::Instantiate(const GameObject& original, GameObject* parent) {
  ++deferWake_;
  GameObject& root = MakeObject(original.name, parent, false);
  root.activeSelf_ = original.activeSelf_;
  root.activeInHierarchy_ = root.activeSelf_ && (!parent || parent->activeInHierarchy_);
  RefRemap remap;
  std::vector<std::pair<Component*, Component*>> copies;
  CopyInto(original, root, remap, copies);
  for (auto& [from, to] : copies) to->RemapRefs(remap);
  --deferWake_;
  if (buildingScene_ == 0) {
    // Wake the copy in creation order: its components were made in hierarchy order.
    for (auto& [from, to] : copies)
      if (to->IsAlive() && to->gameObject().activeInHierarchy_) WakeComponent(*to);
  }
  return root;
}

void Runtime::MarkDestroyed(GameObject& object) {
  if (!object.life_->alive) return;
  for (GameObject* child : std::vector<GameObject*>(object.children_)) MarkDestroyed(*child);
  for (auto& c : object.components_) {
    if (!c->IsAlive()) continue;
    if (c->routineCount_ > 0) scheduler_.StopOwnedBy(c.get());
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      Guarded("OnDisable", [&] { c->OnDisable(); });
    }
    c->Kill();
  }
  object.activeInHierarchy_ = false;
  object.Kill();
  anyDestroyed_ = true;
}

void Runtime::Destroy(GameObject& object) {
  MarkDestroyed(object);
}

void Runtime::DestroyComponent(Component& c) {
  if (!c.IsAlive()) return;
  if (c.routineCount_ > 0) scheduler_.StopOwnedBy(&c);
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    Guarded("OnDisable", [&] { c.OnDisable(); });
  }
  c.Kill();
  anyDestroyed_ = true;
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  root->survivesLoad_ = true;
}

void Runtime::FreeDestroyed() {
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  std::erase_if(components_, dead);
  std::erase_if(startQueue_, dead);
  std::erase_if(updaters_, dead);
  std::erase_if(touchItems_, dead);
  std::erase_if(triggers_, dead);
  for (Drawable* d : drawables_)
    if (!d->IsAlive()) drawIndex_.Remove(*d);
  drawIndex_.DropDead();
  std::erase_if(drawables_, dead);
  std::erase_if(animators_, dead);
  for (auto& object : objects_) {
    if (!object->IsAlive()) {
      if (object->parent_ && object->parent_->IsAlive()) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object.get()), siblings.end());
      }
      continue;
    }
    std::erase_if(object->components_,
                  [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

GameObject* Runtime::FindWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Runtime::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

GameObject* Runtime::FindByName(const std::string& name) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

// --- routines --------------------------------------------------------------------------------

bool Runtime::MayOwnRoutines(const Component& owner) const {
  if (owner.IsAlive() && owner.gameObject().activeInHierarchy_) return true;
  Log::Warning("a routine cannot start on the hidden object " + owner.gameObject().name);
  return false;
}

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
  if (!MayOwnRoutines(owner)) return {};
  return scheduler_.Start(&owner, std::move(routine));
}

void Runtime::StartRoutine(Component& owner, Routine routine, RoutineHandle& handle) {
  handle = {};
  if (MayOwnRoutines(owner)) scheduler_.Start(&owner, std::move(routine), &handle);
}

RoutineHandle Runtime::StartRoutine(Routine routine) {
  return scheduler_.Start(nullptr, std::move(routine));
}

void Runtime::StopRoutine(RoutineHandle handle) {
  scheduler_.Stop(handle);
}

// --- scenes ----------------------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

void Runtime::LoadScene(const std::string& name) {
  pendingScene_ = name;
}

void Runtime::LoadSceneNow(const std::string& name) {
  pendingScene_ = name;
  for (int guard = 0; guard < 16 && !pendingScene_.empty(); ++guard) {
    std::string next = std::exchange(pendingScene_, {});
    PerformSceneLoad(next);
  }
}

void Runtime::PerformSceneLoad(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("no scene named " + name);
    return;
  }
  for (auto& object : objects_)
    if (!object->parent_ && !object->survivesLoad_) MarkDestroyed(*object);
  scheduler_.Collect();
  FreeDestroyed();
  presses_.clear();
  sceneName_ = name;
  const std::uint64_t firstSerial = nextSerial_;
  ++buildingScene_;
  Guarded("scene", [&] { it->second(*this); });
  --buildingScene_;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.serial_ < firstSerial || c.awoken_ || !c.IsAlive()) continue;
    if (c.gameObject().template_ || !c.gameObject().activeInHierarchy_) continue;
    WakeComponent(c);
  }
  if (!pendingScene_.empty()) {
    // A wake-up asked for another scene: this one is doomed and starts nothing.
    startQueue_.clear();
    return;
  }
  RunStarts();
}

// --- the frame -------------------------------------------------------------------------------

void Runtime::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Runtime::RunStarts() {
  std::vector<Component*> queue;
  queue.swap(startQueue_);
  for (Component* c : queue) {
    if (!c->IsAlive()) continue;
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->gameObject().activeInHierarchy_) {
      c->startQueued_ = true;
      startQueue_.push_back(c);
      continue;
    }
    c->started_ = true;
    Guarded("Start", [&] { c->Start(); });
  }
}

void Runtime::RunUpdates() {
  // Kinds without an Update of their own leave the list after their first update, and so do
  // all other components of those kinds (on hidden panels, say), now and when made later. The
  // list that stays is gathered in the same pass, while each component is at hand.
  const std::size_t count = updaters_.size();
  std::vector<Component*>& kept = keptUpdaters_;
  std::vector<std::size_t>& undecided = undecidedUpdaters_;  // in `kept`: not updated this frame
  kept.clear();
  undecided.clear();
  bool idle = false;
  const std::type_info* lastQuiet = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updaters_[i];
    if (!c->updates_) {
      idle = true;
      continue;
    }
    if (!c->started_ || !c->enabled || !c->IsAlive() || !c->owner_->activeInHierarchy_) {
      undecided.push_back(kept.size());
      kept.push_back(c);
      continue;
    }
    Guarded("Update", [&] { c->Update(); });
    if (c->updates_) {
      kept.push_back(c);
    } else {
      idle = true;
      const std::type_info* kind = &typeid(*c);
      if (kind != lastQuiet) quietKinds_.insert(lastQuiet = kind);
    }
  }
  if (!idle) return;
  for (std::size_t i = count; i < updaters_.size(); ++i) {  // made during the updates
    undecided.push_back(kept.size());
    kept.push_back(updaters_[i]);
  }
  // Only components not updated this frame can be of a kind found quiet since.
  std::size_t out = 0, u = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    Component* c = kept[i];
    const bool check = u < undecided.size() && undecided[u] == i;
    if (check) ++u;
    if (check && (!c->updates_ || quietKinds_.count(&typeid(*c)))) continue;
    kept[out++] = c;
  }
  kept.resize(out);
  updaters_.swap(kept);
}

void Runtime::RunAnimations() {
  // Animators are advanced as if each were updated in its turn: nothing else in an update reads
  // the frame an animation shows, so their order among the other updates does not matter.
  const float deltaTime = clock_.deltaTime();
  std::size_t kept = 0;
  for (SpriteAnimator* a : animators_) {
    if (!a->IsAlive()) continue;
    if (a->playing_.empty()) {
      a->listed_ = false;
      continue;
    }
    animators_[kept++] = a;
    if (!a->started_ || !a->enabled || !a->owner_->activeInHierarchy_) continue;
    Guarded("Update", [&] { a->Advance(deltaTime); });
  }
  animators_.resize(kept);
}

void Runtime::RunContacts() {
  std::vector<TriggerVolume*>& volumes = contactVolumes_;
  std::vector<ContactBox>& boxes = contactBoxes_;
  volumes.clear();
  boxes.clear();
  // The layers present, and whether each meets any of them: a volume whose layer meets nothing
  // present (every ant, while no food or enemy is in the nest) needs no box.
  using Layers = ContactLayers;
  std::vector<Layers>& layers = contactLayers_;
  layers.clear();
  for (TriggerVolume* t : triggers_) {
    if (!t->IsAlive() || !t->enabled) continue;
    const GameObject& o = t->gameObject();
    if (!o.activeInHierarchy_ || o.template_) continue;
    volumes.push_back(t);
    if (std::none_of(layers.begin(), layers.end(), [t](const Layers& l) {
          return l.layer == t->contactLayer && l.mask == t->contactMask;
        }))
      layers.push_back({t->contactLayer, t->contactMask, false});
  }
  for (Layers& a : layers)
    for (const Layers& b : layers) a.meets = a.meets || ((a.layer & b.mask) && (b.layer & a.mask));
  std::size_t kept = 0;
  for (TriggerVolume* t : volumes) {
    const auto l = std::find_if(layers.begin(), layers.end(), [t](const Layers& x) {
      return x.layer == t->contactLayer && x.mask == t->contactMask;
    });
    if (!l->meets) continue;
    volumes[kept++] = t;
    const GameObject& o = t->gameObject();
    const Vec2 p = o.WorldPosition();
    const Vec2 s = o.WorldScale();
    const float hw = std::abs(t->size.x * s.x) / 2, hh = std::abs(t->size.y * s.y) / 2;
    boxes.push_back({p.x - hw, p.x + hw, p.y - hh, p.y + hh, t->contactLayer, t->contactMask});
  }
  volumes.resize(kept);
  contactGrid_.Overlaps(boxes, contactPairs_);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> now;
  now.reserve(contactPairs_.size());
  struct NewPair {
    TriggerVolume* first;
    TriggerVolume* second;
  };
  std::vector<NewPair> fresh;
  for (const auto& [i, j] : contactPairs_) {
    TriggerVolume* a = volumes[i];
    TriggerVolume* b = volumes[j];
    if (&a->gameObject() == &b->gameObject()) continue;
    const std::uint64_t sa = a->Serial(), sb = b->Serial();
    const std::pair<std::uint64_t, std::uint64_t> key{std::min(sa, sb), std::max(sa, sb)};
    now.push_back(key);
    if (!std::binary_search(overlaps_.begin(), overlaps_.end(), key)) {
      if (b->gameObject().Serial() < a->gameObject().Serial()) std::swap(a, b);
      fresh.push_back({a, b});
    }
  }
  std::sort(now.begin(), now.end());
  overlaps_ = std::move(now);
  // Pairs by their objects' creation order (and, for objects with several volumes, by the
  // volumes' own), whatever order the grid found them in.
  std::sort(fresh.begin(), fresh.end(), [](const NewPair& a, const NewPair& b) {
    return std::tuple(a.first->gameObject().Serial(), a.second->gameObject().Serial(),
                      a.first->Serial(), a.second->Serial()) <
           std::tuple(b.first->gameObject().Serial(), b.second->gameObject().Serial(),
                      b.first->Serial(), b.second->Serial());
  });
  for (const NewPair& pair : fresh) {
    Ref<TriggerVolume> first(pair.first), second(pair.second);
    auto tell = [](Ref<TriggerVolume>& self, Ref<TriggerVolume>& other) {
      if (!self || !other) return;
      GameObject& me = self->gameObject();
      std::vector<Ref<Component>> targets;
      for (auto& c : me.components()) targets.emplace_back(c.get());
      for (auto& c : targets) {
        if (!c || !other || !me.activeInHierarchy() || !other->gameObject().activeInHierarchy())
          return;
        GameObject& them = other->gameObject();
        Guarded("OnContactBegin", [&] { c->OnContactBegin(them); });
      }
    };
    tell(first, second);
    tell(second, first);
  }
}

void Runtime::Frame(double realDelta) {
  ++frame_;
  Log::Pump();
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postMutex_);
    posted.swap(posted_);
  }
  for (auto& fn : posted) Guarded("posted", fn);

  clock_.Advance(realDelta);
  wallClock_->Advance(realDelta);

  std::vector<InputEvent> events;
  backend_.PollInput(events);
  for (const InputEvent& e : events) HandleInput(e);
  PanByHeldKeys(static_cast<float>(realDelta));

  RunContacts();
  RunStarts();
  RunUpdates();
  RunAnimations();
  scheduler_.Step(frame_, clock_.deltaTime(), clock_.unscaledDeltaTime());
  scheduler_.Collect();
  FreeDestroyed();
  for (int guard = 0; guard < 16 && !pendingScene_.empty(); ++guard) {
    std::string next = std::exchange(pendingScene_, {});
    PerformSceneLoad(next);
  }
  if (!backend_.IsHeadless())
    if (Renderer* renderer = backend_.GetRenderer()) renderer->Draw(BuildDrawList());
}

// --- input -----------------------------------------------------------------------------------

TouchItem* Runtime::HitTest(Vec2 canvas) const {
  TouchItem* best = nullptr;
  auto better = [](const TouchItem* a, const TouchItem* b) {
    // Canvas items lie over the world; then the nearest; then the one made last.
    const bool ac = a->gameObject().layer() == Layer::Canvas;
    const bool bc = b->gameObject().layer() == Layer::Canvas;
    if (ac != bc) return ac;
    const float az = a->gameObject().WorldZ(), bz = b->gameObject().WorldZ();
    if (az != bz) return az < bz;
    return a->Serial() > b->Serial();
  };
  for (TouchItem* t : touchItems_) {
    if (!t->IsAlive() || !t->enabled || !t->gameObject().activeInHierarchy_) continue;
    if (!t->Contains(canvas)) continue;
    if (!t->TakesPresses()) continue;
    if (!best || better(t, best)) best = t;
  }
  return best;
}

bool Runtime::CoveredOnCanvas(const TouchItem& item, Vec2 canvas) const {
  // A popup or panel opened while the finger was down lies over the item now and takes the
  // release; a world item that merely moved over a pressed cell (an ant) leaves it the tap.
  const TouchItem* top = HitTest(canvas);
  return top && top != &item && top->gameObject().layer() == Layer::Canvas;
}

void Runtime::HandleInput(const InputEvent& e) {
  const Vec2 p{e.x, e.y};
  switch (e.kind) {
    case InputEvent::Kind::Press: {
      TouchItem* item = HitTest(p);
      Press& press = presses_[e.pointer];
      press = {Ref<TouchItem>(item), p, p, false,
               !item || item->gameObject().layer() == Layer::World};
      if (item && item->onPress) Guarded("press", [&] { item->onPress(*item, p); });
      break;
    }
    case InputEvent::Kind::Move: {
      auto it = presses_.find(e.pointer);
      if (it == presses_.end()) return;
      Press& press = it->second;
      if (Pinch(e.pointer, p)) return;
      if (press.world && !press.panning && onPan) {
        const Vec2 d = p - press.start;
        if (d.x * d.x + d.y * d.y > panThreshold * panThreshold) press.panning = true;
      }
      if (press.panning) {
        const Vec2 delta = p - press.last;
        press.last = p;
        Guarded("pan", [&] { onPan(delta); });
        return;
      }
      press.last = p;
      if (TouchItem* item = press.item.Get())
        if (item->onDrag) Guarded("drag", [&] { item->onDrag(*item, p); });
      break;
    }
    case InputEvent::Kind::Release: {
      auto it = presses_.find(e.pointer);
      if (it == presses_.end()) return;
      const Press press = it->second;
      presses_.erase(it);
      TouchItem* item = press.item.Get();
      if (!item) return;
      if (item->onRelease) Guarded("release", [&] { item->onRelease(*item, p); });
      item = press.item.Get();
      if (!press.panning && item && item->gameObject().activeInHierarchy() && item->Contains(p) &&
          !CoveredOnCanvas(*item, p))
        item->Tap();
      break;
    }
    case InputEvent::Kind::Escape:
      if (onEscape) Guarded("escape", onEscape);
      break;
    case InputEvent::Kind::Quit:
      quitRequested_ = true;
      closedByPlatform_ = true;
      break;
    case InputEvent::Kind::FunctionKey:
      if (onFunctionKey) Guarded("key", [&] { onFunctionKey(static_cast<int>(e.pointer)); });
      break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: {
      if (e.pointer < 1 || e.pointer > 4) break;
      const unsigned bit = 1u << e.pointer;
      heldPanKeys_ = e.kind == InputEvent::Kind::KeyDown ? heldPanKeys_ | bit : heldPanKeys_ & ~bit;
      break;
    }
    case InputEvent::Kind::Zoom:
      if (onZoom && e.amount != 0)
        Guarded("zoom", [&] { onZoom(std::pow(zoomStep, e.amount), p); });
      break;
    case InputEvent::Kind::Wheel:
      // Turning the wheel away from the player looks further up the nest, as a drag down does.
      if (onPan && (e.x != 0 || e.y != 0))
        Guarded("pan", [&] { onPan(Vec2{-e.x, -e.y} * wheelPanStep); });
      break;
  }
}

bool Runtime::Pinch(long long pointer, Vec2 at) {
  // Two fingers down on the world pinch: the view zooms by how far apart they moved, about
  // their middle, and neither of them taps or pans any more.
  if (!onZoom || presses_.size() < 2) return false;
  Press& moving = presses_.at(pointer);
  if (!moving.world) return false;
  Press* other = nullptr;
  for (auto& [id, press] : presses_)
    if (id != pointer && press.world) other = &press;
  if (other == nullptr) return false;
  const auto length = [](Vec2 d) { return std::sqrt(d.x * d.x + d.y * d.y); };
  const float before = length(moving.last - other->last);
  const float after = length(at - other->last);
  moving.last = at;
  moving.panning = other->panning = true;
  if (before > 1 && after > 1) {
    const Vec2 middle = (at + other->last) * 0.5f;
    Guarded("zoom", [&] { onZoom(after / before, middle); });
  }
  return true;
}

void Runtime::PanByHeldKeys(float realDelta) {
  if (heldPanKeys_ == 0 || !onPan || realDelta <= 0) return;
  auto held = [&](PanKey key) { return (heldPanKeys_ >> static_cast<long long>(key)) & 1u; };
  // The view moves the way the arrow points, so the canvas "drag" goes the other way.
  const float right =
      static_cast<float>(held(PanKey::Right)) - static_cast<float>(held(PanKey::Left));
  const float up = static_cast<float>(held(PanKey::Up)) - static_cast<float>(held(PanKey::Down));
  if (right == 0 && up == 0) return;
  const float step = keyPanSpeed * realDelta;
  Guarded("pan", [&] { onPan(Vec2{-right * step, -up * step}); });
}

Button* Runtime::FindButton(const std::string& binding) const {
  for (TouchItem* t : touchItems_)
    if (auto* b = dynamic_cast<Button*>(t))
      if (b->IsAlive() && b->gameObject().activeInHierarchy_ && b->binding == binding) return b;
  return nullptr;
}

std::vector<Button*> Runtime::Buttons() const {
  std::vector<Button*> out;
  for (TouchItem* t : touchItems_)
    if (auto* b = dynamic_cast<Button*>(t))
      if (b->IsAlive() && !b->gameObject().IsTemplate()) out.push_back(b);
  return out;
}

// --- drawing ---------------------------------------------------------------------------------

int Runtime::AddCollection(SpriteCollection collection) {
  const int index = static_cast<int>(collections_.size());
  collectionIndex_[collection.name] = index;
  int rendererIndex = -1;
  if (Renderer* r = backend_.GetRenderer()) rendererIndex = r->AddCollection(collection);
  rendererCollection_.push_back(rendererIndex);
  collections_.push_back(std::move(collection));
  return index;
}

int Runtime::CollectionIndex(const std::string& name) const {
  auto it = collectionIndex_.find(name);
  return it == collectionIndex_.end() ? -1 : it->second;
}

const SpriteCollection* Runtime::Collection(int index) const {
  if (index < 0 || index >= static_cast<int>(collections_.size())) return nullptr;
  return &collections_[static_cast<std::size_t>(index)];
}

namespace {

// Drawn first: further away (larger depth), then the earlier made.
bool DrawnBefore(float depthA, std::uint64_t serialA, float depthB, std::uint64_t serialB) {
  if (depthA != depthB) return depthA > depthB;
  return serialA < serialB;
}

// Whether a drawable takes part in the frame at all.
bool Drawn(const Drawable& d) {
  return d.IsAlive() && d.enabled && d.gameObject().activeInHierarchy();
}

// World things far outside the view are left out before sorting; what is left is trimmed
// exactly when emitted, once its rectangle is known. The margin covers the largest world sprite.
Vec2 WorldReach(const Camera& camera) {
  return {kCanvasWidth / 2 + 1200 * camera.zoom, kCanvasHeight / 2 + 1200 * camera.zoom};
}

bool WithinReach(Vec2 canvas, Vec2 reach) {
  return !(std::abs(canvas.x) > reach.x || std::abs(canvas.y) > reach.y);
}

}  // namespace

DrawList Runtime::BuildDrawList() const {
  drawIndex_.Refresh();
  drawWorld_.clear();
  drawCanvas_.clear();
  const Vec2 reach = WorldReach(camera_);
  // The world rectangle in reach (not finite when the zoom is not positive: every bucket).
  const Vec2 half{reach.x / camera_.zoom, reach.y / camera_.zoom};
  const WorldBounds bounds{camera_.center.x - half.x, camera_.center.x + half.x,
                           camera_.center.y - half.y, camera_.center.y + half.y};
  drawIndex_.VisitWorld(bounds, [&](const Drawable& d) {
    if (!Drawn(d)) return;
    const Placement& at = DrawIndex::Placed(d);
    if (WithinReach(camera_.WorldToCanvas(at.position), reach))
      drawWorld_.push_back({d.Serial(), &d, at});
  });
  drawIndex_.VisitCanvas([&](const Drawable& d) {
    if (Drawn(d)) drawCanvas_.push_back({d.Serial(), &d, DrawIndex::Placed(d)});
  });
  // Serials are unique, so this order is total and a plain sort gives the stable one.
  auto order = [](const Placed& a, const Placed& b) {
    return DrawnBefore(a.at.depth, a.serial, b.at.depth, b.serial);
  };
  std::sort(drawWorld_.begin(), drawWorld_.end(), order);
  std::sort(drawCanvas_.begin(), drawCanvas_.end(), order);
  return EmitDrawList(drawWorld_, drawCanvas_);
}

DrawList Runtime::BuildDrawListVisitingAll() const {
  std::vector<const Drawable*> world, canvas;
  const Vec2 reach = WorldReach(camera_);
  for (const Drawable* d : drawables_) {
    if (!Drawn(*d)) continue;
    if (d->gameObject().layer() == Layer::Canvas) {
      canvas.push_back(d);
      continue;
    }
    if (!WithinReach(camera_.WorldToCanvas(d->gameObject().WorldPosition()), reach)) continue;
    world.push_back(d);
  }
  auto order = [](const Drawable* a, const Drawable* b) {
    return DrawnBefore(a->Depth(), a->Serial(), b->Depth(), b->Serial());
  };
  std::stable_sort(world.begin(), world.end(), order);
  std::stable_sort(canvas.begin(), canvas.end(), order);
  auto placed = [](const std::vector<const Drawable*>& from) {
    std::vector<Placed> out;
    for (const Drawable* d : from) out.push_back({d->Serial(), d, Placement::Of(d->gameObject())});
    return out;
  };
  return EmitDrawList(placed(world), placed(canvas));
}

DrawList Runtime::EmitDrawList(const std::vector<Placed>& world,
                               const std::vector<Placed>& canvas) const {
  DrawList list;
  list.clear = {20, 14, 10, 255};
  list.textLanguage = textLanguage_;
  list.commands.reserve(lastDrawCount_);
  auto visible = [](const DrawCommand& c) {
    Rect r;
    if (auto* s = std::get_if<DrawSprite>(&c.what))
      r = s->rect;
    else if (auto* f = std::get_if<DrawFill>(&c.what))
      r = f->rect;
    else if (auto* t = std::get_if<DrawText>(&c.what))
      r = t->box;
    // Rotated things may reach a little further than their box: allow the diagonal.
    const float reach = (std::abs(r.width) + std::abs(r.height)) / 2;
    return std::abs(r.x) - reach < kCanvasWidth / 2 && std::abs(r.y) - reach < kCanvasHeight / 2;
  };
  for (const Placed& p : world) {
    const std::size_t first = list.commands.size();
    p.drawable->Emit(list.commands, camera_.WorldToCanvas(p.at.position), camera_.zoom, p.at);
    list.commands.erase(
        std::remove_if(list.commands.begin() + static_cast<std::ptrdiff_t>(first),
                       list.commands.end(), [&](const DrawCommand& c) { return !visible(c); }),
        list.commands.end());
  }
  for (const Placed& p : canvas) p.drawable->Emit(list.commands, p.at.position, 1.0f, p.at);
  overlay_.Draw(list.commands);
  // Map the game's collection numbers to the renderer's.
  for (DrawCommand& c : list.commands)
    if (auto* s = std::get_if<DrawSprite>(&c.what))
      if (s->collection >= 0 && s->collection < static_cast<int>(rendererCollection_.size()))
        s->collection = rendererCollection_[static_cast<std::size_t>(s->collection)];
  lastDrawCount_ = list.commands.size();
  return list;
}

bool Runtime::Screenshot(const std::string& path) {
  Renderer* renderer = backend_.GetRenderer();
  if (!renderer) {
    Log::Error("no renderer for a screenshot");
    return false;
  }
  renderer->Draw(BuildDrawList());
  return renderer->Screenshot(path);
}

int Runtime::Clip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  const int clip = backend_.Audio().LoadClip(assetDir_ + "/audio/" + path);
  clips_[path] = clip;
  return clip;
}

}  // namespace engine
