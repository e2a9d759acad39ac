#pragma once
// The on-screen stick: while held it reports a position and four direction flags, moves its
// knob under the finger and pans the nest view every frame.

#include <functional>

#include "engine/components.h"
#include "engine/math.h"
#include "engine/object.h"

namespace ui {

/// A canvas control on an object that also carries a TouchItem (the stick's touches) and a
/// SpriteRenderer (whose rectangle, in the stick's local frame, is the stick's area).
class Joystick : public engine::Component {
 public:
  /// The knob that follows the finger; may be absent.
  engine::Ref<engine::GameObject> handle;
  /// Flip the reported position on that axis.
  bool invertX = false;
  bool invertY = false;
  /// Stick position, each axis in -1..1; (0, 0) at rest.
  engine::Vec2 position;
  /// The position must go beyond this for a direction flag.
  float deadZone = 0.25f;
  bool isTouching = false;
  bool isRight = false, isLeft = false, isDown = false, isUp = false;
  /// Where the clamped offsets go each held frame (the nest sends them to its view).
  std::function<void(float x, float y)> onMove;

  /// Takes the touch item's press, drag and release.
  void OnEnable() override;
  /// Lets go of the touch item.
  void OnDisable() override;
  /// The stick is pressed.
  void ButtonDown();
  /// The stick is let go: Reset.
  void ButtonRelease();
  /// Not held: knob at the area's centre (z -1), position (0, 0), no flags.
  void Reset();
  /// While held: reads the touch point, clamps it into the area, sets the position and flags,
  /// moves the knob and pans the view. Otherwise resets.
  void Update() override;

  engine::Vec2 GetPosition() const { return position; }
  bool GetRight() const { return isRight; }
  bool GetLeft() const { return isLeft; }
  bool GetDown() const { return isDown; }
  bool GetUp() const { return isUp; }
  bool IsTouching() const { return isTouching; }

  /// The stick's area in its local frame: the bounding rectangle of its sprite.
  engine::Rect Area() const;

 private:
  engine::Vec2 touchPoint_;  // canvas units, the last point the touch item reported
};

}  // namespace ui
