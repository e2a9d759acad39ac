#pragma once
// The library grid's scrolling window: the player drags the grid up and down, and only what
// lies inside the window is drawn and can be touched.

#include "engine/components.h"
#include "engine/object.h"

namespace ants {

/// A window of `size` centred on its object over a taller `content`, which scrolls vertically
/// between `top` (its first rows showing) and `top + range`.
class LibraryScrollView : public engine::Component {
 public:
  /// The visible area, in the object's units, centred on the object.
  engine::Vec2 size;
  /// What scrolls: the grid's parent.
  engine::Ref<engine::GameObject> content;
  /// The content's local y with its first rows in view.
  float top = 0;
  /// How far the content can move up from `top`.
  float range = 0;
  /// How far a press may wander and still count as a tap on an entry.
  float tapSlop = 16;

  /// A press at a canvas point begins a possible drag.
  void Press(engine::Vec2 canvas);
  /// The press moved to a canvas point: the content follows it vertically.
  void Drag(engine::Vec2 canvas);
  /// The press ended at a canvas point.
  void Release(engine::Vec2 canvas);
  /// Whether the tap that follows a release may act on an entry: the press did not drag and
  /// began inside the window. A tap with no press before it (automation) may always act.
  bool TakeTap();

  /// How far the content is scrolled from `top`, 0 to `range`.
  float offset() const;
  /// Scrolls to an offset, kept between 0 and `range`.
  void ScrollTo(float offset);
  /// Scrolls just enough for an object under the content to stand wholly in the window.
  void Reveal(const engine::GameObject& entry, float entryHeight);
  /// The window in canvas units.
  engine::Rect ViewRect() const;
  /// Whether a canvas point lies in the window.
  bool Shows(engine::Vec2 canvas) const;

  /// Clips everything under the content to the window and lets only entries that reach into
  /// the window take touches.
  void Refresh();
  void Update() override;

 private:
  engine::Vec2 pressAt_;
  float pressOffset_ = 0;
  bool dragged_ = false;
  bool justReleased_ = false;
  bool tapAllowed_ = true;
};

}  // namespace ants
