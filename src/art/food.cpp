// The food collection, numbered as the game numbers its food pictures: 18 banana, 20 bread,
// 21 snack (a chocolate-chip cookie), 22 strawberry (the apple kind shows it too), and an apple
// at 19. Every piece has a dark rim and a soft shine, as the ants do, so it reads on the dark
// tunnel floor.

#include "art/art.h"
#include "art/painter.h"
#include "art/palette.h"

namespace art {

namespace {

constexpr int kSize = 96;
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kShadow{10, 6, 4, 90};

// A soft shadow under the piece, so it sits on the tunnel floor.
void Ground(Painter& p, float cx, float width) {
  p.FillEllipse(cx, 84, width, 6, kShadow);
}

Image PaintBanana() {
  Painter p(kSize, kSize, kClear);
  Ground(p, 48, 34);
  const Color rim{120, 84, 10, 255}, skin{250, 214, 60, 255}, light{255, 240, 150, 255};
  // A crescent: a row of overlapping discs along an arc, rim first, then the skin.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i <= 20; ++i) {
      const float t = static_cast<float>(i) / 20.0f;  // 0 left tip, 1 right tip
      const float x = 14 + 68 * t;
      const float bow = (t - 0.5f) * (t - 0.5f);
      const float y = 70 - 120 * bow;
      const float r = 6 + 9 * (1 - 4 * bow);
      p.FillCircle(x, y, pass == 0 ? r + 2.5f : r, pass == 0 ? rim : skin);
    }
  // The ridge of light along the inner curve, the green-brown stem and the dark tip.
  for (int i = 3; i <= 17; ++i) {
    const float t = static_cast<float>(i) / 20.0f;
    const float bow = (t - 0.5f) * (t - 0.5f);
    p.FillCircle(14 + 68 * t, 66 - 120 * bow, 2.6f, light);
  }
  p.Line(80, 42, 88, 28, 7, {90, 90, 30, 255});
  p.Line(80, 42, 88, 28, 3.5f, {150, 160, 60, 255});
  p.FillCircle(14, 41, 4, {70, 44, 16, 255});
  return p.Take();
}

Image PaintBread() {
  Painter p(kSize, kSize, kClear);
  Ground(p, 48, 38);
  const Color rim{96, 50, 18, 255}, crust{206, 126, 52, 255}, top{232, 162, 78, 255};
  p.FillRoundRect(8, 34, 88, 84, 18, rim);
  p.FillRoundRect(11, 37, 85, 81, 16, crust);
  // The domed top of the loaf, lighter where the light falls on it.
  p.FillEllipse(48, 44, 38, 20, rim);
  p.FillEllipse(48, 44, 35, 17, top);
  p.FillEllipse(40, 38, 18, 6, {248, 204, 130, 255}, -8);
  // Three scores across the crust, showing the pale crumb.
  for (float x : {30.0f, 48.0f, 66.0f}) {
    p.Line(x - 6, 50, x + 6, 34, 6, Shade(crust, -0.35f));
    p.Line(x - 5, 48, x + 5, 35, 2.5f, {250, 226, 176, 255});
  }
  p.Speckle(14, 60, 82, 78, 18, 0.9f, Shade(crust, -0.25f), 203);
  return p.Take();
}

// Cuts a round bite out of a painted piece (clears the pixels inside the circle).
void Bite(Image& image, float cx, float cy, float r) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      if (dx * dx + dy * dy < r * r)
        image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                    static_cast<std::size_t>(x)) *
                       4 +
                   3] = 0;
    }
}

Image PaintSnack() {
  Painter p(kSize, kSize, kClear);
  Ground(p, 48, 34);
  const Color rim{100, 58, 22, 255}, dough{214, 156, 84, 255}, chip{66, 36, 20, 255};
  p.FillCircle(48, 50, 36, rim);
  p.FillCircle(48, 50, 33, dough);
  p.FillEllipse(38, 38, 18, 10, Shade(dough, 0.22f), -25);
  // The chocolate chips; a bite is taken out of the edge at the end.
  const float chips[][2] = {{34, 54}, {52, 38}, {60, 62}, {42, 70}, {66, 46}, {28, 40}, {50, 54}};
  for (const auto& c : chips) {
    p.FillEllipse(c[0], c[1], 5, 4, chip, 20);
    p.FillCircle(c[0] - 1.5f, c[1] - 1.5f, 1.4f, {130, 84, 50, 255});
  }
  p.Speckle(20, 24, 76, 78, 24, 0.8f, Shade(dough, -0.2f), 211);
  Image image = p.Take();
  Bite(image, 82, 30, 12);
  return image;
}

Image PaintStrawberry() {
  Painter p(kSize, kSize, kClear);
  Ground(p, 48, 28);
  const Color rim{110, 10, 20, 255}, red{226, 40, 48, 255}, light{255, 120, 120, 255};
  // A rounded heart pointing down: two upper lobes and a point.
  p.FillTriangle(14, 42, 82, 42, 48, 88, rim);
  p.FillCircle(32, 42, 20, rim);
  p.FillCircle(64, 42, 20, rim);
  p.FillTriangle(18, 44, 78, 44, 48, 84, red);
  p.FillCircle(32, 42, 17, red);
  p.FillCircle(64, 42, 17, red);
  p.FillEllipse(34, 40, 9, 6, light, -30);
  // Seeds in rows.
  const float seeds[][2] = {{28, 52}, {44, 48}, {60, 52}, {72, 44}, {36, 64}, {52, 62},
                            {66, 58}, {44, 76}, {56, 72}, {24, 40}, {52, 36}};
  for (const auto& s : seeds) p.FillEllipse(s[0], s[1], 1.6f, 2.4f, {255, 230, 120, 255});
  // The green crown of leaves and the stalk.
  const Color leaf{40, 130, 40, 255}, leafLight{90, 190, 70, 255};
  for (float a : {-60.0f, -25.0f, 25.0f, 60.0f}) p.FillEllipse(48, 26, 16, 6, leaf, a);
  p.FillEllipse(48, 24, 12, 5, leafLight);
  p.Line(48, 22, 52, 8, 4, {60, 110, 30, 255});
  return p.Take();
}

Image PaintApple() {
  Painter p(kSize, kSize, kClear);
  Ground(p, 48, 32);
  const Color rim{100, 14, 12, 255}, red{200, 34, 30, 255}, light{255, 130, 110, 255};
  p.FillCircle(36, 52, 26, rim);
  p.FillCircle(60, 52, 26, rim);
  p.FillCircle(36, 52, 23, red);
  p.FillCircle(60, 52, 23, red);
  p.FillEllipse(34, 42, 8, 12, light, 20);
  p.FillEllipse(48, 30, 8, 4, Shade(red, -0.3f));
  p.Line(48, 30, 52, 12, 4, {90, 56, 24, 255});
  p.FillEllipse(62, 16, 11, 5, {60, 150, 50, 255}, -20);
  p.Line(54, 18, 70, 14, 1.2f, {30, 90, 30, 255});
  return p.Take();
}

}  // namespace

engine::SpriteCollection PaintFoodItems() {
  // Pictures 0 to 17 are not the nest's: empty places keep the game's numbering.
  std::vector<PaintStep> steps(18, [] { return Painter(4, 4, kClear).Take(); });
  // 18 banana, 19 apple, 20 bread, 21 snack, 22 strawberry.
  for (Image (*paint)() : {PaintBanana, PaintApple, PaintBread, PaintSnack, PaintStrawberry})
    steps.push_back([paint] {
      Image food = paint();
      Halo(food, palette::kHalo);
      return food;
    });
  return PaintOnDemand(kFood, std::move(steps));
}

}  // namespace art
