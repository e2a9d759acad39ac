// The expedition map: the surface seen from above (meadow, a sandy track, pebbles, tufts of
// grass and a pond), the mound of an enemy colony with its dark entrance, and the player's own
// nest entrance.

#include "art/art.h"
#include "art/painter.h"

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

engine::Image PaintEnemyNest() {
  Painter p(120, 100, kClear);
  p.FillEllipse(60, 66, 56, 30, Shade(kEarth, -0.35f));
  p.FillEllipse(60, 60, 52, 28, kEarth);
  p.FillEllipse(60, 52, 36, 18, Shade(kEarth, 0.15f));
  p.Speckle(12, 36, 108, 86, 120, 1.2f, Shade(kEarth, -0.3f), 21);
  p.FillEllipse(60, 50, 12, 8, kHole);
  // Red flags of a hostile colony: two little enemy ants at the rim.
  for (float x : {30.0f, 88.0f}) {
    p.FillEllipse(x, 70, 5, 4, Color{150, 30, 24, 255});
    p.FillEllipse(x + 7, 70, 4, 3, Color{150, 30, 24, 255});
    p.FillCircle(x - 6, 70, 3, Color{120, 20, 16, 255});
  }
  return p.Take();
}

engine::Image PaintHomeNest() {
  Painter p(120, 100, kClear);
  p.FillEllipse(60, 64, 50, 26, Shade(kSand, -0.3f));
  p.FillEllipse(60, 58, 46, 24, kSand);
  p.FillEllipse(60, 52, 14, 9, kHole);
  p.FillTriangle(92, 20, 92, 50, 94, 50, Color{80, 60, 40, 255});
  p.FillTriangle(94, 20, 116, 27, 94, 34, Color{250, 210, 60, 255});
  return p.Take();
}

}  // namespace

engine::SpriteCollection PaintExpeditionMap() {
  engine::SpriteCollection collection;
  collection.name = kMap;
  collection.sprites.push_back(PaintLandscape());
  collection.sprites.push_back(PaintEnemyNest());
  collection.sprites.push_back(PaintHomeNest());
  return collection;
}

}  // namespace art
