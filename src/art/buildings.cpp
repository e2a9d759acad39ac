// The buildings collection: the three kinds numbered by their stored values (0 aphid nest,
// 1 trap, 2 sting), the blueprint marker (3, white so that a tint colours it), the delete badge
// (4), the picture of the game's own advert card (5), then what the traps and stings do: a
// sprung trap (6), the cage a trap closes over the enemy it holds (7) and a sting's strike over
// its cell and the eight around it (8, three cells square). Each building sits on a soft shadow
// and has a dark rim, so it reads on the tunnel floor.

#include <cmath>

#include "art/art.h"
#include "art/painter.h"
#include "art/palette.h"

namespace art {

namespace {

constexpr int kSize = 96;
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kShadow{10, 6, 4, 90};

// A mound of leaves with green aphids grazing on it.
Image PaintAphidnest() {
  Painter p(kSize, kSize, kClear);
  p.FillEllipse(48, 84, 38, 7, kShadow);
  const Color rim{36, 70, 24, 255}, leaf{92, 168, 60, 255}, light{150, 214, 100, 255};
  p.FillEllipse(48, 60, 38, 26, rim);
  p.FillEllipse(48, 60, 35, 23, leaf);
  p.FillEllipse(36, 50, 16, 8, light, -20);
  p.FillEllipse(62, 54, 14, 7, light, 25);
  p.Line(20, 66, 76, 56, 2.5f, rim);
  const float aphids[][2] = {{30, 62}, {50, 46}, {66, 64}, {44, 70}};
  for (const auto& a : aphids) {
    p.FillEllipse(a[0], a[1], 7, 5.5f, {30, 60, 20, 255});
    p.FillEllipse(a[0], a[1], 5.5f, 4, {190, 236, 120, 255});
    p.FillCircle(a[0] + 4, a[1] - 1, 1.6f, {20, 30, 10, 255});
  }
  return p.Take();
}

// The trap's pit of dark earth with its shadow, set or sprung.
void PaintTrapPit(Painter& p) {
  p.FillEllipse(48, 80, 40, 8, kShadow);
  p.FillEllipse(48, 66, 36, 16, {44, 28, 16, 255});
  p.FillEllipse(48, 68, 28, 11, {16, 10, 6, 255});
}

// A pit of dark earth ringed by sharpened twigs.
Image PaintTrap() {
  Painter p(kSize, kSize, kClear);
  PaintTrapPit(p);
  for (int i = 0; i < 9; ++i) {
    const float t = static_cast<float>(i) / 8.0f;
    const float x = 16 + 64 * t;
    const float base = 66 + 10 * std::sin(t * 3.14159f);
    p.Line(x, base, x + (t - 0.5f) * 14, base - 36, 6, {60, 36, 16, 255});
    p.Line(x, base, x + (t - 0.5f) * 14, base - 36, 3, {176, 124, 70, 255});
  }
  return p.Take();
}

// A thorn-studded stone that stings whatever steps on it.
Image PaintSting() {
  Painter p(kSize, kSize, kClear);
  p.FillEllipse(48, 84, 34, 7, kShadow);
  p.FillEllipse(48, 64, 30, 20, {60, 56, 64, 255});
  p.FillEllipse(48, 62, 26, 16, {130, 122, 140, 255});
  p.FillEllipse(40, 56, 10, 5, {180, 174, 190, 255});
  const float spikes[][3] = {{24, 56, -30}, {36, 46, -12}, {48, 42, 0}, {60, 46, 12}, {72, 56, 30}};
  for (const auto& s : spikes) {
    const float rad = s[2] * 3.14159f / 180.0f;
    const float tipX = s[0] + 26 * std::sin(rad), tipY = s[1] - 26 * std::cos(rad);
    p.FillTriangle(s[0] - 5, s[1], s[0] + 5, s[1], tipX, tipY, {120, 20, 30, 255});
    p.Line(s[0], s[1], tipX, tipY, 1.5f, {230, 90, 90, 255});
  }
  return p.Take();
}

// The trap once it has caught: its twigs knocked flat across the pit, waiting to be set again.
Image PaintTrapSprung() {
  Painter p(kSize, kSize, kClear);
  PaintTrapPit(p);
  for (int i = 0; i < 7; ++i) {
    const float t = static_cast<float>(i) / 6.0f;
    const float y = 58 + 16 * t;
    const float lean = (t - 0.5f) * 10;
    p.Line(12, y - lean, 84, y + lean, 6, {60, 36, 16, 255});
    p.Line(12, y - lean, 84, y + lean, 3, {150, 104, 58, 255});
  }
  return p.Take();
}

// The cage a trap closes over an enemy: sharpened twigs bent over it into a dome and lashed
// with grass at the top. The bars keep to the sides and meet only over the enemy's head, so
// the enemy shows inside.
Image PaintTrapCage() {
  Painter p(kSize, kSize, kClear);
  const Color dark{52, 30, 12, 255}, wood{196, 140, 78, 255}, grass{120, 170, 60, 255};
  const float bars[][2] = {{6, 40}, {20, 44}, {76, 52}, {90, 56}};
  for (const auto& bar : bars) {
    // Each bar rises from the floor, stays at the side and bends in to the lashing at the top.
    const float x = bar[0], topX = bar[1];
    const float midX = x + (topX - x) * 0.2f;
    p.Line(x, 92, midX, 40, 5, dark);
    p.Line(midX, 40, topX, 10, 5, dark);
    p.Line(x, 92, midX, 40, 2.5f, wood);
    p.Line(midX, 40, topX, 10, 2.5f, wood);
  }
  p.Line(4, 90, 92, 90, 5, dark);
  p.Line(4, 90, 92, 90, 2.5f, wood);
  p.FillEllipse(48, 11, 13, 6, dark);
  p.FillEllipse(48, 11, 11, 4, grass);
  return p.Take();
}

// A sting's strike: thin thorns shoot out from the middle cell into each of the eight around
// it, with a red flash at the heart and a faint ring round the nine cells it reaches; light
// enough that the enemies it strikes show through.
Image PaintStingStrike() {
  constexpr int kStrike = 3 * kSize;
  constexpr float kMid = kStrike / 2.0f;
  Painter p(kStrike, kStrike, kClear);
  p.StrokeRoundRect(6, 6, kStrike - 6, kStrike - 6, 24, 3, {255, 90, 70, 110});
  p.FillCircle(kMid, kMid, 40, {255, 80, 60, 60});
  p.FillCircle(kMid, kMid, 20, {255, 200, 170, 150});
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * 3.14159f / 4;
    const float dx = std::cos(angle), dy = std::sin(angle);
    // Corner cells lie further off: their thorns reach further.
    const float reach = (i % 2 == 0 ? 1.0f : 1.414f) * 96;
    const float baseX = kMid + dx * 28, baseY = kMid + dy * 28;
    const float tipX = kMid + dx * reach, tipY = kMid + dy * reach;
    const float side = 5;
    p.FillTriangle(baseX - dy * side, baseY + dx * side, baseX + dy * side, baseY - dx * side, tipX,
                   tipY, {170, 20, 30, 230});
    p.Line(baseX, baseY, tipX, tipY, 1.5f, {255, 140, 130, 230});
  }
  return p.Take();
}

// A white frame with corner marks; tinted white over an open cell and red over the rest.
Image PaintBlueprint() {
  Painter p(kSize, kSize, kClear);
  p.FillRoundRect(4, 4, 92, 92, 10, {255, 255, 255, 60});
  p.StrokeRoundRect(4, 4, 92, 92, 10, 5, {255, 255, 255, 230});
  const float corners[][4] = {{4, 4, 1, 1}, {92, 4, -1, 1}, {4, 92, 1, -1}, {92, 92, -1, -1}};
  for (const auto& c : corners) {
    p.Line(c[0], c[1], c[0] + 22 * c[2], c[1], 7, {255, 255, 255, 255});
    p.Line(c[0], c[1], c[0], c[1] + 22 * c[3], 7, {255, 255, 255, 255});
  }
  return p.Take();
}

// A red disc with a white cross: the delete badge of a building.
Image PaintDeleteBadge() {
  Painter p(kSize, kSize, kClear);
  p.FillCircle(48, 48, 44, {90, 12, 12, 255});
  p.FillCircle(48, 48, 39, {214, 48, 40, 255});
  p.Line(30, 30, 66, 66, 11, {255, 240, 230, 255});
  p.Line(66, 30, 30, 66, 11, {255, 240, 230, 255});
  return p.Take();
}

// The advert card's picture: the nest under a sunny sky with an aphid nest and an ant.
Image PaintAdvertCard() {
  constexpr int kWidth = 480, kHeight = 300;
  Painter p(kWidth, kHeight, kClear);
  p.VerticalGradient(0, 0, kWidth, 110, {120, 190, 240, 255}, {200, 230, 250, 255});
  p.FillCircle(400, 50, 30, {255, 220, 90, 255});
  p.VerticalGradient(0, 110, kWidth, kHeight, {150, 100, 56, 255}, {70, 44, 24, 255});
  p.Speckle(0, 110, kWidth, kHeight, 260, 2, {40, 24, 12, 140}, 9);
  p.FillRect(0, 104, kWidth, 114, {90, 150, 60, 255});
  p.FillRoundRect(60, 170, 420, 220, 25, {30, 18, 10, 255});
  p.FillRoundRect(200, 114, 240, 190, 18, {30, 18, 10, 255});
  p.FillEllipse(320, 196, 34, 20, {92, 168, 60, 255});
  p.FillEllipse(312, 190, 12, 6, {150, 214, 100, 255});
  // A worker ant: three body parts and legs.
  p.FillEllipse(130, 196, 12, 9, {176, 70, 34, 255});
  p.FillEllipse(150, 198, 9, 8, {176, 70, 34, 255});
  p.FillEllipse(170, 194, 14, 10, {176, 70, 34, 255});
  for (int i = 0; i < 3; ++i) {
    const float x = 140 + 12 * static_cast<float>(i);
    p.Line(x, 200, x - 8, 214, 2.5f, {176, 70, 34, 255});
    p.Line(x, 196, x + 6, 184, 2.5f, {176, 70, 34, 255});
  }
  return p.Take();
}

}  // namespace

engine::SpriteCollection PaintBuildings() {
  std::vector<PaintStep> steps;
  for (Image (*paint)() : {PaintAphidnest, PaintTrap, PaintSting})
    steps.push_back([paint] {
      Image building = paint();
      Halo(building, palette::kHalo);
      return building;
    });
  steps.push_back(PaintBlueprint);
  steps.push_back(PaintDeleteBadge);
  steps.push_back(PaintAdvertCard);
  for (Image (*paint)() : {PaintTrapSprung, PaintTrapCage})
    steps.push_back([paint] {
      Image picture = paint();
      Halo(picture, palette::kHalo);
      return picture;
    });
  steps.push_back(PaintStingStrike);
  return PaintOnDemand(kBuildings, std::move(steps));
}

}  // namespace art
