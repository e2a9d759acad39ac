#include "engine/input_router.h"

#include <cmath>

#include "engine/components.h"
#include "engine/guarded.h"
#include "engine/object_registry.h"

namespace engine {

TouchItem* InputRouter::HitTest(Vec2 canvas) const {
  TouchItem* best = nullptr;
  auto better = [canvas](const TouchItem* a, const TouchItem* b) {
    // Canvas items lie over the world; then the nearest; then, among items that ask for it,
    // the one whose centre is nearest to the press; then the one made last.
    const bool ac = a->gameObject().layer() == Layer::Canvas;
    const bool bc = b->gameObject().layer() == Layer::Canvas;
    if (ac != bc) return ac;
    const float az = a->gameObject().WorldZ(), bz = b->gameObject().WorldZ();
    if (az != bz) return az < bz;
    if (a->nearestWins && b->nearestWins) {
      const auto away = [canvas](const TouchItem* t) {
        const Rect r = t->CanvasRect();
        return (r.x - canvas.x) * (r.x - canvas.x) + (r.y - canvas.y) * (r.y - canvas.y);
      };
      const float da = away(a), db = away(b);
      if (da != db) return da < db;
    }
    return a->Serial() > b->Serial();
  };
  for (TouchItem* t : objects_.TouchItems()) {
    if (!t->IsAlive() || !t->enabled || !t->gameObject().activeInHierarchy()) continue;
    if (!t->Contains(canvas)) continue;
    if (!t->TakesPresses()) continue;
    if (!best || better(t, best)) best = t;
  }
  return best;
}

bool InputRouter::CoveredOnCanvas(const TouchItem& item, Vec2 canvas) const {
  // A popup or panel opened while the finger was down lies over the item now and takes the
  // release; a world item that merely moved over a pressed cell (an ant) leaves it the tap.
  const TouchItem* top = HitTest(canvas);
  return top && top != &item && top->gameObject().layer() == Layer::Canvas;
}

void InputRouter::Handle(const InputEvent& e) {
  const Vec2 p{e.x, e.y};
  switch (e.kind) {
    case InputEvent::Kind::Press: {
      TouchItem* item = HitTest(p);
      Press& press = presses_[e.pointer];
      press = {Ref<TouchItem>(item), p, p, false,
               !item || item->gameObject().layer() == Layer::World};
      if (item && item->onPress) Guarded("press", [&] { item->onPress(*item, p); });
      if (presses_.size() >= 2) YieldToPinch();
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
    case InputEvent::Kind::Quit:  // the runtime's own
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

void InputRouter::YieldToPinch() {
  // Only fingers on the world or on an item that yields make a pinch; a finger held on a
  // button keeps its button.
  if (!onZoom) return;
  for (const auto& [id, press] : presses_) {
    const TouchItem* item = press.item.Get();
    if (!press.world && !(item && item->yieldsToPinch)) return;
  }
  for (auto& [id, press] : presses_) {
    TouchItem* item = press.item.Get();
    if (press.world || !item) continue;
    press.item = nullptr;
    press.world = true;
    press.panning = true;
    const Vec2 at = press.last;
    if (item->onRelease) Guarded("release", [item, at] { item->onRelease(*item, at); });
  }
}

bool InputRouter::Pinch(long long pointer, Vec2 at) {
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

void InputRouter::PanByHeldKeys(float realDelta) {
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

Button* InputRouter::FindButton(const std::string& binding) const {
  for (TouchItem* t : objects_.TouchItems())
    if (auto* b = dynamic_cast<Button*>(t))
      if (b->IsAlive() && b->gameObject().activeInHierarchy() && b->binding == binding) return b;
  return nullptr;
}

std::vector<Button*> InputRouter::Buttons() const {
  std::vector<Button*> out;
  for (TouchItem* t : objects_.TouchItems())
    if (auto* b = dynamic_cast<Button*>(t))
      if (b->IsAlive() && !b->gameObject().IsTemplate()) out.push_back(b);
  return out;
}

}  // namespace engine
