/*
 * Scrolls the grid behind a fixed window and tells a tap from a drag. Input runs Press, Drag,
 * Release, then TakeTap before the next Update, which forgets the release. Scrolling goes through
 * ScrollTo, which keeps the offset in range and clips the grid again.
 */
#include "ants/library_scroll_view.h"

#include <algorithm>
#include <cmath>

namespace ants {

namespace {

// Rectangles are given by their centres. Heights 100 and 300 overlap while the centres are less
// than 200 apart; edges that only touch do not count.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
  return std::abs(a.x - b.x) * 2 < a.width + b.width &&
         std::abs(a.y - b.y) * 2 < a.height + b.height;
}

void ClipTree(engine::GameObject& object, const engine::Rect& window) {
  for (const auto& component : object.components()) {
    if (!component->IsAlive()) continue;
    if (auto* drawable = dynamic_cast<engine::Drawable*>(component.get())) drawable->clip = window;
    // Written both ways on each pass, so a touch switched off elsewhere under the content is
    // switched on again while it overlaps the window.
    if (auto* touch = dynamic_cast<engine::TouchItem*>(component.get()))
      touch->enabled = Overlaps(touch->CanvasRect(), window);
  }
  for (engine::GameObject* child : object.children())
    if (child->IsAlive()) ClipTree(*child, window);
}

}  // namespace

void LibraryScrollView::Press(engine::Vec2 canvas) {
  pressAt_ = canvas;
  pressOffset_ = offset();
  dragged_ = false;
  justReleased_ = false;
}

void LibraryScrollView::Drag(engine::Vec2 canvas) {
  const float moved = canvas.y - pressAt_.y;
  // Once set, this lasts until the next press, so a finger that wanders off and returns still does
  // not tap.
  if (std::abs(moved) > tapSlop || std::abs(canvas.x - pressAt_.x) > tapSlop) dragged_ = true;
  // Content moves with the finger: dragging up brings the lower rows into view.
  ScrollTo(pressOffset_ + moved);
}

void LibraryScrollView::Release(engine::Vec2 canvas) {
  // The final point counts as movement too, so a jump just before the release is not taken for a
  // tap.
  Drag(canvas);
  justReleased_ = true;
  tapAllowed_ = !dragged_ && Shows(pressAt_);
}

// Uses up the release: asking again before another one returns true, so ask once per tap.
bool LibraryScrollView::TakeTap() {
  const bool allowed = !justReleased_ || tapAllowed_;
  justReleased_ = false;
  return allowed;
}

float LibraryScrollView::offset() const {
  const engine::GameObject* grid = content.Get();
  return grid ? grid->localPosition().y - top : 0;
}

void LibraryScrollView::ScrollTo(float to) {
  engine::GameObject* grid = content.Get();
  if (!grid) return;
  engine::Vec3 at = grid->localPosition();
  // With range 500, a request for 620 stops at 500. A negative range counts as 0, which keeps the
  // clamp's bounds in order.
  at.y = top + std::clamp(to, 0.0f, std::max(range, 0.0f));
  grid->SetLocalPosition(at);
  Refresh();
}

void LibraryScrollView::Reveal(const engine::GameObject& entry, float entryHeight) {
  const engine::Rect window = ViewRect();
  const float y = entry.WorldPosition().y;
  const float scale = std::abs(gameObject().WorldScale().y);
  const float half = entryHeight * scale / 2;
  const float windowTop = window.y + window.height / 2;
  const float windowBottom = window.y - window.height / 2;
  // Canvas units and the content's units agree up to the window's scale.
  if (y + half > windowTop) ScrollTo(offset() - (y + half - windowTop) / scale);
  // At scale 0.5, an entry reaching 10 canvas units below the window scrolls the content by 20 of
  // its own units.
  if (y - half < windowBottom) ScrollTo(offset() + (windowBottom - (y - half)) / scale);
}

engine::Rect LibraryScrollView::ViewRect() const {
  const engine::Vec2 at = gameObject().WorldPosition();
  const engine::Vec2 scale = gameObject().WorldScale();
  return {at.x, at.y, size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
}

bool LibraryScrollView::Shows(engine::Vec2 canvas) const {
  const engine::Rect window = ViewRect();
  return std::abs(canvas.x - window.x) * 2 <= window.width &&
         std::abs(canvas.y - window.y) * 2 <= window.height;
}

void LibraryScrollView::Refresh() {
  if (engine::GameObject* grid = content.Get()) ClipTree(*grid, ViewRect());
}

void LibraryScrollView::Update() {
  // A release that was not followed by a tap on an entry is forgotten by the next frame.
  justReleased_ = false;
  Refresh();
}

}  // namespace ants
