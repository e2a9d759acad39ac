#pragma once
// The frame's update step: every component that may have an Update, in creation order, and the
// sprite animators that are playing.

#include <cstddef>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace engine {

class Component;
class SpriteAnimator;

class UpdateStep {
 public:
  /// Lists a new component, unless its kind is already known to have no Update of its own.
  void Add(Component& component);
  /// Lists an animator that started playing (it leaves the list once it stops).
  void AddAnimator(SpriteAnimator& animator) { animators_.push_back(&animator); }
  /// Updates every started, enabled component on a shown object, in creation order.
  void RunUpdates();
  /// Advances the playing animators by the frame's game time.
  void RunAnimations(float deltaTime);
  /// Forgets destroyed components (the registry frees them next).
  void DropDead();

 private:
  std::vector<Component*> updaters_;      // components that may have an Update, creation order
  std::vector<Component*> keptUpdaters_;  // the update step's working lists
  std::vector<std::size_t> undecidedUpdaters_;
  // Kinds seen to have no Update of their own, by the address of their type record (one per kind
  // in the program; a kind met under a second address would only be updated once more).
  std::unordered_set<const std::type_info*> quietKinds_;
  std::vector<SpriteAnimator*> animators_;  // those that were playing when last looked at
};

}  // namespace engine
