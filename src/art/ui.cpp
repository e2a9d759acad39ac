#include <cmath>
#include <numbers>

#include "art/art.h"
#include "art/painter.h"

namespace art {
namespace {

// The interface's colours: dark roots, warm clay, parchment and young leaves.
constexpr Color kInk{58, 36, 22, 255};
constexpr Color kBark{92, 60, 36, 255};
constexpr Color kParchment{243, 226, 190, 255};
constexpr Color kParchmentDeep{226, 200, 152, 255};
constexpr Color kCream{255, 244, 220, 255};
constexpr Color kLeafLight{134, 184, 88, 255};
constexpr Color kLeafDark{78, 128, 52, 255};
constexpr Color kLeafEdge{40, 76, 32, 255};
constexpr Color kClayLight{218, 130, 82, 255};
constexpr Color kClayDark{168, 84, 50, 255};
constexpr Color kClayEdge{104, 48, 28, 255};
constexpr Color kWoodLight{184, 136, 88, 255};
constexpr Color kWoodDark{138, 94, 58, 255};
constexpr Color kGoldLight{252, 214, 104, 255};
constexpr Color kGoldDark{214, 158, 52, 255};
constexpr Color kGoldEdge{122, 84, 22, 255};
constexpr Color kClear{0, 0, 0, 0};

constexpr float kPi = std::numbers::pi_v<float>;

// A raised button: dark rim, a gradient face, a soft shine on top and a shadow lip below.
Image PaintButton(Color edge, Color top, Color bottom) {
  Painter p(96, 96, kClear);
  p.FillRoundRect(0, 2, 96, 96, 24, Color{0, 0, 0, 70});
  p.FillRoundRect(0, 0, 96, 92, 24, edge);
  p.FillRoundRect(4, 4, 92, 86, 20, bottom);
  p.VerticalGradient(10, 6, 86, 60, top, Mix(top, bottom, 0.5f));
  p.FillRoundRect(4, 4, 92, 60, 20, Color{top.r, top.g, top.b, 150});
  p.FillRoundRect(12, 8, 84, 26, 9, Color{255, 255, 255, 46});
  p.Line(14, 80, 82, 80, 3, Color{0, 0, 0, 36});
  return p.Take();
}

Image PaintPanel() {
  Painter p(96, 96, kClear);
  p.FillRoundRect(0, 3, 96, 96, 24, Color{0, 0, 0, 80});
  p.FillRoundRect(0, 0, 96, 93, 24, kBark);
  p.FillRoundRect(5, 5, 91, 88, 19, kParchmentDeep);
  p.FillRoundRect(8, 8, 88, 85, 16, kParchment);
  p.StrokeRoundRect(12, 12, 84, 81, 12, 1.5f, Color{170, 124, 76, 90});
  return p.Take();
}

Image PaintPopup() {
  Painter p(96, 96, kClear);
  p.FillRoundRect(0, 3, 96, 96, 24, Color{0, 0, 0, 110});
  p.FillRoundRect(0, 0, 96, 93, 24, Color{40, 24, 14, 255});
  p.FillRoundRect(4, 4, 92, 89, 20, Color{104, 68, 42, 255});
  p.VerticalGradient(10, 8, 86, 86, Color{120, 80, 50, 255}, Color{84, 54, 34, 255});
  p.FillRoundRect(4, 4, 92, 89, 20, Color{96, 62, 38, 120});
  p.StrokeRoundRect(9, 9, 87, 84, 15, 2, kGoldDark);
  return p.Take();
}

Image PaintBar() {
  Painter p(96, 96, kClear);
  p.FillRoundRect(0, 0, 96, 96, 22, Color{40, 26, 16, 225});
  p.StrokeRoundRect(3, 3, 93, 93, 19, 2, Color{150, 108, 66, 200});
  return p.Take();
}

Image PaintHighlight() {
  Painter p(96, 96, kClear);
  for (int i = 0; i < 6; ++i) {
    const float inset = static_cast<float>(i) * 2;
    p.StrokeRoundRect(inset, inset, 96 - inset, 96 - inset, 26 - inset, 2.5f,
                      Color{255, 220, 120, static_cast<std::uint8_t>(60 + i * 30)});
  }
  return p.Take();
}

// Icons are cream shapes with a dark outline, so they read on every button colour.
Image PaintGear() {
  Painter p(96, 96, kClear);
  const float cx = 48, cy = 48;
  for (int pass = 0; pass < 2; ++pass) {
    const Color c = pass == 0 ? kInk : kCream;
    const float grow = pass == 0 ? 3.5f : 0;
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * kPi / 4;
      p.Line(cx + std::cos(a) * 18, cy + std::sin(a) * 18, cx + std::cos(a) * 33,
             cy + std::sin(a) * 33, 13 + grow * 2, c);
    }
    p.FillCircle(cx, cy, 26 + grow, c);
  }
  p.FillCircle(cx, cy, 11, kInk);
  p.FillCircle(cx, cy, 7, kBark);
  return p.Take();
}

Image PaintBack() {
  Painter p(96, 96, kClear);
  for (int pass = 0; pass < 2; ++pass) {
    const Color c = pass == 0 ? kInk : kCream;
    const float w = pass == 0 ? 22 : 14;
    p.Line(22, 48, 46, 24, w, c);
    p.Line(22, 48, 46, 72, w, c);
    p.Line(24, 48, 76, 48, w, c);
  }
  return p.Take();
}

Image PaintExit() {
  Painter p(96, 96, kClear);
  p.FillRoundRect(16, 12, 60, 86, 6, kInk);
  p.FillRoundRect(21, 17, 55, 81, 4, kWoodLight);
  p.FillCircle(48, 50, 3.5f, kInk);
  for (int pass = 0; pass < 2; ++pass) {
    const Color c = pass == 0 ? kInk : kCream;
    const float w = pass == 0 ? 16 : 9;
    p.Line(52, 48, 84, 48, w, c);
    p.Line(84, 48, 72, 36, w, c);
    p.Line(84, 48, 72, 60, w, c);
  }
  return p.Take();
}

Image PaintFood() {
  Painter p(96, 96, kClear);
  p.FillCircle(48, 56, 31, kInk);
  p.FillCircle(48, 56, 27, Color{204, 58, 44, 255});
  p.FillEllipse(38, 46, 9, 6, Color{255, 150, 130, 200}, -30);
  p.Line(48, 30, 52, 14, 7, kInk);
  p.Line(48, 30, 52, 14, 3, Color{110, 70, 36, 255});
  p.FillEllipse(64, 20, 14, 7, kInk, -25);
  p.FillEllipse(64, 20, 11, 4.5f, kLeafLight, -25);
  return p.Take();
}

Image PaintSoil() {
  Painter p(96, 96, kClear);
  p.FillEllipse(48, 66, 42, 26, kInk);
  p.FillEllipse(48, 66, 38, 22, Color{146, 98, 58, 255});
  p.FillRect(4, 66, 92, 92, kClear);
  p.FillRoundRect(6, 64, 90, 72, 4, kInk);
  p.Speckle(20, 50, 76, 66, 26, 1.6f, Color{92, 60, 34, 255}, 7);
  p.Speckle(20, 48, 76, 64, 14, 1.2f, Color{200, 150, 100, 255}, 9);
  return p.Take();
}

void Star(Painter& p, float cx, float cy, float outer, float inner, Color c) {
  for (int i = 0; i < 5; ++i) {
    const float a0 = -kPi / 2 + static_cast<float>(i) * 2 * kPi / 5;
    const float a1 = a0 + kPi / 5, am = a0 - kPi / 5;
    p.FillTriangle(cx, cy, cx + std::cos(a0) * outer, cy + std::sin(a0) * outer,
                   cx + std::cos(a1) * inner, cy + std::sin(a1) * inner, c);
    p.FillTriangle(cx, cy, cx + std::cos(am) * inner, cy + std::sin(am) * inner,
                   cx + std::cos(a0) * outer, cy + std::sin(a0) * outer, c);
  }
}

Image PaintStar() {
  Painter p(96, 96, kClear);
  Star(p, 48, 51, 44, 20, kInk);
  Star(p, 48, 51, 37, 16, kGoldLight);
  Star(p, 48, 51, 18, 8, Color{255, 240, 180, 255});
  return p.Take();
}

Image PaintPlay() {
  Painter p(96, 96, kClear);
  p.FillTriangle(26, 14, 26, 82, 82, 48, kInk);
  p.FillTriangle(32, 24, 32, 72, 72, 48, kCream);
  return p.Take();
}

Image PaintPause() {
  Painter p(96, 96, kClear);
  p.FillRoundRect(20, 14, 44, 82, 5, kInk);
  p.FillRoundRect(52, 14, 76, 82, 5, kInk);
  p.FillRoundRect(25, 19, 39, 77, 3, kCream);
  p.FillRoundRect(57, 19, 71, 77, 3, kCream);
  return p.Take();
}

// The queen seen from above: gaster, waist, thorax, head, six legs and bent antennae.
Image PaintEmblem() {
  Painter p(256, 256, kClear);
  const Color body{112, 44, 26, 255}, shine{186, 96, 60, 255}, edge{46, 20, 12, 255};
  auto leg = [&](float x0, float y0, float x1, float y1, float x2, float y2) {
    p.Line(x0, y0, x1, y1, 9, edge);
    p.Line(x1, y1, x2, y2, 7, edge);
    p.Line(256 - x0, y0, 256 - x1, y1, 9, edge);
    p.Line(256 - x1, y1, 256 - x2, y2, 7, edge);
  };
  leg(118, 112, 78, 84, 54, 40);
  leg(118, 124, 70, 126, 34, 118);
  leg(120, 136, 80, 172, 60, 214);
  p.Line(120, 58, 96, 30, 6, edge);
  p.Line(96, 30, 74, 24, 5, edge);
  p.Line(136, 58, 160, 30, 6, edge);
  p.Line(160, 30, 182, 24, 5, edge);
  p.FillEllipse(128, 186, 40, 52, edge);
  p.FillEllipse(128, 186, 36, 48, body);
  p.FillEllipse(116, 172, 12, 22, shine, 12);
  p.Line(128, 142, 128, 128, 14, edge);
  p.FillEllipse(128, 120, 22, 28, edge);
  p.FillEllipse(128, 120, 18, 24, body);
  p.FillEllipse(121, 112, 6, 10, shine);
  p.FillEllipse(128, 74, 26, 24, edge);
  p.FillEllipse(128, 74, 22, 20, body);
  p.FillEllipse(118, 66, 7, 6, shine);
  p.FillCircle(114, 72, 4.5f, Color{250, 220, 160, 255});
  p.FillCircle(142, 72, 4.5f, Color{250, 220, 160, 255});
  // The queen's little crown.
  p.FillTriangle(112, 54, 118, 36, 124, 54, kGoldDark);
  p.FillTriangle(122, 54, 128, 30, 134, 54, kGoldLight);
  p.FillTriangle(132, 54, 138, 36, 144, 54, kGoldDark);
  p.FillRoundRect(110, 50, 146, 58, 3, kGoldEdge);
  return p.Take();
}

// The title's cross-section of earth: dusk sky, grass, soil darkening with depth, and the
// tunnels and chambers of a colony.
Image PaintTitleBackground() {
  Painter p(360, 640, Color{120, 80, 50, 255});
  p.VerticalGradient(0, 0, 360, 160, Color{246, 186, 124, 255}, Color{255, 230, 178, 255});
  p.FillCircle(284, 104, 30, Color{255, 246, 214, 200});
  p.FillEllipse(70, 168, 120, 34, Color{170, 176, 98, 255});
  p.FillEllipse(300, 172, 110, 28, Color{150, 164, 86, 255});
  p.VerticalGradient(0, 160, 360, 640, Color{150, 100, 60, 255}, Color{62, 38, 24, 255});
  p.VerticalGradient(0, 150, 360, 172, Color{106, 150, 62, 255}, Color{78, 118, 46, 255});
  for (int i = 0; i < 72; ++i) {
    const float x = static_cast<float>(i) * 5.1f;
    const float h = 6 + static_cast<float>((i * 37) % 11);
    p.FillTriangle(x, 152, x + 5, 152, x + 2.5f, 152 - h, Color{96, 146, 58, 255});
  }
  p.Speckle(0, 176, 360, 640, 900, 0.9f, Color{190, 140, 90, 70}, 3);
  p.Speckle(0, 176, 360, 640, 700, 1.1f, Color{40, 24, 14, 70}, 5);
  for (int i = 0; i < 9; ++i) {
    const float x = 20 + static_cast<float>((i * 97) % 330);
    const float y = 230 + static_cast<float>((i * 151) % 380);
    p.FillEllipse(x, y, 9 + static_cast<float>(i % 3) * 3, 6, Color{124, 110, 96, 200},
                  static_cast<float>(i * 23));
  }
  // Roots hang from the grass.
  p.Line(60, 172, 52, 214, 2.5f, Color{70, 46, 28, 200});
  p.Line(52, 214, 58, 246, 1.5f, Color{70, 46, 28, 200});
  p.Line(250, 172, 262, 222, 2.5f, Color{70, 46, 28, 200});
  // Tunnels and chambers: a dark rim around a floor a little lighter, as if lit from above.
  const Color rim{60, 38, 23, 255}, floor{96, 64, 40, 255};
  const float tunnels[][4] = {{180, 166, 172, 250}, {172, 250, 120, 330}, {172, 250, 262, 322},
                              {120, 330, 92, 470},  {262, 322, 286, 470}, {92, 470, 180, 560},
                              {286, 470, 180, 560}};
  for (const auto& t : tunnels) p.Line(t[0], t[1], t[2], t[3], 11, rim);
  for (const auto& t : tunnels) p.Line(t[0], t[1], t[2], t[3], 6, floor);
  auto chamber = [&](float x, float y, float rx, float ry) {
    p.FillEllipse(x, y, rx + 3, ry + 3, rim);
    p.FillEllipse(x, y + 1.5f, rx, ry - 1, floor);
    p.FillEllipse(x, y + ry * 0.55f, rx * 0.8f, ry * 0.3f, Color{118, 82, 52, 255});
  };
  chamber(172, 256, 34, 15);
  chamber(112, 334, 30, 14);
  chamber(266, 326, 30, 14);
  chamber(86, 470, 36, 16);
  chamber(290, 470, 34, 15);
  chamber(180, 564, 52, 20);
  // Eggs in the deepest chamber.
  for (int i = 0; i < 5; ++i)
    p.FillEllipse(156 + static_cast<float>(i) * 12, 570, 4.5f, 6, Color{246, 236, 214, 255});
  return p.Take();
}

}  // namespace

engine::SpriteCollection PaintUi() {
  engine::SpriteCollection collection;
  collection.name = kUi;
  collection.sprites.resize(ui_sprite::kCount);
  auto& s = collection.sprites;
  s[ui_sprite::kPanel] = PaintPanel();
  s[ui_sprite::kPopup] = PaintPopup();
  s[ui_sprite::kButton] = PaintButton(kLeafEdge, kLeafLight, kLeafDark);
  s[ui_sprite::kButtonQuiet] = PaintButton(kClayEdge, kClayLight, kClayDark);
  s[ui_sprite::kButtonPlain] = PaintButton(kBark, kWoodLight, kWoodDark);
  s[ui_sprite::kIconGear] = PaintGear();
  s[ui_sprite::kIconBack] = PaintBack();
  s[ui_sprite::kIconExit] = PaintExit();
  s[ui_sprite::kIconFood] = PaintFood();
  s[ui_sprite::kIconSoil] = PaintSoil();
  s[ui_sprite::kIconStar] = PaintStar();
  s[ui_sprite::kButtonMarked] = PaintButton(kGoldEdge, kGoldLight, kGoldDark);
  s[ui_sprite::kTitleBackground] = PaintTitleBackground();
  s[ui_sprite::kTitleEmblem] = PaintEmblem();
  s[ui_sprite::kHighlight] = PaintHighlight();
  s[ui_sprite::kIconPlay] = PaintPlay();
  s[ui_sprite::kIconPause] = PaintPause();
  s[ui_sprite::kBar] = PaintBar();
  return collection;
}

}  // namespace art
