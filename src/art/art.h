#pragma once
// Every sprite collection of the game, painted at start-up. Collections are numbered as the
// game numbers its sprites (ant sprite 0-86 by kind, 87 the blank icon, and so on).

#include "engine/render.h"
#include "engine/runtime.h"

namespace art {

/// Names under which the collections are registered with the runtime.
inline constexpr const char* kCells = "cell";
inline constexpr const char* kUi = "ui";

/// Soil cells: depth-shaded soil, open tunnel, the dig and fill marks (art/cells.cpp).
engine::SpriteCollection PaintCells();
/// Buttons, panels, frames, icons of the interface (art/ui.cpp).
engine::SpriteCollection PaintUi();

/// Paints every collection once and registers it with the runtime (idempotent).
void PaintAll(engine::Runtime& runtime);

}  // namespace art
