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

// A pale stone with a thick dark rim on a mound of earth, its foot at the picture's bottom edge
// (the grave stands on its cell's floor): the stone reads on the night sky and dark soil, the
// rim and the mound on the day sky and pale tunnels.
Image PaintGrave() {
  Painter p(96, 96, kClear);
  p.FillEllipse(48, 86, 42, 10, kEdge);
  p.FillEllipse(48, 85, 37, 6, Color{112, 74, 44, 255});
  p.FillRoundRect(18, 6, 78, 88, 28, kEdge);
  p.FillRoundRect(26, 14, 70, 84, 21, Color{226, 222, 212, 255});
  p.FillRoundRect(43, 24, 53, 66, 2, kEdge);
  p.FillRoundRect(33, 34, 63, 43, 2, kEdge);
  return p.Take();
}

// Gold with a dark rim, so it reads on the sky, the soil and the wooden buttons alike; the
// middle stays clear over what it points at.
Image PaintGoalRing() {
  Painter p(128, 128, kClear);
  p.StrokeCircle(64, 64, 56, 14, kEdge);
  p.StrokeCircle(64, 64, 56, 9, Color{255, 206, 72, 255});
  p.StrokeCircle(64, 64, 56, 3, Color{255, 242, 180, 255});
  return p.Take();
}

Image PaintGoalTick() {
  Painter p(64, 64, kClear);
  p.FillCircle(32, 32, 30, kEdge);
  p.FillCircle(32, 32, 26, Color{92, 156, 58, 255});
  p.Line(18, 33, 28, 43, 7, kWhite);
  p.Line(28, 43, 46, 22, 7, kWhite);
  return p.Take();
}

Image PaintGoalOpen() {
  Painter p(64, 64, kClear);
  p.StrokeCircle(32, 32, 26, 5, Color{120, 84, 52, 255});
  return p.Take();
}

// A cream board with a dark outline, as the other icons; its lines ticked in green.
Image PaintGoalsIcon() {
  constexpr Color kInk{40, 24, 14, 255};
  constexpr Color kBoard{255, 244, 220, 255};
  Painter p(96, 96, kClear);
  p.FillRoundRect(16, 12, 80, 90, 8, kInk);
  p.FillRoundRect(21, 17, 75, 85, 5, kBoard);
  p.FillRoundRect(36, 6, 60, 20, 4, kInk);
  for (int i = 0; i < 3; ++i) {
    const float y = 36 + static_cast<float>(i) * 16;
    p.Line(28, y, 33, y + 5, 4, Color{70, 140, 50, 255});
    p.Line(33, y + 5, 40, y - 4, 4, Color{70, 140, 50, 255});
    p.Line(46, y, 68, y, 4, kInk);
  }
  return p.Take();
}

}  // namespace

void PaintNestEventSprites(std::vector<PaintStep>& steps) {
  if (steps.size() < static_cast<std::size_t>(kNestCount)) steps.resize(kNestCount);
  steps[kEdgeArrow] = PaintEdgeArrow;
  steps[kDropArrow] = PaintDropArrow;
  steps[kSparkle] = PaintSparkle;
  steps[kGrave] = PaintGrave;
  steps[kGoalRing] = PaintGoalRing;
  steps[kGoalTick] = PaintGoalTick;
  steps[kGoalOpen] = PaintGoalOpen;
  steps[kIconGoals] = PaintGoalsIcon;
}

}  // namespace art::ui_sprite
