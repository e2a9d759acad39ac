/*
 * Draws two pictograms laid out in unscaled box units, then shifted by (x, y) and multiplied by
 * the scale, stroke widths included, so the outline keeps its proportion at any size. Both lay a
 * wide ink shape first and a narrower coloured one over it, which leaves the ink showing as a rim.
 */
#include "art/glyphs.h"

#include "art/palette.h"

namespace art {

void PaintPickGlyph(Painter& p, float x, float y, float scale) {
  auto line = [&](float x0, float y0, float x1, float y1, float width, Color c) {
    p.Line(x + x0 * scale, y + y0 * scale, x + x1 * scale, y + y1 * scale, width * scale, c);
  };
  line(28, 84, 62, 34, 14, palette::kInk);
  line(28, 84, 62, 34, 7, palette::kWoodLight);
  // The pick's curved head across the top of the handle.
  const float head[][2] = {{22, 36}, {36, 24}, {52, 18}, {68, 18}, {82, 24}, {90, 34}};
  // All ink goes down before any steel: inking segment by segment would put the next segment's ink
  // over the steel at each joint.
  for (int i = 0; i + 1 < 6; ++i)
    line(head[i][0], head[i][1], head[i + 1][0], head[i + 1][1], 14, palette::kInk);
  for (int i = 0; i + 1 < 6; ++i)
    line(head[i][0], head[i][1], head[i + 1][0], head[i + 1][1], 7, palette::kSteel);
  // A glint along the top of the head, where the light falls.
  line(40, 22, 56, 17, 2, Color{255, 255, 255, 200});
  p.FillCircle(x + 62 * scale, y + 22 * scale, 7 * scale, palette::kInk);
  p.FillCircle(x + 62 * scale, y + 22 * scale, 4 * scale, palette::kWoodDark);
}

void PaintDownArrowGlyph(Painter& p, float x, float y, float scale) {
  for (int pass = 0; pass < 2; ++pass) {
    const Color c = pass == 0 ? palette::kInk : palette::kCream;
    // The ink pass widens the shaft from 12 to 20 units, leaving 4 on each side.
    const float g = pass == 0 ? 4.0f : 0.0f;
    p.Line(x + 48 * scale, y + 12 * scale, x + 48 * scale, y + 40 * scale, (12 + g * 2) * scale, c);
    p.FillTriangle(x + (28 - g) * scale, y + (36 - g * 0.5f) * scale, x + (68 + g) * scale,
                   y + (36 - g * 0.5f) * scale, x + 48 * scale, y + (58 + g) * scale, c);
  }
}

}  // namespace art
