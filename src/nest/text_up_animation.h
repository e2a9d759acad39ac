#pragma once
// A text that rises 70 units and disappears (eaten food, an aphid nest's yield).

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace nest {

class TextUpAnimation : public engine::Cloneable<TextUpAnimation> {
 public:
  /// How far the text rises.
  static constexpr float kRise = 70;

  /// Where the text stood when it started.
  engine::Vec3 originPosition;
  /// Where it ends: 70 above the start.
  engine::Vec3 movePosition;
  /// Progress, 0 at the start; the text is removed once it passes 1.
  float moveFloat = 0;

  /// Starts the rise from the text's current local position.
  void Init();
};

}  // namespace nest
