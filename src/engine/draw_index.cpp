/*
 * Files drawables into grid buckets by position and puts off re-placing them until asked. Add and
 * Moved only queue the object; Refresh walks each queued object and its living descendants, and
 * Place stores a fresh placement and shifts the drawable between buckets. Readers therefore see
 * positions as of the last Refresh. The queue and buckets hold raw pointers, so Remove and
 * DropDead have to run before what they point to is freed.
 */
#include "engine/draw_index.h"

#include <algorithm>
#include <cmath>

#include "engine/components.h"
#include "engine/object.h"

namespace engine {

const std::vector<Drawable*>& DrawIndex::Bucket(int bucket) const {
  static const std::vector<Drawable*> kEmpty;
  // The buckets are made by the first placement; until then every bucket number reads as empty.
  return buckets_.empty() ? kEmpty : buckets_[static_cast<std::size_t>(bucket)];
}

int DrawIndex::Cell(float v) {
  // Clamped in floating point first, so that far-flung and infinite positions fall in the edge
  // buckets: the bucket number never decreases as the position grows.
  const double cell = std::floor(static_cast<double>(v) / kBucketSize) + kBuckets / 2;
  // With 192-unit buckets, 128 to an axis, -200 gives floor(-1.04) + 64 = 62, and 20000 gives 168,
  // held to 127.
  return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(kBuckets - 1)));
}

void DrawIndex::Range(float lo, float hi, int& first, int& last) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi) return;
  first = std::max(0, Cell(lo) - 1);
  last = std::min(kBuckets - 1, Cell(hi) + 1);
}

const Placement& DrawIndex::Placed(const Drawable& drawable) {
  return drawable.placed_;
}

void DrawIndex::Add(Drawable& drawable) {
  drawable.drawable_ = true;
  Moved(drawable.gameObject());
}

void DrawIndex::Moved(GameObject& object) {
  if (object.placeStale_) return;
  object.placeStale_ = true;
  moved_.push_back(&object);
}

// Fills the gap with the bucket's last entry and rewrites that entry's slot, so removal takes
// constant time but does not keep order. When the drawable is itself the last entry, the two
// writes change nothing.
void DrawIndex::Take(Drawable& drawable) {
  if (drawable.bucket_ == kUnplaced) return;
  std::vector<Drawable*>& bucket = buckets_[static_cast<std::size_t>(drawable.bucket_)];
  Drawable* last = bucket.back();
  bucket[drawable.slot_] = last;
  last->slot_ = drawable.slot_;
  bucket.pop_back();
  drawable.bucket_ = kUnplaced;
}

void DrawIndex::Remove(Drawable& drawable) {
  Take(drawable);
}

void DrawIndex::DropDead() {
  std::erase_if(moved_, [](const GameObject* o) { return !o->IsAlive(); });
}

void DrawIndex::Place(Drawable& drawable) {
  const GameObject& object = drawable.gameObject();
  if (!object.activeInHierarchy()) {  // hidden: nothing to visit until it is shown again
    Take(drawable);
    return;
  }
  drawable.placed_ = Placement::Of(object);
  const Vec2 p = drawable.placed_.position;
  int bucket = kCanvas;
  if (object.layer() == Layer::World)
    bucket = std::isnan(p.x) || std::isnan(p.y) ? kNowhere : Cell(p.y) * kBuckets + Cell(p.x);
  // The placement is already renewed above, so a move within one bucket needs no list change.
  if (bucket == drawable.bucket_) return;
  Take(drawable);
  if (buckets_.empty()) buckets_.resize(static_cast<std::size_t>(kCanvas) + 1);
  std::vector<Drawable*>& into = buckets_[static_cast<std::size_t>(bucket)];
  drawable.bucket_ = bucket;
  drawable.slot_ = static_cast<std::uint32_t>(into.size());
  into.push_back(&drawable);
}

void DrawIndex::PlaceBelow(GameObject& object) {
  object.placeStale_ = false;
  for (const auto& c : object.components_)
    if (c->drawable_ && c->IsAlive()) Place(static_cast<Drawable&>(*c));
  for (GameObject* child : object.children_)
    if (child->IsAlive()) PlaceBelow(*child);
}

void DrawIndex::Refresh() {
  // An object placed with an object above it is done: its flag is already down.
  for (std::size_t i = 0; i < moved_.size(); ++i)
    if (moved_[i]->placeStale_) PlaceBelow(*moved_[i]);
  moved_.clear();
}

}  // namespace engine
