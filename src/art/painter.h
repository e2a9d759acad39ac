#pragma once
// A small procedural painter: every sprite of the game is drawn with these.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render.h"

namespace art {

using engine::Color;
using engine::Image;

/// A picture being painted; coordinates in pixels, y down, (0,0) the top-left corner.
class Painter {
 public:
  Painter(int width, int height, Color background = {0, 0, 0, 0});
  Image Take() { return std::move(image_); }
  int width() const { return image_.width; }
  int height() const { return image_.height; }

  /// Blends a colour over one pixel (alpha in the colour).
  void Blend(int x, int y, Color c, float coverage = 1.0f);
  void FillRect(float x0, float y0, float x1, float y1, Color c);
  /// A rectangle with rounded corners of radius r (soft edges).
  void FillRoundRect(float x0, float y0, float x1, float y1, float r, Color c);
  void StrokeRoundRect(float x0, float y0, float x1, float y1, float r, float width, Color c);
  /// An ellipse centred at (cx, cy) with radii rx, ry, rotated by `degrees` (soft edges).
  void FillEllipse(float cx, float cy, float rx, float ry, Color c, float degrees = 0);
  void FillCircle(float cx, float cy, float r, Color c) { FillEllipse(cx, cy, r, r, c); }
  void StrokeCircle(float cx, float cy, float r, float width, Color c);
  /// A line with round caps.
  void Line(float x0, float y0, float x1, float y1, float width, Color c);
  /// A filled triangle.
  void FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Color c);
  /// A vertical gradient over a rectangle.
  void VerticalGradient(float x0, float y0, float x1, float y1, Color top, Color bottom);
  /// Sprinkles specks (grains of soil, dots) with a fixed seed, so the art never changes.
  void Speckle(float x0, float y0, float x1, float y1, int count, float radius, Color c,
               std::uint32_t seed);

 private:
  Image image_;
};

/// Puts a soft rim of colour `c` round everything painted on the picture (two pixels wide,
/// fading outwards), under it: the figures of the nest keep their dark outline on light ground
/// and stand out on the dark tunnels.
void Halo(Image& image, Color c);

/// One step that paints one picture of a collection.
using PaintStep = std::function<Image()>;
/// A collection whose picture i is painted by steps[i] the first time it is used.
engine::SpriteCollection PaintOnDemand(const char* name, std::vector<PaintStep> steps);

/// Mixes two colours: t = 0 gives a, t = 1 gives b.
Color Mix(Color a, Color b, float t);
/// The colour made lighter (amount > 0) or darker (amount < 0), keeping alpha.
Color Shade(Color c, float amount);

}  // namespace art
