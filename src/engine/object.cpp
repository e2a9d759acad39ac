/*
 * World placement is worked out on request by walking up the parent chain, so no result is stored
 * that a move could make stale. Visibility is stored instead: SetActive and SetParent recompute it
 * through RefreshActive, which pushes the result down the subtree and reports each change to the
 * runtime.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/runtime.h"

namespace engine {

Component::~Component() {
  life_->alive = false;
}

GameObject::GameObject(Runtime& runtime, std::string objectName)
    : runtime_(&runtime), name(std::move(objectName)) {
  life_->object = this;
}

GameObject::~GameObject() {
  life_->alive = false;
}

// Starts from the object's own position, since its own rotation and scale affect only what hangs
// below it.
Vec2 GameObject::WorldPosition() const {
  Vec2 p = local_.position.xy();
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->local_.Apply(p);
  return p;
}

float GameObject::WorldZ() const {
  float z = 0;
  for (const GameObject* o = this; o; o = o->parent_) z += o->local_.position.z;
  return z;
}

float GameObject::WorldRotation() const {
  float r = 0;
  for (const GameObject* o = this; o; o = o->parent_) r += o->local_.rotation;
  return r;
}

Vec2 GameObject::WorldScale() const {
  Vec2 s{1, 1};
  for (const GameObject* o = this; o; o = o->parent_)
    s = {s.x * o->local_.scale.x, s.y * o->local_.scale.y};
  return s;
}

void GameObject::MarkMoved() {
  runtime_->ObjectMoved(*this);
}

// The nearest explicitly set layer wins, so a child without one follows its parents.
Layer GameObject::layer() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->layerSet_) return o->layer_;
  return Layer::World;
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  Moved();
  if (!template_ && life_->alive) RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  // Siblings may share a name: for "a/b", when the first "a" holds no "b", the next "a" is tried.
  for (GameObject* child : children_) {
    if (!child->IsAlive() || child->name != head) continue;
    if (slash == std::string::npos) return child;
    if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void GameObject::SetActive(bool shown) {
  if (activeSelf_ == shown) return;
  activeSelf_ = shown;
  if (template_ || !life_->alive) return;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && life_->alive && !template_;
  if (now != activeInHierarchy_) {
    SetShown(now);
    runtime_->ActiveChanged(*this, now);
  }
  const auto children = children_;  // hooks may add or move children
  // Reads the member again rather than `now`, because a hook run by ActiveChanged may have shown
  // or hidden this object meanwhile.
  for (GameObject* child : children) child->RefreshActive(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and shown flag are set before Register, which may lead straight into hooks that use
  // them.
  c.owner_ = this;
  c.ownerShown_ = activeInHierarchy_;
  components_.push_back(std::move(component));
  runtime_->Register(c);
}

}  // namespace engine
