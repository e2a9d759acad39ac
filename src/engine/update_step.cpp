#include "engine/update_step.h"

#include <algorithm>

#include "engine/components.h"
#include "engine/guarded.h"

namespace engine {

void UpdateStep::Add(Component& c) {
  if (!quietKinds_.count(&typeid(c))) updaters_.push_back(&c);
}

void UpdateStep::RunUpdates() {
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
    if (!c->started_ || !c->enabled || !c->IsAlive() || !c->ownerShown_) {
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

void UpdateStep::RunAnimations(float deltaTime) {
  // Animators are advanced as if each were updated in its turn: nothing else in an update reads
  // the frame an animation shows, so their order among the other updates does not matter.
  std::size_t kept = 0;
  for (SpriteAnimator* a : animators_) {
    if (!a->IsAlive()) continue;
    if (a->playing_.empty()) {
      a->found_.listed = false;
      continue;
    }
    animators_[kept++] = a;
    if (!a->started_ || !a->enabled || !a->ownerShown_) continue;
    Guarded("Update", [&] { a->Advance(deltaTime); });
  }
  animators_.resize(kept);
}

void UpdateStep::DropDead() {
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  std::erase_if(updaters_, dead);
  std::erase_if(animators_, dead);
}

}  // namespace engine
