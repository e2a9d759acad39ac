#include "art/art.h"
#include "art/painter.h"

namespace art {

namespace {

constexpr int kSize = 96;

constexpr Color kSoil{124, 84, 52, 255};
constexpr Color kTunnel{48, 32, 22, 255};
constexpr Color kDigMark{255, 196, 40, 255};
constexpr Color kFillMark{80, 200, 255, 255};

// Packed earth: grains of lighter and darker soil and a few pebbles. Nothing touches the edges,
// so neighbouring cells join into one body of soil.
Image PaintSoil(std::uint32_t seed) {
  Painter p(kSize, kSize, kSoil);
  p.Speckle(2, 2, 94, 94, 60, 1.6f, Shade(kSoil, -0.22f), seed);
  p.Speckle(2, 2, 94, 94, 40, 1.2f, Shade(kSoil, 0.18f), seed + 1);
  p.FillEllipse(24, 62, 4, 3, Shade(kSoil, -0.25f), 20);
  p.FillEllipse(70, 26, 3, 2, Shade(kSoil, -0.2f), -15);
  return p.Take();
}

// A dug-out tunnel: dark, with a faint dusting of loose earth on its floor.
Image PaintTunnel() {
  Painter p(kSize, kSize, kTunnel);
  p.Speckle(2, 2, 94, 94, 26, 1.0f, Shade(kTunnel, 0.2f), 61);
  p.Speckle(4, 80, 92, 94, 10, 1.2f, Shade(kTunnel, 0.3f), 62);
  return p.Take();
}

// Soil marked for digging: bold yellow diagonal stripes inside a bright frame, so a marked cell
// cannot be taken for plain soil at any depth.
Image PaintDigMark() {
  Painter p(kSize, kSize, kSoil);
  p.Speckle(2, 2, 94, 94, 50, 1.5f, Shade(kSoil, -0.22f), 71);
  const Color stripe{kDigMark.r, kDigMark.g, kDigMark.b, 150};
  for (int i = -kSize; i < kSize; i += 24)
    p.Line(static_cast<float>(i), kSize, static_cast<float>(i + kSize), 0, 7, stripe);
  p.StrokeRoundRect(4, 4, 92, 92, 8, 6, kDigMark);
  // A pick: a light wooden handle and a steel head, outlined so it reads on the stripes.
  p.Line(32, 68, 60, 36, 9, {60, 36, 18, 255});
  p.Line(32, 68, 60, 36, 5, {215, 170, 110, 255});
  p.Line(42, 26, 70, 46, 10, {40, 40, 48, 255});
  p.Line(42, 26, 70, 46, 6, {235, 235, 240, 255});
  return p.Take();
}

// An open cell marked for filling: a blue frame, a pale blue wash and a pile of earth falling in.
Image PaintFillMark() {
  Painter p(kSize, kSize, kTunnel);
  p.FillRoundRect(6, 6, 90, 90, 8, {kFillMark.r, kFillMark.g, kFillMark.b, 60});
  p.StrokeRoundRect(4, 4, 92, 92, 8, 6, kFillMark);
  p.FillTriangle(48, 66, 32, 40, 64, 40, kFillMark);
  p.FillRect(42, 22, 54, 42, kFillMark);
  p.FillEllipse(48, 78, 22, 7, {150, 105, 66, 255});
  return p.Take();
}

}  // namespace

engine::SpriteCollection PaintCells() {
  engine::SpriteCollection collection;
  collection.name = kCells;
  // 2 soil, 5 fill mark, 6 open tunnel, 7 dig mark; the free places hold soil variants.
  collection.sprites.push_back(PaintSoil(11));  // 0
  collection.sprites.push_back(PaintSoil(12));  // 1
  collection.sprites.push_back(PaintSoil(13));  // 2
  collection.sprites.push_back(PaintSoil(14));  // 3
  collection.sprites.push_back(PaintSoil(15));  // 4
  collection.sprites.push_back(PaintFillMark());
  collection.sprites.push_back(PaintTunnel());
  collection.sprites.push_back(PaintDigMark());
  return collection;
}

}  // namespace art
