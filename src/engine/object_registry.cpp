/*
 * Owns the objects and takes components from registration through waking, copying and destruction.
 * A registered component wakes at once if its owner is shown, unless a scene build or a copy holds
 * waking back through the buildingScene_ and deferWake_ counters; its Start then waits in a queue
 * for RunStarts. Destruction has two stages: MarkDestroyed runs the closing hooks and marks things
 * dead, and FreeDestroyed later releases the memory, so raw pointers held by running loops stay
 * valid between the two.
 */
#include "engine/object_registry.h"

#include <algorithm>

#include "engine/components.h"
#include "engine/scheduler.h"
#include "engine/update_step.h"

namespace engine {

ObjectRegistry::ObjectRegistry(Runtime& runtime, Scheduler& scheduler, UpdateStep& updates)
    : runtime_(runtime), scheduler_(scheduler), updates_(updates) {}

GameObject& ObjectRegistry::MakeObject(std::string name, GameObject* parent, bool isTemplate) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(runtime_, std::move(name)));
  GameObject& object = *owned;
  // Objects and components draw from one counter, so a serial noted at some moment separates
  // everything made before it from everything made after, which WakeSince relies on.
  object.serial_ = nextSerial_++;
  object.template_ = isTemplate || (parent && parent->template_);
  objects_.push_back(std::move(owned));
  object.parent_ = parent;
  if (parent) parent->children_.push_back(&object);
  // Set directly, without ActiveChanged: the object has no components yet, so there are no hooks
  // to run.
  object.SetShown(!object.template_ && object.activeSelf_ &&
                  (!parent || parent->activeInHierarchy_));
  return object;
}

GameObject& ObjectRegistry::CreateObject(std::string name, GameObject* parent) {
  return MakeObject(std::move(name), parent, false);
}

GameObject& ObjectRegistry::CreateTemplate(std::string name, GameObject* parent) {
  return MakeObject(std::move(name), parent, true);
}

void ObjectRegistry::Register(Component& c) {
  c.serial_ = nextSerial_++;
  components_.push_back(&c);
  updates_.Add(c);
  if (IsKind<TouchItem>(c)) touchItems_.push_back(dynamic_cast<TouchItem*>(&c));
  if (IsKind<TriggerVolume>(c)) triggers_.push_back(dynamic_cast<TriggerVolume*>(&c));
  if (IsKind<Drawable>(c)) {
    drawables_.push_back(dynamic_cast<Drawable*>(&c));
    places_.Add(*drawables_.back());
  }
  GameObject& owner = c.gameObject();
  // Templates are listed like the rest but never woken from here. A component whose owner is
  // hidden also stays asleep, until ActiveChanged finds it not yet awoken.
  if (owner.template_ || buildingScene_ > 0 || deferWake_ > 0) return;
  if (owner.activeInHierarchy_) WakeComponent(c);
}

void ObjectRegistry::WakeComponent(Component& c) {
  if (c.awoken_ || !c.IsAlive()) return;
  // Set before the hook, so that hiding and showing the object inside Awake cannot run Awake
  // twice.
  c.awoken_ = true;
  Guarded("Awake", [&] { c.Awake(); });
  // Awake may have destroyed the component, hidden its object, or toggled the object so that
  // ActiveChanged already ran OnEnable; each of these is checked again here.
  if (c.IsAlive() && c.gameObject().activeInHierarchy_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    Guarded("OnEnable", [&] { c.OnEnable(); });
  }
  if (!c.startQueued_ && !c.started_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
}

void ObjectRegistry::ActiveChanged(GameObject& object, bool nowActive) {
  // A hidden object's drawables leave the drawing index; a shown one's come back.
  places_.Moved(object);
  if (buildingScene_ > 0 || deferWake_ > 0) {
    if (!nowActive)
      for (auto& c : object.components_)
        if (c->routineCount_ > 0) scheduler_.StopOwnedBy(c.get());
    return;
  }
  // Works on a snapshot, since a hook may add components and reallocate the object's list.
  // Liveness is checked at each turn because an earlier hook may have destroyed a later component.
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

// Copies an object's own components before descending into its children, so `copies` ends up in
// hierarchy order. Components whose Clone returns null are left out and get no remap entry, so
// copied handles to them keep pointing at the original.
void ObjectRegistry::CopyInto(const GameObject& from, GameObject& to, RefRemap& remap,
                              std::vector<std::pair<Component*, Component*>>& copies) {
  to.tag = from.tag;
  to.local_ = from.local_;
  to.layer_ = from.layer_;
  to.layerSet_ = from.layerSet_;
  remap.Add(from.life_, to.life_);
  for (auto& c : from.components_) {
    if (!c->IsAlive()) continue;
    std::unique_ptr<Component> copy;
    {
      // The handles the copy constructor copies enlist, to be re-pointed once the copy is whole.
      RefRemap::Copying copying(remap);
      copy = c->Clone();
    }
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
    // MakeObject assumed the child was switched on. The shown state is redone with the copied flag
    // before any component is attached, so that each one takes over the right value.
    childCopy.SetShown(!childCopy.template_ && childCopy.activeSelf_ && to.activeInHierarchy_);
    CopyInto(*child, childCopy, remap, copies);
  }
}

GameObject& ObjectRegistry::Instantiate(const GameObject& original, GameObject* parent) {
  // Holds back waking while the copy is incomplete; otherwise an Awake could run with handles that
  // still point into the original.
  ++deferWake_;
  GameObject& root = MakeObject(original.name, parent, false);
  root.activeSelf_ = original.activeSelf_;
  root.SetShown(root.activeSelf_ && (!parent || parent->activeInHierarchy_));
  // The lists of a copy are kept from one copy to the next (the nest copies thousands); a copy
  // made while this one wakes takes fresh ones.
  RefRemap remap = std::move(spareRemap_);
  // A moved-from list has no guaranteed content, so both lists are emptied before use.
  remap.Clear();
  std::vector<std::pair<Component*, Component*>> copies = std::move(spareCopies_);
  copies.clear();
  CopyInto(original, root, remap, copies);
  // Has to wait for the whole tree: a handle in the root's component may target a child that is
  // copied last.
  remap.Apply();
  remap.Clear();
  spareRemap_ = std::move(remap);
  --deferWake_;
  // During a scene build the copy stays asleep here. Otherwise each component is checked just
  // before waking, as an earlier one's Awake may have destroyed or hidden it.
  if (buildingScene_ == 0) {
    // Wake the copy in creation order: its components were made in hierarchy order.
    for (auto& [from, to] : copies)
      if (to->IsAlive() && to->gameObject().activeInHierarchy_) WakeComponent(*to);
  }
  spareCopies_ = std::move(copies);
  return root;
}

void ObjectRegistry::MarkDestroyed(GameObject& object) {
  if (!object.life_->alive) return;
  // Children go first, so their OnDisable still finds the parent alive. The list is copied because
  // those hooks may reparent objects.
  for (GameObject* child : std::vector<GameObject*>(object.children_)) MarkDestroyed(*child);
  for (auto& c : object.components_) {
    if (!c->IsAlive()) continue;
    if (c->routineCount_ > 0) scheduler_.StopOwnedBy(c.get());
    if (c->enabledCalled_) {
      // Cleared before the hook, so that a nested destroy of the same object does not run
      // OnDisable again.
      c->enabledCalled_ = false;
      Guarded("OnDisable", [&] { c->OnDisable(); });
    }
    c->Kill();
  }
  object.SetShown(false);
  object.Kill();
  destroyedObjects_.push_back(&object);
  anyDestroyed_ = true;
}

void ObjectRegistry::Destroy(GameObject& object) {
  MarkDestroyed(object);
}

void ObjectRegistry::DestroyComponent(Component& c) {
  if (!c.IsAlive()) return;
  if (c.routineCount_ > 0) scheduler_.StopOwnedBy(&c);
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    Guarded("OnDisable", [&] { c.OnDisable(); });
  }
  c.Kill();
  // The owner lives on; FreeDestroyed uses this list to find objects that must drop dead
  // components.
  trimmedObjects_.push_back(c.owner_);
  anyDestroyed_ = true;
}

void ObjectRegistry::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  // The flag goes on the root because ClearScene looks at roots only, so the whole tree around the
  // object survives.
  root->survivesLoad_ = true;
}

void ObjectRegistry::FreeDestroyed() {
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  // Every list of raw pointers drops its dead entries before the owning pointers are released
  // further down; the liveness test reads the component itself, so it must still exist.
  std::erase_if(components_, dead);
  std::erase_if(startQueue_, dead);
  std::erase_if(touchItems_, dead);
  std::erase_if(triggers_, dead);
  for (Drawable* d : drawables_)
    if (!d->IsAlive()) places_.Remove(*d);
  places_.DropDead();
  std::erase_if(drawables_, dead);
  updates_.DropDead();
  // A destroyed object's components go with it; a live one keeps only its live components.
  for (GameObject* object : destroyedObjects_)
    if (object->parent_ && object->parent_->IsAlive()) {
      // Only a live parent needs unlinking; a dead one is freed in this same pass along with its
      // child list.
      auto& siblings = object->parent_->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    }
  for (GameObject* object : trimmedObjects_)
    if (object->IsAlive())
      std::erase_if(object->components_,
                    [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
  destroyedObjects_.clear();
  trimmedObjects_.clear();
  // Comes last, since it frees the objects together with their components, which the steps above
  // still read.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void ObjectRegistry::KillAll() {
  // Everything is marked dead before anything is freed, so handles used by a destructor read null
  // whatever the order of destruction. No OnDisable runs on this path.
  for (auto& object : objects_) object->Kill();
  for (Component* c : components_) c->Kill();
  destroyedObjects_.clear();
  trimmedObjects_.clear();
  places_ = DrawIndex();
  objects_.clear();
}

void ObjectRegistry::ClearScene() {
  for (auto& object : objects_)
    if (!object->parent_ && !object->survivesLoad_) MarkDestroyed(*object);
}

void ObjectRegistry::WakeSince(std::uint64_t firstSerial) {
  // Goes by index because an Awake may register more components and reallocate the list; those
  // added are reached by the same loop. With firstSerial 40, a component numbered 39 is skipped
  // and 40 is considered.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.serial_ < firstSerial || c.awoken_ || !c.IsAlive()) continue;
    if (c.gameObject().template_ || !c.gameObject().activeInHierarchy_) continue;
    WakeComponent(c);
  }
}

// Searches in creation order and sees shown objects only, so hidden objects and templates are not
// found.
GameObject* ObjectRegistry::FindWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> ObjectRegistry::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

GameObject* ObjectRegistry::FindByName(const std::string& name) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

void ObjectRegistry::RunStarts() {
  std::vector<Component*> queue;
  // Taking the queue away first means that components queued by a Start hook wait for the next
  // call instead of growing the list being walked.
  queue.swap(startQueue_);
  for (Component* c : queue) {
    if (!c->IsAlive()) continue;
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->gameObject().activeInHierarchy_) {
      // A component hidden before its Start goes back in the queue and is tried on each call until
      // its object is shown or it dies.
      c->startQueued_ = true;
      startQueue_.push_back(c);
      continue;
    }
    c->started_ = true;
    Guarded("Start", [&] { c->Start(); });
  }
}

}  // namespace engine
