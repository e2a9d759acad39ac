/*
 * Fit works out one scale and two offsets, and ToPixels and ToCanvas apply them in opposite
 * directions, flipping y on the way.
 */
#include "engine/sdl/letterbox.h"

#include <algorithm>

#include "engine/render.h"

namespace engine::sdl {

Letterbox Letterbox::Fit(int pixelWidth, int pixelHeight) {
  Letterbox box;
  // A minimised window reports no pixels; keep a usable mapping rather than dividing by zero.
  if (pixelWidth <= 0 || pixelHeight <= 0) return box;
  // The smaller ratio wins so that both axes fit: with ratios 2 and 1.5 the scale is 1.5. The
  // tight axis then gets an offset of about 0 and the other half its spare pixels.
  box.scale = std::min(static_cast<float>(pixelWidth) / kCanvasWidth,
                       static_cast<float>(pixelHeight) / kCanvasHeight);
  box.offsetX = (static_cast<float>(pixelWidth) - kCanvasWidth * box.scale) / 2.0f;
  box.offsetY = (static_cast<float>(pixelHeight) - kCanvasHeight * box.scale) / 2.0f;
  return box;
}

Point Letterbox::ToPixels(float x, float y) const {
  return {offsetX + (x + kCanvasWidth / 2.0f) * scale,
          offsetY + (kCanvasHeight / 2.0f - y) * scale};
}

Point Letterbox::ToCanvas(float px, float py) const {
  return {(px - offsetX) / scale - kCanvasWidth / 2.0f,
          kCanvasHeight / 2.0f - (py - offsetY) / scale};
}

float Letterbox::Width() const {
  return kCanvasWidth * scale;
}
float Letterbox::Height() const {
  return kCanvasHeight * scale;
}

}  // namespace engine::sdl
