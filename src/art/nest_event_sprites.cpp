/*
 * Paints four nest marks on clear 96 x 96 canvases and puts their painters, not finished pictures,
 * into a step list that the caller owns. Each picture is painted when its step is called.
 */
#include <cmath>
#include <numbers>

#include "art/painter.h"
#include "art/palette.h"
#include "art/ui_nest_sprites.h"

namespace art::ui_sprite {

namespace {

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kEdge{40, 22, 12, 255};

// Pointing right, with a dark rim so it reads over tunnels and soil alike.
Image PaintEdgeArrow() {
  Painter p(96, 96, kClear);
  p.FillTriangle(10, 14, 90, 48, 10, 82, kEdge);
  p.FillTriangle(20, 26, 76, 48, 20, 70, kWhite);
  p.FillTriangle(30, 40, 54, 48, 30, 56, Color{0, 0, 0, 40});
  return p.Take();
}

Image PaintDropArrow() {
  Painter p(96, 96, kClear);
  p.FillRoundRect(30, 4, 66, 52, 6, kEdge);
  p.FillTriangle(6, 44, 90, 44, 48, 92, kEdge);
  // The white shaft runs down to 54, past the white head's top at 50, so no dark bar is left
  // between the two.
  p.FillRoundRect(38, 10, 58, 54, 4, kWhite);
  p.FillTriangle(18, 50, 78, 50, 48, 82, kWhite);
  return p.Take();
}

Image PaintSparkle() {
  Painter p(96, 96, kClear);
  // Eight rays 45 degrees apart, long and short in turn. They are see-through and pile up at the
  // centre, which the solid disc drawn last evens out.
  for (int ray = 0; ray < 8; ++ray) {
    const float a = static_cast<float>(ray) * std::numbers::pi_v<float> / 4;
    const float length = ray % 2 == 0 ? 44 : 30;
    p.Line(48, 48, 48 + std::cos(a) * length, 48 + std::sin(a) * length, ray % 2 == 0 ? 7 : 5,
           Color{255, 255, 255, 200});
  }
  p.FillCircle(48, 48, 20, Color{255, 255, 255, 150});
  p.FillCircle(48, 48, 12, kWhite);
  return p.Take();
}

Image PaintGrave() {
  Painter p(96, 96, kClear);
  p.FillEllipse(48, 84, 34, 8, Color{0, 0, 0, 70});
  p.FillRoundRect(22, 16, 74, 86, 24, kEdge);
  p.FillRoundRect(28, 22, 68, 82, 19, Color{214, 210, 200, 255});
  p.FillRoundRect(45, 32, 51, 68, 2, kEdge);
  p.FillRoundRect(36, 42, 60, 48, 2, kEdge);
  return p.Take();
}

}  // namespace

void PaintNestEventSprites(std::vector<PaintStep>& steps) {
  // Only ever grows the list, so steps already in it stay; the writes below are unchecked and need
  // the room.
  if (steps.size() < static_cast<std::size_t>(kNestCount)) steps.resize(kNestCount);
  steps[kEdgeArrow] = PaintEdgeArrow;
  steps[kDropArrow] = PaintDropArrow;
  steps[kSparkle] = PaintSparkle;
  steps[kGrave] = PaintGrave;
}

}  // namespace art::ui_sprite
