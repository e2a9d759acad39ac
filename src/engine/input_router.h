#pragma once
// Routes the player's input: presses, drags, releases and taps to the touch item under the
// finger; drags on the world, the arrow keys and the wheel to the view's pan; two fingers, Ctrl
// with the wheel and the + and - keys to its zoom; Escape and the function keys to the game.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class ObjectRegistry;
class TouchItem;
class Button;

class InputRouter {
 public:
  /// Looks for touch items among the registry's.
  explicit InputRouter(const ObjectRegistry& objects) : objects_(objects) {}

  /// Handles one input event now (a platform close is the runtime's, not routed here).
  void Handle(const InputEvent& event);
  /// Pans the view for the arrow keys held down over `realDelta` seconds.
  void PanByHeldKeys(float realDelta);
  /// Forgets the fingers that are down (their items went with the scene).
  void CancelPresses() { presses_.clear(); }
  /// The nearest shown touch item under a canvas point, or null.
  TouchItem* HitTest(Vec2 canvas) const;
  /// Every shown button bound to that name, earliest created first.
  Button* FindButton(const std::string& binding) const;
  std::vector<Button*> Buttons() const;

  /// Called when Escape arrives (the game sets it).
  std::function<void()> onEscape;
  /// Called when a function key arrives, with its number (3 for F3).
  std::function<void(int number)> onFunctionKey;
  /// Called with the canvas movement of a drag that began on the world (or on nothing) and
  /// went further than a tap would: the nest view pans with it. Such a press taps nothing.
  std::function<void(Vec2 canvasDelta)> onPan;
  /// How far (canvas units) a press may wander and still be a tap on a world item.
  float panThreshold = 24;
  /// How fast a held arrow key pans the view (canvas units a second of real time), and how far
  /// one notch of the mouse wheel does; both go through `onPan` like a drag.
  float keyPanSpeed = 900;
  float wheelPanStep = 120;
  /// Called when the player zooms the view: by a factor (> 1 is closer) about a canvas point;
  /// from two fingers pinching on the world, Ctrl with the wheel, or the + and - keys.
  std::function<void(float factor, Vec2 canvasPoint)> onZoom;
  /// How much one zoom step (a wheel notch, a key press) changes the zoom.
  float zoomStep = 1.15f;

 private:
  struct Press {
    Ref<TouchItem> item;
    Vec2 start, last;
    bool panning = false;
    bool world = true;  // began on a world item or on nothing
  };
  // A second finger down: the presses held on items that yield to a pinch join it.
  void YieldToPinch();
  bool Pinch(long long pointer, Vec2 at);
  bool CoveredOnCanvas(const TouchItem& item, Vec2 canvas) const;

  const ObjectRegistry& objects_;
  std::unordered_map<long long, Press> presses_;
  unsigned heldPanKeys_ = 0;  // one bit per PanKey
};

}  // namespace engine
