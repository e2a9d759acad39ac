#pragma once
// The bobbing of a selection marker above an ant or a map marker.

#include <cstdint>

#include "engine/object.h"
#include "engine/routine.h"

namespace ants {

/// Moves its own object up and down between two heights while the caller keeps the routine
/// running. The position along the bob and its direction persist across starts.
class ChoiceIconAnimation : public engine::Cloneable<ChoiceIconAnimation> {
 public:
  /// Position along the bob: 0 at the first height, 1 at the second (may overshoot a little).
  float moveFloat = 0;
  /// Direction of the bob, +1 or -1.
  std::int32_t v = 1;

  /// A routine (for the caller to start and stop) that bobs the object between the local
  /// positions (0, y1, -1) and (0, y2, -1) at 1.5 sweeps per second of game time, a step a frame.
  engine::Routine StartAnimation(float y1, float y2);
};

}  // namespace ants
