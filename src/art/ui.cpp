/*
 * Paints the interface's buttons, panels, icons and title art in code and gathers them into one
 * sprite collection. Each painting function starts its own Painter, lays shapes over one another
 * from back to front and returns the finished picture, so the order of calls decides what covers
 * what. Outlines come from a dark silhouette laid down first, with a slightly smaller, lighter
 * shape over it. PaintUi files the functions by sprite number and passes them to PaintOnDemand, so
 * a picture is painted when it is first used.
 */
#include <cmath>
#include <numbers>

#include "art/art.h"
#include "art/glyphs.h"
#include "art/painter.h"
#include "art/palette.h"
#include "art/ui_nest_sprites.h"

namespace art {
namespace {

// The interface's colours: dark roots, warm clay, parchment and young leaves.
constexpr Color kInk = palette::kInk;
constexpr Color kBark{92, 60, 36, 255};
constexpr Color kParchment{243, 226, 190, 255};
constexpr Color kParchmentDeep{226, 200, 152, 255};
constexpr Color kCream = palette::kCream;
// The leaf, clay and gold colours come in sets of light, dark and edge, which PaintButton takes as
// its top, bottom and rim.
constexpr Color kLeafLight{134, 184, 88, 255};
constexpr Color kLeafDark{78, 128, 52, 255};
constexpr Color kLeafEdge{40, 76, 32, 255};
constexpr Color kClayLight{218, 130, 82, 255};
constexpr Color kClayDark{168, 84, 50, 255};
constexpr Color kClayEdge{104, 48, 28, 255};
constexpr Color kWoodLight = palette::kWoodLight;
constexpr Color kWoodDark = palette::kWoodDark;
constexpr Color kGoldLight{252, 214, 104, 255};
constexpr Color kGoldDark{214, 158, 52, 255};
constexpr Color kGoldEdge{122, 84, 22, 255};
// Fully transparent, the starting ground of every sprite here but the title background, so
// whatever lies behind shows round the shapes.
constexpr Color kClear{0, 0, 0, 0};

constexpr float kPi = std::numbers::pi_v<float>;

// A raised button: dark rim, a gradient face, a soft shine on top and a shadow lip below.
Image PaintButton(Color edge, Color top, Color bottom) {
  Painter p(96, 96, kClear);
  // The shadow reaches y = 96 and the rim stops at 92, so a 4 pixel lip of shadow shows below the
  // button.
  p.FillRoundRect(0, 2, 96, 96, 24, Color{0, 0, 0, 70});
  p.FillRoundRect(0, 0, 96, 92, 24, edge);
  // The face is inset 4 pixels at the sides and top but 6 at the bottom (92 - 86), which makes the
  // lower rim heavier and the button look raised.
  p.FillRoundRect(4, 4, 92, 86, 20, bottom);
  p.VerticalGradient(10, 6, 86, 60, top, Mix(top, bottom, 0.5f));
  // The gradient above is a plain rectangle; this half-transparent rounded layer in the top colour
  // blends its hard sides into the face.
  p.FillRoundRect(4, 4, 92, 60, 20, Color{top.r, top.g, top.b, 150});
  p.FillRoundRect(12, 8, 84, 26, 9, Color{255, 255, 255, 46});
  p.Line(14, 80, 82, 80, 3, Color{0, 0, 0, 36});
  return p.Take();
}

Image PaintPanel() {
  Painter p(96, 96, kClear);
  p.FillRoundRect(0, 3, 96, 96, 24, Color{0, 0, 0, 80});
  p.FillRoundRect(0, 0, 96, 93, 24, kBark);
  // Each inner layer's radius shrinks by its inset (5 in gives 24 - 5 = 19, 8 in gives 16), so the
  // corners stay concentric and the border keeps an even width.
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
  // Laid over the square-cornered gradient, this thin brown layer softens its edges before the
  // gold line goes on top.
  p.FillRoundRect(4, 4, 92, 89, 20, Color{96, 62, 38, 120});
  p.StrokeRoundRect(9, 9, 87, 84, 15, 2, kGoldDark);
  return p.Take();
}

Image PaintBar() {
  Painter p(96, 96, kClear);
  // An alpha of 225 lets a little of the view show through, and unlike the panel the bar fills its
  // whole picture without a shadow.
  p.FillRoundRect(0, 0, 96, 96, 22, Color{40, 26, 16, 225});
  p.StrokeRoundRect(3, 3, 93, 93, 19, 2, Color{150, 108, 66, 200});
  return p.Take();
}

// The glow around a chosen button: a bright gold ring with a soft halo outside it. The button
// covers the middle, so only the ring and the halo show around its rim.
Image PaintHighlight() {
  Painter p(96, 96, kClear);
  // This faint layer shows only in the outer 3 pixels, as the halo; the strong gold from 3 to 6
  // and the pale gold inside it make the ring.
  p.FillRoundRect(0, 0, 96, 96, 30, Color{255, 214, 96, 90});
  p.FillRoundRect(3, 3, 93, 93, 27, Color{255, 206, 72, 255});
  p.FillRoundRect(6, 6, 90, 90, 24, Color{255, 238, 160, 255});
  p.FillRoundRect(11, 11, 85, 85, 20, kClear);
  return p.Take();
}

// Icons are cream shapes with a dark outline, so they read on every button colour.
Image PaintGear() {
  Painter p(96, 96, kClear);
  const float cx = 48, cy = 48;
  // The whole ink gear is painted before any cream. If each tooth got its outline and face
  // together, a later tooth's ink would cut into the cream already painted.
  for (int pass = 0; pass < 2; ++pass) {
    const Color c = pass == 0 ? kInk : kCream;
    const float grow = pass == 0 ? 3.5f : 0;
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * kPi / 4;
      // Growing the radius by 3.5 means growing a line's width by 7: an ink tooth is 20 wide and a
      // cream one 13, which leaves 3.5 pixels of outline on each side, the same as round the disc.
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
    // Widths of 22 and 14 leave a 4 pixel outline, and the round caps close the joint at the tip
    // of the arrow.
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
  // The arrow goes on after the door, so its dark outline separates it from the wood it crosses on
  // the way out.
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
  // Fruit first, then its shine, stalk and leaf; the leaf comes last so that it lies over the top
  // of the stalk's outline.
  p.FillCircle(48, 56, 31, kInk);
  p.FillCircle(48, 56, 27, Color{204, 58, 44, 255});
  p.FillEllipse(38, 46, 9, 6, Color{255, 150, 130, 200}, -30);
  p.Line(48, 30, 52, 14, 7, kInk);
  p.Line(48, 30, 52, 14, 3, Color{110, 70, 36, 255});
  p.FillEllipse(64, 20, 14, 7, kInk, -25);
  p.FillEllipse(64, 20, 11, 4.5f, kLeafLight, -25);
  return p.Take();
}

// A heap of earth: a broad, lumpy pile on a flat foot, lit on its upper left, with crumbs.
Image PaintSoil() {
  Painter p(96, 96, kClear);
  const Color earth{150, 100, 60, 255}, dark{100, 64, 36, 255}, light{204, 154, 104, 255};
  // Paints the whole silhouette of the heap, its lumps and foot widened by `grow`. Calling it once
  // in ink and once in earth hides the seams between the overlapping parts.
  auto heap = [&](float grow, Color c) {
    p.FillCircle(28, 62, 18 + grow, c);
    p.FillCircle(68, 60, 20 + grow, c);
    p.FillCircle(46, 44, 24 + grow, c);
    p.FillRoundRect(8 - grow, 58, 88 + grow, 82 + grow, 8 + grow, c);
  };
  heap(4, kInk);
  heap(0, earth);
  p.FillEllipse(40, 36, 12, 7, light, -30);
  p.FillEllipse(22, 58, 6, 4, light, -30);
  p.FillEllipse(60, 76, 26, 5, Shade(earth, -0.15f));
  // The last argument is the seed: another number scatters the crumbs differently, while the same
  // one gives the same heap each time.
  p.Speckle(18, 46, 80, 78, 20, 1.7f, dark, 7);
  p.Speckle(30, 34, 62, 70, 8, 1.3f, light, 9);
  return p.Take();
}

void Star(Painter& p, float cx, float cy, float outer, float inner, Color c) {
  for (int i = 0; i < 5; ++i) {
    // a0 is the angle of a tip. With y down, -90 degrees points straight up, so the first tip
    // stands at (cx, cy - outer) and the next ones follow every 72 degrees clockwise.
    const float a0 = -kPi / 2 + static_cast<float>(i) * 2 * kPi / 5;
    // The notches lie 36 degrees to either side of the tip, so each arm is two triangles from the
    // centre and neighbouring arms meet at a shared notch.
    const float a1 = a0 + kPi / 5, am = a0 - kPi / 5;
    p.FillTriangle(cx, cy, cx + std::cos(a0) * outer, cy + std::sin(a0) * outer,
                   cx + std::cos(a1) * inner, cy + std::sin(a1) * inner, c);
    p.FillTriangle(cx, cy, cx + std::cos(am) * inner, cy + std::sin(am) * inner,
                   cx + std::cos(a0) * outer, cy + std::sin(a0) * outer, c);
  }
}

Image PaintStar() {
  Painter p(96, 96, kClear);
  // A five-pointed star reaches further up than down: from a centre at y = 51 the ink runs from 7
  // (51 - 44) to about 86.6 (51 + 44 x cos 36), which is why the centre sits below 48.
  Star(p, 48, 51, 44, 20, kInk);
  Star(p, 48, 51, 37, 16, kGoldLight);
  Star(p, 48, 51, 18, 8, Color{255, 240, 180, 255});
  return p.Take();
}

Image PaintPlay() {
  Painter p(96, 96, kClear);
  p.FillTriangle(26, 14, 26, 82, 82, 48, kInk);
  // The cream triangle lies wholly inside the ink one; its margins differ from side to side
  // because the slanting edges need more room near the corners.
  p.FillTriangle(32, 24, 32, 72, 72, 48, kCream);
  return p.Take();
}

Image PaintPause() {
  Painter p(96, 96, kClear);
  // The two bars mirror each other about x = 48, and each cream bar is inset 5 pixels in its ink
  // bar.
  p.FillRoundRect(20, 14, 44, 82, 5, kInk);
  p.FillRoundRect(52, 14, 76, 82, 5, kInk);
  p.FillRoundRect(25, 19, 39, 77, 3, kCream);
  p.FillRoundRect(57, 19, 71, 77, 3, kCream);
  return p.Take();
}

// Draws a shape twice: a dark outline `grow` units wider, then the shape in cream, so that
// every icon reads on the green, clay and wooden buttons alike.
template <class Shape>
void Outlined(float grow, Shape shape) {
  // Ink must come first or it would cover the cream. The shape has to apply the growth itself, to
  // each outer edge, and to a line's width twice over, once for each side.
  shape(kInk, grow);
  shape(kCream, 0.0f);
}

Image PaintRole() {
  Painter p(96, 96, kClear);
  Outlined(4, [&](Color c, float g) {
    p.FillRoundRect(22 - g, 18 - g, 74 + g, 80 + g, 6 + g, c);
    // Ellipses at opposite corners stand for the rolled ends of the sheet.
    p.FillEllipse(22, 20, 9 + g, 7 + g, c);
    p.FillEllipse(74, 78, 9 + g, 7 + g, c);
  });
  for (int i = 0; i < 4; ++i) {
    const float y = 32 + static_cast<float>(i) * 11;
    // The fourth line stops at x = 52 to leave room for the seal: with its round cap it ends at
    // 54, and the seal starts at 62 - 7 = 55.
    p.Line(32, y, i == 3 ? 52 : 64, y, 4, kBark);
  }
  p.FillCircle(62, 66, 7, kClayDark);
  return p.Take();
}

Image PaintHatch() {
  Painter p(96, 96, kClear);
  p.FillEllipse(48, 52, 29, 37, kInk);
  p.FillEllipse(48, 52, 25, 33, kCream);
  p.FillEllipse(39, 40, 7, 11, Color{255, 255, 255, 200}, -20);
  // A crack across the shell: the egg is about to hatch.
  const float crack[][2] = {{28, 56}, {38, 48}, {46, 58}, {54, 47}, {62, 57}, {69, 50}};
  // Six points give five joined strokes. The 6 repeats the length of `crack`, so the two must
  // change together.
  for (int i = 0; i + 1 < 6; ++i)
    p.Line(crack[i][0], crack[i][1], crack[i + 1][0], crack[i + 1][1], 3.5f, kBark);
  return p.Take();
}

Image PaintLibrary() {
  Painter p(96, 96, kClear);
  Outlined(4, [&](Color c, float g) {
    // Each page is a four-cornered shape cut into two triangles along the line from the top of the
    // spine to the page's outer bottom corner. The pages meet at x = 48, so that side does not
    // grow.
    p.FillTriangle(48, 30 - g, 12 - g, 22 - g, 12 - g, 76 + g, c);
    p.FillTriangle(48, 30 - g, 48, 84 + g, 12 - g, 76 + g, c);
    p.FillTriangle(48, 30 - g, 84 + g, 22 - g, 84 + g, 76 + g, c);
    p.FillTriangle(48, 30 - g, 48, 84 + g, 84 + g, 76 + g, c);
  });
  p.Line(48, 32, 48, 82, 3, kBark);
  for (int i = 0; i < 3; ++i) {
    const float y = 38 + static_cast<float>(i) * 11;
    // The lines of writing drop 4 pixels towards the spine on both pages, following the slope of
    // the page's top edge.
    p.Line(20, y - 4, 40, y, 2.5f, kWoodDark);
    p.Line(56, y, 76, y - 4, 2.5f, kWoodDark);
  }
  return p.Take();
}

Image PaintBuild() {
  Painter p(96, 96, kClear);
  p.Line(30, 80, 58, 40, 15, kInk);
  p.Line(30, 80, 58, 40, 8, kWoodLight);
  // The head is painted after the handle to hide its upper end. Its two triangles share one long
  // edge, and their different greys turn that edge into a ridge.
  p.FillTriangle(38, 26, 84, 50, 70, 64, kInk);
  p.FillTriangle(38, 26, 58, 14, 84, 50, kInk);
  p.FillTriangle(43, 28, 80, 49, 69, 59, Color{200, 206, 214, 255});
  p.FillTriangle(43, 28, 58, 19, 80, 49, Color{160, 168, 180, 255});
  return p.Take();
}

Image PaintMap() {
  Painter p(96, 96, kClear);
  // The x positions of the map's outer edges and folds; neighbouring values bound one panel, so
  // four values make three panels. The fold lines below repeat 36 and 60.
  const float xs[] = {12, 36, 60, 84};
  Outlined(4, [&](Color c, float g) { p.FillRoundRect(12 - g, 20 - g, 84 + g, 80 + g, 4, c); });
  for (int i = 0; i < 3; ++i)
    p.FillRect(xs[i] + 1, 23, xs[i + 1] - 1, 77,
               i == 1 ? Color{214, 226, 176, 255} : Color{236, 224, 184, 255});
  p.Line(36, 20, 36, 80, 2, kWoodDark);
  p.Line(60, 20, 60, 80, 2, kWoodDark);
  p.Line(22, 66, 34, 54, 3, kBark);
  p.Line(40, 50, 52, 44, 3, kBark);
  p.Line(62, 40, 70, 36, 3, kBark);
  // The cross is painted after the dashes because the last dash, ending at (70, 36), runs in under
  // it.
  p.Line(66, 30, 78, 42, 6, Color{204, 58, 44, 255});
  p.Line(78, 30, 66, 42, 6, Color{204, 58, 44, 255});
  return p.Take();
}

Image PaintDig() {
  Painter p(96, 96, kClear);
  // The drawing lives in the glyph helper, which paints straight onto this picture, so a change
  // there changes this icon too.
  PaintPickGlyph(p, 0, 0, 1);
  return p.Take();
}

Image PaintFill() {
  Painter p(96, 96, kClear);
  p.FillRoundRect(10, 62, 86, 88, 6, kInk);
  p.FillRoundRect(14, 66, 82, 84, 4, Color{146, 98, 58, 255});
  p.Speckle(18, 68, 78, 82, 18, 1.6f, Color{92, 60, 34, 255}, 11);
  // The arrow is painted last so that it stays in front of the strip of soil.
  PaintDownArrowGlyph(p, 0, 0, 1);
  return p.Take();
}

Image PaintReset() {
  Painter p(96, 96, kClear);
  Outlined(4, [&](Color c, float g) {
    // Three quarters of a circle, then the arrow head at its open end.
    const int steps = 18;
    // The arc is 18 short strokes of 14.5 degrees each, from 18 to 279 degrees. With y down the
    // angle grows clockwise, from the right through the bottom and the left to just past the top;
    // the round caps hide the joints.
    for (int i = 0; i < steps; ++i) {
      const float a0 = kPi * (0.1f + 1.45f * static_cast<float>(i) / steps);
      const float a1 = kPi * (0.1f + 1.45f * static_cast<float>(i + 1) / steps);
      p.Line(48 + std::cos(a0) * 26, 50 + std::sin(a0) * 26, 48 + std::cos(a1) * 26,
             50 + std::sin(a1) * 26, 11 + g * 2, c);
    }
    p.FillTriangle(10 - g, 36 + g, 40 + g, 36 + g, 25, 12 - g, c);
  });
  return p.Take();
}

Image PaintMove() {
  Painter p(96, 96, kClear);
  // The translucent shadow goes first, so the foot of the pole stands on it.
  p.FillEllipse(48, 82, 30, 8, Color{0, 0, 0, 60});
  p.Line(34, 82, 34, 14, 10, kInk);
  p.Line(34, 82, 34, 14, 4, kWoodLight);
  p.FillTriangle(36, 12, 84, 28, 36, 46, kInk);
  p.FillTriangle(40, 18, 74, 29, 40, 40, Color{204, 58, 44, 255});
  return p.Take();
}

Image PaintFocus() {
  Painter p(96, 96, kClear);
  p.StrokeCircle(48, 48, 28, 12, kInk);
  p.StrokeCircle(48, 48, 28, 6, kCream);
  // The ticks come after the finished ring, so their dark edges cut across its cream band and they
  // seem to lie on top.
  for (int pass = 0; pass < 2; ++pass) {
    const Color c = pass == 0 ? kInk : kCream;
    const float w = pass == 0 ? 11 : 5;
    p.Line(48, 6, 48, 24, w, c);
    p.Line(48, 72, 48, 90, w, c);
    p.Line(6, 48, 24, 48, w, c);
    p.Line(72, 48, 90, 48, w, c);
  }
  p.FillCircle(48, 48, 8, kInk);
  p.FillCircle(48, 48, 5, Color{204, 58, 44, 255});
  return p.Take();
}

Image PaintDouble() {
  Painter p(96, 96, kClear);
  // The ink triangles overlap between x = 46 and 50, which joins the two arrows into one outline.
  p.FillTriangle(8, 16, 8, 80, 50, 48, kInk);
  p.FillTriangle(46, 16, 46, 80, 88, 48, kInk);
  p.FillTriangle(14, 26, 14, 70, 42, 48, kCream);
  p.FillTriangle(52, 26, 52, 70, 80, 48, kCream);
  return p.Take();
}

Image PaintClose() {
  Painter p(96, 96, kClear);
  // Both ink strokes are down before the first cream one, so no dark line runs across the middle
  // of the cross.
  Outlined(4, [&](Color c, float g) {
    p.Line(24, 24, 72, 72, 14 + g * 2, c);
    p.Line(72, 24, 24, 72, 14 + g * 2, c);
  });
  return p.Take();
}

Image PaintDay() {
  Painter p(96, 96, kClear);
  for (int pass = 0; pass < 2; ++pass) {
    const Color c = pass == 0 ? kInk : kGoldLight;
    // With round caps the ink rays begin at radius 28 - 6 = 22, under the disc's outline of 24,
    // while the gold ones begin at 28 - 3 = 25 and stay clear of it.
    const float w = pass == 0 ? 12 : 6;
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * kPi / 4;
      p.Line(48 + std::cos(a) * 28, 48 + std::sin(a) * 28, 48 + std::cos(a) * 40,
             48 + std::sin(a) * 40, w, c);
    }
  }
  p.FillCircle(48, 48, 24, kInk);
  p.FillCircle(48, 48, 20, kGoldDark);
  // The bright disc sits 4 pixels up and left of the centre, leaving the darker gold as shade at
  // the lower right.
  p.FillCircle(44, 44, 14, kGoldLight);
  return p.Take();
}

Image PaintLevel() {
  Painter p(96, 96, kClear);
  for (int k = 0; k < 2; ++k) {
    // The chevrons are 26 pixels apart. A 17 wide stroke at 45 degrees measures about 24 from top
    // to bottom, so the second one's ink does not touch the first one's gold.
    const float y = 44 + static_cast<float>(k) * 26;
    p.Line(16, y + 16, 48, y - 16, 17, kInk);
    p.Line(48, y - 16, 80, y + 16, 17, kInk);
    p.Line(16, y + 16, 48, y - 16, 9, k == 0 ? kGoldLight : kGoldDark);
    p.Line(48, y - 16, 80, y + 16, 9, k == 0 ? kGoldLight : kGoldDark);
  }
  return p.Take();
}

// The pin: a round red head, a collar and a needle, leaning a little.
void Pin(Painter& p) {
  // Painted from the needle up, so the collar covers the needle's top and the head covers the
  // collar. PaintPin and PaintUnpin share this drawing and stay alike.
  p.Line(44, 52, 26, 86, 9, kInk);
  p.Line(44, 52, 26, 86, 4, Color{200, 206, 214, 255});
  p.FillEllipse(54, 44, 16, 10, kInk, -30);
  p.FillEllipse(54, 44, 12, 6.5f, Color{150, 40, 30, 255}, -30);
  p.FillCircle(62, 28, 22, kInk);
  p.FillCircle(62, 28, 18, Color{214, 62, 48, 255});
  p.FillCircle(56, 22, 6, Color{255, 170, 150, 230});
}

Image PaintPin() {
  Painter p(96, 96, kClear);
  Pin(p);
  return p.Take();
}

Image PaintUnpin() {
  Painter p(96, 96, kClear);
  Pin(p);
  // The bar runs from upper left to lower right, across the lean of the pin, so both ends of the
  // pin remain visible.
  p.Line(14, 14, 82, 82, 16, kInk);
  p.Line(14, 14, 82, 82, 8, kCream);
  return p.Take();
}

// A red disc with a white bar: no way leads there.
Image PaintUnreachable() {
  Painter p(96, 96, kClear);
  p.FillCircle(48, 48, 46, Color{40, 10, 8, 255});
  p.FillCircle(48, 48, 40, Color{222, 52, 40, 255});
  // The shine reaches down to the bar's area, so the bar is painted after it to stay plain white.
  p.FillEllipse(40, 34, 20, 10, Color{255, 140, 120, 120}, -20);
  p.FillRoundRect(20, 40, 76, 56, 5, Color{255, 250, 244, 255});
  return p.Take();
}

// The queen seen from above: gaster, waist, thorax, head, six legs and bent antennae.
Image PaintEmblem() {
  Painter p(256, 256, kClear);
  const Color body{112, 44, 26, 255}, shine{186, 96, 60, 255}, edge{46, 20, 12, 255};
  // Paints one leg in two segments and its mirror image about x = 128: a knee at x = 78 is
  // repeated at 256 - 78 = 178. Legs come before the body, which hides where they join it.
  auto leg = [&](float x0, float y0, float x1, float y1, float x2, float y2) {
    p.Line(x0, y0, x1, y1, 9, edge);
    p.Line(x1, y1, x2, y2, 7, edge);
    p.Line(256 - x0, y0, 256 - x1, y1, 9, edge);
    p.Line(256 - x1, y1, 256 - x2, y2, 7, edge);
  };
  leg(118, 112, 78, 84, 54, 40);
  leg(118, 124, 70, 126, 34, 118);
  leg(120, 136, 80, 172, 60, 214);
  // The antennae are mirrored by hand (120 and 136, 96 and 160, 74 and 182), so a change on one
  // side has to be repeated on the other.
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
  // The band comes after the spikes and covers their feet at y = 54.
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
  // The earth starts at y = 160 and hides the lower halves of the hills; the grass strip from 150
  // to 172 then covers the seam between earth and sky.
  p.VerticalGradient(0, 160, 360, 640, Color{150, 100, 60, 255}, Color{62, 38, 24, 255});
  p.VerticalGradient(0, 150, 360, 172, Color{106, 150, 62, 255}, Color{78, 118, 46, 255});
  for (int i = 0; i < 72; ++i) {
    const float x = static_cast<float>(i) * 5.1f;
    // The remainder gives uneven but repeatable heights from 6 to 16: blade 1 has 37 % 11 = 4, so
    // it is 10 high.
    const float h = 6 + static_cast<float>((i * 37) % 11);
    p.FillTriangle(x, 152, x + 5, 152, x + 2.5f, 152 - h, Color{96, 146, 58, 255});
  }
  p.Speckle(0, 176, 360, 640, 900, 0.9f, Color{190, 140, 90, 70}, 3);
  p.Speckle(0, 176, 360, 640, 700, 1.1f, Color{40, 24, 14, 70}, 5);
  for (int i = 0; i < 9; ++i) {
    // Multiplying and taking the remainder scatters the stones without a random source: stone 1
    // lies at (117, 381). They are painted before the tunnels, which therefore cut through them.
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
  // All rims are painted before any floor, so the tunnels open into one another where they meet
  // instead of being crossed by a rim.
  for (const auto& t : tunnels) p.Line(t[0], t[1], t[2], t[3], 11, rim);
  for (const auto& t : tunnels) p.Line(t[0], t[1], t[2], t[3], 6, floor);
  auto chamber = [&](float x, float y, float rx, float ry) {
    p.FillEllipse(x, y, rx + 3, ry + 3, rim);
    // The floor is set 1.5 lower and 1 flatter than the chamber, which leaves 5.5 pixels of rim
    // above it and 2.5 below.
    p.FillEllipse(x, y + 1.5f, rx, ry - 1, floor);
    p.FillEllipse(x, y + ry * 0.55f, rx * 0.8f, ry * 0.3f, Color{118, 82, 52, 255});
  };
  chamber(172, 256, 34, 15);
  chamber(112, 334, 30, 14);
  chamber(266, 326, 30, 14);
  chamber(86, 470, 36, 16);
  chamber(290, 470, 34, 15);
  // The eggs below are placed for this chamber, centred on x = 180, so they must move with it.
  chamber(180, 564, 52, 20);
  // Eggs in the deepest chamber.
  for (int i = 0; i < 5; ++i)
    p.FillEllipse(156 + static_cast<float>(i) * 12, 570, 4.5f, 6, Color{246, 236, 214, 255});
  return p.Take();
}

}  // namespace

engine::SpriteCollection PaintUi() {
  // The position in the vector is the sprite's number. Slots start as empty functions, and calling
  // an empty std::function throws, so every new sprite constant needs a step here or in
  // PaintNestEventSprites.
  std::vector<PaintStep> s(ui_sprite::kNestCount);
  s[ui_sprite::kPanel] = PaintPanel;
  s[ui_sprite::kPopup] = PaintPopup;
  // PaintButton needs colours while a PaintStep takes no arguments, so each button style is
  // wrapped in a lambda.
  s[ui_sprite::kButton] = [] { return PaintButton(kLeafEdge, kLeafLight, kLeafDark); };
  s[ui_sprite::kButtonQuiet] = [] { return PaintButton(kClayEdge, kClayLight, kClayDark); };
  s[ui_sprite::kButtonPlain] = [] { return PaintButton(kBark, kWoodLight, kWoodDark); };
  s[ui_sprite::kIconGear] = PaintGear;
  s[ui_sprite::kIconBack] = PaintBack;
  s[ui_sprite::kIconExit] = PaintExit;
  s[ui_sprite::kIconFood] = PaintFood;
  s[ui_sprite::kIconSoil] = PaintSoil;
  s[ui_sprite::kIconStar] = PaintStar;
  s[ui_sprite::kButtonMarked] = [] { return PaintButton(kGoldEdge, kGoldLight, kGoldDark); };
  s[ui_sprite::kTitleBackground] = PaintTitleBackground;
  s[ui_sprite::kTitleEmblem] = PaintEmblem;
  s[ui_sprite::kHighlight] = PaintHighlight;
  s[ui_sprite::kIconPlay] = PaintPlay;
  s[ui_sprite::kIconPause] = PaintPause;
  s[ui_sprite::kBar] = PaintBar;
  s[ui_sprite::kIconRole] = PaintRole;
  s[ui_sprite::kIconHatch] = PaintHatch;
  s[ui_sprite::kIconLibrary] = PaintLibrary;
  s[ui_sprite::kIconBuild] = PaintBuild;
  s[ui_sprite::kIconMap] = PaintMap;
  s[ui_sprite::kIconDig] = PaintDig;
  s[ui_sprite::kIconFill] = PaintFill;
  s[ui_sprite::kIconReset] = PaintReset;
  s[ui_sprite::kIconMove] = PaintMove;
  s[ui_sprite::kIconFocus] = PaintFocus;
  s[ui_sprite::kIconDouble] = PaintDouble;
  s[ui_sprite::kIconClose] = PaintClose;
  s[ui_sprite::kIconDay] = PaintDay;
  s[ui_sprite::kIconLevel] = PaintLevel;
  s[ui_sprite::kIconPin] = PaintPin;
  s[ui_sprite::kIconUnpin] = PaintUnpin;
  s[ui_sprite::kBadgeUnreachable] = PaintUnreachable;
  // Fills the slots from kEdgeArrow to kGrave in place, so it must run after the vector has its
  // full size and before it is moved away.
  ui_sprite::PaintNestEventSprites(s);
  return PaintOnDemand(kUi, std::move(s));
}

}  // namespace art
