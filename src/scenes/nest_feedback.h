#pragma once
// What the nest shows as things happen: the wave's banner and column marks, arrows to enemies
// out of view, the news lines with graves and the light of new ants, the move command's flag,
// and hit-point bars kept apart.

#include "engine/object.h"
#include "engine/render.h"

namespace scenes {

/// The canvas area the nest shows through: between the speed row and the bottom band.
inline constexpr engine::Rect kNestView{0, 20, 720, 840};

/// Builds them over the nest: UI parts under `canvas`, world parts under `world`.
void BuildNestFeedback(engine::GameObject& canvas, engine::GameObject& world);

}  // namespace scenes
