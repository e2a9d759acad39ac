// The expedition map: the surface seen from above (meadow, a sandy track, pebbles, tufts of
// grass and a pond), the mound of an enemy colony with its dark entrance, and the player's own
// nest entrance.

#include "art/art.h"
#include "art/painter.h"
#include "art/palette.h"

namespace art {

namespace {

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kMeadow{104, 150, 66, 255};
constexpr Color kMeadowDark{78, 122, 50, 255};
constexpr Color kSand{206, 176, 120, 255};
constexpr Color kPebble{150, 140, 128, 255};
constexpr Color kWater{74, 128, 170, 255};
constexpr Color kEarth{140, 92, 52, 255};
constexpr Color kHole{36, 22, 14, 255};

engine::Image PaintLandscape() {
  // Painted at half the canvas size; the scene draws it stretched over the map area.
  Painter p(350, 360, kMeadow);
  p.VerticalGradient(0, 0, 350, 360, Shade(kMeadow, 0.08f), Shade(kMeadow, -0.08f));
  p.Speckle(0, 0, 350, 360, 900, 1.2f, kMeadowDark, 11);
  p.Speckle(0, 0, 350, 360, 300, 1.0f, Shade(kMeadow, 0.25f), 12);
  // A winding track from the bottom (the nest) into the meadow.
  const float track[][2] = {{175, 360}, {160, 300}, {190, 240}, {150, 180},
                            {200, 120}, {170, 60},  {210, 0}};
  for (int i = 0; i + 1 < 7; ++i)
    p.Line(track[i][0], track[i][1], track[i + 1][0], track[i + 1][1], 18, kSand);
  p.FillEllipse(70, 90, 44, 26, Shade(kWater, -0.2f));
  p.FillEllipse(70, 88, 40, 22, kWater);
  p.FillEllipse(58, 82, 12, 5, Shade(kWater, 0.3f));
  const float pebbles[][3] = {{280, 70, 6},  {300, 210, 5}, {40, 250, 7}, {120, 320, 4},
                              {250, 300, 6}, {320, 130, 4}, {100, 170, 5}};
  for (const auto& s : pebbles) {
    p.FillEllipse(s[0] + 1, s[1] + 1, s[2], s[2] * 0.7f, Shade(kPebble, -0.4f));
    p.FillEllipse(s[0], s[1], s[2], s[2] * 0.7f, kPebble);
  }
  const float tufts[][2] = {{30, 30}, {240, 40}, {320, 330}, {20, 330}, {260, 170}, {110, 240}};
  for (const auto& t : tufts)
    for (int blade = -2; blade <= 2; ++blade)
      p.Line(t[0], t[1], t[0] + blade * 4.0f, t[1] - 14, 2, Shade(kMeadowDark, -0.2f));
  return p.Take();
}

// A mound of an enemy colony: a dome of earth with its dark entrance on top and a red pennant,
// the home nest's shape in hostile colours, so it reads as a colony even at icon size.
engine::Image PaintEnemyNest() {
  Painter p(120, 100, kClear);
  const Color ink = palette::kInk;
  p.FillEllipse(58, 86, 50, 9, Color{0, 0, 0, 60});
  p.FillEllipse(56, 64, 50, 30, ink);
  p.FillEllipse(56, 64, 46, 26, kEarth);
  p.FillEllipse(46, 54, 26, 12, Shade(kEarth, 0.18f), -10);
  p.FillEllipse(64, 80, 34, 7, Shade(kEarth, -0.18f));
  p.Speckle(16, 44, 96, 84, 60, 1.3f, Shade(kEarth, -0.3f), 21);
  p.FillEllipse(56, 46, 14, 8, ink);
  p.FillEllipse(56, 47, 11, 5.5f, kHole);
  // The pennant of a hostile colony, then two of its red ants at the foot.
  p.Line(96, 62, 96, 12, 6, ink);
  p.Line(96, 62, 96, 12, 3, Color{110, 76, 44, 255});
  p.FillTriangle(96, 8, 118, 19, 96, 30, ink);
  p.FillTriangle(98, 12, 113, 19, 98, 26, Color{214, 40, 36, 255});
  for (float x : {22.0f, 74.0f}) {
    p.FillEllipse(x + 8, 84, 5.5f, 4.5f, ink);
    p.FillEllipse(x, 84, 4.5f, 3.5f, ink);
    p.FillEllipse(x + 8, 84, 4, 3, Color{190, 40, 30, 255});
    p.FillEllipse(x, 84, 3, 2.2f, Color{190, 40, 30, 255});
  }
  return p.Take();
}

// The player's own nest: the same dome in light sand with a yellow pennant.
engine::Image PaintHomeNest() {
  Painter p(120, 100, kClear);
  const Color ink = palette::kInk;
  p.FillEllipse(58, 86, 50, 9, Color{0, 0, 0, 60});
  p.FillEllipse(56, 64, 50, 30, ink);
  p.FillEllipse(56, 64, 46, 26, kSand);
  p.FillEllipse(46, 54, 26, 12, Shade(kSand, 0.2f), -10);
  p.FillEllipse(64, 80, 34, 7, Shade(kSand, -0.15f));
  p.Speckle(16, 44, 96, 84, 40, 1.2f, Shade(kSand, -0.25f), 22);
  p.FillEllipse(56, 46, 14, 8, ink);
  p.FillEllipse(56, 47, 11, 5.5f, kHole);
  p.Line(96, 62, 96, 12, 6, ink);
  p.Line(96, 62, 96, 12, 3, Color{110, 76, 44, 255});
  p.FillTriangle(96, 8, 118, 19, 96, 30, ink);
  p.FillTriangle(98, 12, 113, 19, 98, 26, Color{250, 210, 60, 255});
  return p.Take();
}

}  // namespace

engine::SpriteCollection PaintExpeditionMap() {
  return PaintOnDemand(kMap, {PaintLandscape, PaintEnemyNest, PaintHomeNest});
}

}  // namespace art
