#include "ants/choice_icon_animation.h"

#include <algorithm>

#include "engine/runtime.h"

namespace ants {

engine::Routine ChoiceIconAnimation::StartAnimation(float y1, float y2) {
  const engine::Vec3 from{0, y1, -1};
  const engine::Vec3 to{0, y2, -1};
  bool first = true;
  while (true) {
    // The turn is decided before the step, so the marker overshoots by at most one frame's step
    // and the drawn position is clamped to the two ends.
    if (!first) {
      if (moveFloat > 1) v = -1;
      if (moveFloat < 0) v = 1;
    }
    first = false;
    moveFloat += runtime().clock().deltaTime() * 1.5f * static_cast<float>(v);
    const float t = std::min(std::max(moveFloat, 0.0f), 1.0f);
    gameObject().SetLocalPosition(
        {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z});
    co_await engine::NextFrame();
  }
}

}  // namespace ants
