#include "nest/text_up_animation.h"

#include <algorithm>

#include "engine/runtime.h"

namespace nest {
namespace {

engine::Routine Rise(engine::Ref<TextUpAnimation> self) {
  // One step every 0.02 s of game time moves the text a hundredth of the way; it is removed
  // after the step that takes the summed progress past 1 (the 101st).
  while (self) {
    co_await engine::WaitGame(0.02f);
    if (!self) co_return;
    self->moveFloat += 0.01f;
    const float t = std::min(self->moveFloat, 1.0f);
    const engine::Vec3 from = self->originPosition, to = self->movePosition;
    self->gameObject().SetLocalPosition(
        {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t});
    co_await engine::NextFrame();
    if (!self) co_return;
    if (self->moveFloat > 1) {
      self->runtime().Destroy(self->gameObject());
      co_return;
    }
  }
}

}  // namespace

void TextUpAnimation::Init() {
  originPosition = gameObject().localPosition();
  movePosition = originPosition;
  movePosition.y += kRise;
  engine::StartRoutine(*this, Rise(engine::Ref<TextUpAnimation>(this)));
}

}  // namespace nest
