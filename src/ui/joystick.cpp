/*
 * Turns touches into a stick position. Press and drag record the latest point, and Update does the
 * work from it every frame, so a finger held still keeps reporting. Release, disabling and each
 * frame without a touch all go through Reset, which brings the stick to rest.
 */
#include "ui/joystick.h"

#include <algorithm>
#include <cmath>

namespace ui {

void Joystick::OnEnable() {
  auto* touch = gameObject().GetComponent<engine::TouchItem>();
  if (!touch) return;
  // A thumb on the stick and a second finger down zoom the nest, as two fingers on it do.
  touch->yieldsToPinch = true;
  engine::Ref<Joystick> self(this);
  touch->onPress = [self](engine::TouchItem&, engine::Vec2 at) {
    if (Joystick* stick = self.Get()) {
      // The press must store its own point, or Update would start from where the last touch ended.
      stick->touchPoint_ = at;
      stick->ButtonDown();
    }
  };
  touch->onDrag = [self](engine::TouchItem&, engine::Vec2 at) {
    if (Joystick* stick = self.Get()) stick->touchPoint_ = at;
  };
  touch->onRelease = [self](engine::TouchItem&, engine::Vec2) {
    if (Joystick* stick = self.Get()) stick->ButtonRelease();
  };
}

void Joystick::OnDisable() {
  if (auto* touch = gameObject().GetComponent<engine::TouchItem>()) {
    touch->onPress = nullptr;
    touch->onDrag = nullptr;
    touch->onRelease = nullptr;
  }
  // With the handlers gone no release can arrive, so the held state is ended here.
  Reset();
}

void Joystick::ButtonDown() {
  isTouching = true;
}

void Joystick::ButtonRelease() {
  Reset();
}

engine::Rect Joystick::Area() const {
  engine::Vec2 size, pivot{0.5f, 0.5f};
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
    size = sprite->size, pivot = sprite->pivot;
  } else if (auto* touch = gameObject().GetComponent<engine::TouchItem>()) {
    size = touch->size;
  }
  // x and y are the area's centre, not a corner: pivot 0 with width 200 gives x = 100, pivot 0.5
  // gives 0.
  return {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, size.x, size.y};
}

void Joystick::Reset() {
  isTouching = false;
  if (engine::GameObject* knob = handle.Get()) {
    const engine::Rect area = Area();
    knob->SetLocalPosition({area.x, area.y, -1});
  }
  position = {};
  isRight = isLeft = isDown = isUp = false;
}

void Joystick::Update() {
  if (!isTouching) {
    Reset();
    return;
  }
  // Canvas point into the stick's own frame (the canvas has no rotation to undo).
  const engine::GameObject& stick = gameObject();
  const engine::Vec2 origin = stick.WorldPosition();
  const engine::Vec2 scale = stick.WorldScale();
  const engine::Vec2 p{(touchPoint_.x - origin.x) / (scale.x != 0 ? scale.x : 1),
                       (touchPoint_.y - origin.y) / (scale.y != 0 ? scale.y : 1)};
  const engine::Rect area = Area();
  const float cx = std::clamp(p.x, area.x - area.width / 2, area.x + area.width / 2);
  const float cy = std::clamp(p.y, area.y - area.height / 2, area.y + area.height / 2);
  // In a centred area 200 wide, cx = 50 gives 0.5, beyond the default deadZone of 0.25, so isRight
  // is set.
  position = {area.width > 0 ? std::clamp(cx / (area.width * 0.5f), -1.0f, 1.0f) : 0,
              area.height > 0 ? std::clamp(cy / (area.height * 0.5f), -1.0f, 1.0f) : 0};
  // Runs before the inversion and in local units: invertX and invertY change position and the
  // flags, not these offsets or the knob.
  if (onMove) onMove(cx, cy);
  if (engine::GameObject* knob = handle.Get()) knob->SetLocalPosition({cx, cy, -1});
  if (invertX) position.x = -position.x;
  if (invertY) position.y = -position.y;
  isRight = position.x > deadZone;
  isLeft = position.x < -deadZone;
  isUp = position.y > deadZone;
  isDown = position.y < -deadZone;
}

}  // namespace ui
