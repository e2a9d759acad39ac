/*
 * Ants report a cell through NoteUnreachable, which passes it to the live component's Note. Update
 * then hangs a badge on the cell, and destroys it once the cell is unmarked, taken by an ant or
 * gone.
 */
#include "terrain/unreachable_badges.h"

#include <algorithm>

#include "engine/runtime.h"

namespace terrain {

using State = SoilItem::SoilState;

void UnreachableBadges::Awake() {
  live_ = this;
}

bool UnreachableBadges::StillUnreachable(const SoilItem& soil) {
  const bool marked = soil.state == State::dig || soil.state == State::fill;
  return marked && soil.workAnt == 0;
}

void UnreachableBadges::Note(SoilItem& soil) {
  // The set must hold the same cells as entries_: an extra one could never be noted again, a
  // missing one could get two badges.
  if (!noted_.insert(&soil).second) return;
  entries_.push_back({engine::Ref<SoilItem>(&soil), nullptr, &soil});
}

bool UnreachableBadges::Shown(const SoilItem& soil) const {
  for (const Entry& entry : entries_)
    if (entry.soil == &soil) return entry.badge && entry.badge->activeSelf();
  return false;
}

void UnreachableBadges::Update() {
  for (Entry& entry : entries_) {
    SoilItem* soil = entry.soil.Get();
    if (!soil || !StillUnreachable(*soil)) {
      if (engine::GameObject* badge = entry.badge.Get()) runtime().Destroy(*badge);
      entry.soil = nullptr;
      // Erased by the stored pointer, since entry.soil may already be null here.
      noted_.erase(entry.key);
      continue;
    }
    if (entry.badge) continue;
    // On the cell's upper right corner, over its picture and its progress bar.
    engine::GameObject& badge = runtime().CreateObject("unreachableBadge", &soil->gameObject());
    badge.SetLocalPosition({30, 30, -0.6f});
    badge.AddComponent<engine::SpriteRenderer>(collection, sprite, engine::Vec2{size, size});
    entry.badge = &badge;
  }
  // Removal waits until the loop is over, as erasing inside it would invalidate its iterators.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.soil; });
}

void NoteUnreachable(SoilItem& soil) {
  if (UnreachableBadges* badges = UnreachableBadges::Live()) badges->Note(soil);
}

}  // namespace terrain
