#pragma once
// Where the portrait canvas lands in an output of some pixel size: one uniform scale that fits
// it whole, centred, with black bars on the other axis.

namespace engine::sdl {

struct Point {
  float x = 0, y = 0;
};

struct Letterbox {
  float scale = 1;
  float offsetX = 0;
  float offsetY = 0;

  /// The letterbox that fits the canvas into an output of this many pixels.
  static Letterbox Fit(int pixelWidth, int pixelHeight);
  /// Canvas units (origin centre, y up) to output pixels (origin top left, y down).
  Point ToPixels(float x, float y) const;
  /// Output pixels back to canvas units.
  Point ToCanvas(float px, float py) const;
  /// Pixel width and height of the canvas area.
  float Width() const;
  float Height() const;
};

}  // namespace engine::sdl
