#pragma once
// The sky over the nest follows the day clock: a bright day, dusk in the last minute, and
// night as the wave nears.

#include <cstdint>
#include <vector>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace nest {

/// The sky's colour with `secondsLeft` clock seconds left in the day.
engine::Color SkyColorAt(std::int32_t secondsLeft);

/// Tints the open air above the surface (and above the grid) with the colour of the hour.
class NestSky : public engine::Cloneable<NestSky> {
 public:
  /// The air above the grid's top row.
  std::vector<engine::Ref<engine::FillRect>> above;
  /// The sun sinks towards the surface as the day runs out; the moon rises for the wave.
  engine::Ref<engine::SpriteRenderer> sun;
  engine::Ref<engine::SpriteRenderer> moon;
  void Update() override;
};

/// Makes the sky: the air above the grid, and the component that colours it.
void BuildSky(engine::Runtime& runtime);

}  // namespace nest
