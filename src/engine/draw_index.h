#pragma once
// Where the drawables are, so that drawing a frame visits only what may be in view.
//
// World drawables lie in a uniform grid of square buckets by the position of their object;
// canvas drawables in a list of their own; drawables of hidden objects (an ant's bar while it is
// unhurt, a closed panel) in none, until they are shown. Each drawable keeps the position and
// depth it was placed with, taken again only when its object or one above it moves, changes
// parent, layer or whether it is shown, so a frame reads them without walking the parent chain. A
// nest of thousands of still cells therefore costs nothing while the camera looks elsewhere, and a
// moving ant costs one re-placing per frame.

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

class Drawable;
class GameObject;
struct Placement;

/// A world rectangle, bounds included.
struct WorldBounds {
  float minX, maxX, minY, maxY;
};

class DrawIndex {
 public:
  /// The side of a bucket in world units: two cells.
  static constexpr float kBucketSize = 192;
  /// Buckets along each axis; positions beyond the grid share its edge buckets.
  static constexpr int kBuckets = 128;

  /// A new drawable: placed at the next Refresh.
  void Add(Drawable& drawable);
  /// The object moved, changed parent or layer, or was shown or hidden: every drawable at or
  /// below it is placed again at the next Refresh.
  void Moved(GameObject& object);
  /// Takes out a drawable about to be freed.
  void Remove(Drawable& drawable);
  /// Forgets pending objects about to be freed (those no longer alive).
  void DropDead();
  /// Places everything that moved since the last call.
  void Refresh();

  /// Calls `visit` for each canvas drawable, in no particular order.
  template <class F>
  void VisitCanvas(F&& visit) const {
    for (Drawable* d : Bucket(kCanvas)) visit(*d);
  }
  /// Calls `visit` for each world drawable whose position may lie in `bounds` (every one when
  /// the bounds are not finite), and for those whose position is not a number. In no
  /// particular order; the caller tests each.
  template <class F>
  void VisitWorld(const WorldBounds& bounds, F&& visit) const {
    int x0 = 0, x1 = kBuckets - 1, y0 = 0, y1 = kBuckets - 1;
    Range(bounds.minX, bounds.maxX, x0, x1);
    Range(bounds.minY, bounds.maxY, y0, y1);
    if (!buckets_.empty())
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          for (Drawable* d : buckets_[static_cast<std::size_t>(y * kBuckets + x)]) visit(*d);
    for (Drawable* d : Bucket(kNowhere)) visit(*d);
  }

  /// Where a drawable's object stood when last placed.
  static const Placement& Placed(const Drawable& drawable);

 private:
  // Bucket numbers past the grid: drawables whose position is not a number, canvas ones.
  static constexpr int kNowhere = kBuckets * kBuckets;
  static constexpr int kCanvas = kNowhere + 1;
  static constexpr int kUnplaced = -1;

  const std::vector<Drawable*>& Bucket(int bucket) const;
  static int Cell(float v);
  // The bucket columns (or rows) that may hold positions in [lo, hi]; left whole when the range
  // is not finite. One bucket more on each side covers rounding.
  static void Range(float lo, float hi, int& first, int& last);
  void Place(Drawable& drawable);
  void Take(Drawable& drawable);
  void PlaceBelow(GameObject& object);

  std::vector<std::vector<Drawable*>> buckets_;  // the grid row by row, then kNowhere, kCanvas
  std::vector<GameObject*> moved_;
};

}  // namespace engine
