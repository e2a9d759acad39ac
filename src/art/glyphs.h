#pragma once
// Shapes that appear both on the interface and in the nest, so that a command's button and the
// mark it leaves on a cell look alike.

#include "art/painter.h"

namespace art {

/// The dig command's pick (ink outline, light handle, steel head), drawn into the 96 x 96 box
/// whose top-left corner is (x, y), scaled by `scale`.
void PaintPickGlyph(Painter& p, float x, float y, float scale);
/// The fill command's arrow pointing down into the ground, in the same kind of box.
void PaintDownArrowGlyph(Painter& p, float x, float y, float scale);

}  // namespace art
