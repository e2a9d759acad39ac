#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "art/glyphs.h"
#include "art/painter.h"
#include "art/palette.h"

namespace art {

namespace {

constexpr int kSize = 96;

using palette::kDigMark;
using palette::kFillMark;
using palette::kInk;
using palette::kSoil;
using palette::kTunnel;

// The progress bar of a marked cell covers its lowest quarter, so a mark's picture sits in the
// upper three quarters and its frame carries it round the whole cell.
constexpr float kBand = 11;

// Packed earth: grains of lighter and darker soil, spread evenly (one grain to each small
// square of a grid, placed at random within it) so that the picture repeated cell after cell
// shows no pattern. Nothing touches the edges, so neighbouring cells join into one body.
void PaintEarth(Painter& p, Color soil, std::uint32_t seed) {
  std::uint32_t s = seed;
  auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  };
  const Color dark = Shade(soil, -0.2f), light = Shade(soil, 0.16f);
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      const float x = 4 + static_cast<float>(gx) * 11 + next() * 9;
      const float y = 4 + static_cast<float>(gy) * 11 + next() * 9;
      p.FillCircle(x, y, 1.1f + next() * 0.8f, dark);
      if ((gx + gy) % 2 == 0) {
        const float lx = 4 + static_cast<float>(gx) * 11 + next() * 9;
        const float ly = 4 + static_cast<float>(gy) * 11 + next() * 9;
        p.FillCircle(lx, ly, 0.9f + next() * 0.6f, light);
      }
    }
}

Image PaintSoil(std::uint32_t seed) {
  Painter p(kSize, kSize, kSoil);
  PaintEarth(p, kSoil, seed);
  return p.Take();
}

// A dug-out tunnel: dark, with a faint dusting of loose earth spread as evenly as the soil's
// grains, so that a wide open space shows no rows.
Image PaintTunnel() {
  Painter p(kSize, kSize, kTunnel);
  std::uint32_t s = 61;
  auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  };
  for (int gy = 0; gy < 6; ++gy)
    for (int gx = 0; gx < 6; ++gx)
      p.FillCircle(4 + static_cast<float>(gx) * 15 + next() * 13,
                   4 + static_cast<float>(gy) * 15 + next() * 13, 0.8f + next() * 0.5f,
                   Shade(kTunnel, 0.18f + 0.1f * next()));
  return p.Take();
}

// Paints the frame band round the cell with `colour(x, y)`, its inner edge lined in ink.
template <class Colour>
void PaintFrame(Painter& p, Colour colour) {
  Painter mask(kSize, kSize);
  mask.FillRoundRect(2, 2, 94, 94, 12, {255, 255, 255, 255});
  Image outer = mask.Take();
  Painter hole(kSize, kSize);
  hole.FillRoundRect(2 + kBand, 2 + kBand, 94 - kBand, 94 - kBand, 6, {255, 255, 255, 255});
  Image inner = hole.Take();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
      const float cover = outer.rgba[i + 3] / 255.0f * (1 - inner.rgba[i + 3] / 255.0f);
      if (cover > 0) p.Blend(x, y, colour(static_cast<float>(x), static_cast<float>(y)), cover);
    }
  p.StrokeRoundRect(1 + kBand, 1 + kBand, 95 - kBand, 95 - kBand, 7, 2.5f, kInk);
  p.StrokeRoundRect(2, 2, 94, 94, 12, 2, Color{kInk.r, kInk.g, kInk.b, 200});
}

// Soil marked for digging: the soil lit up under a yellow wash, a band of warning tape round
// the cell and the dig command's pick, so it is taken neither for plain soil nor for a tunnel.
Image PaintDigMark() {
  const Color soil = Mix(kSoil, kDigMark, 0.18f);
  Painter p(kSize, kSize, soil);
  PaintEarth(p, soil, 71);
  PaintFrame(p, [](float x, float y) {
    // Diagonal stripes, wide yellow and narrower ink, softened at their edges.
    const float d = std::fmod(x + y + 0.5f + 96, 24.0f);
    const float t = std::clamp(std::min(std::abs(d - 6), 24 - std::abs(d - 6)) - 3.5f, 0.0f, 1.0f);
    return Mix(kDigMark, kInk, 1 - t);
  });
  PaintPickGlyph(p, 16, 5, 0.66f);
  return p.Take();
}

// An open cell marked for filling: a blue band round the cell, a pale blue wash and the fill
// command's arrow pointing at a heap of earth.
Image PaintFillMark() {
  Painter p(kSize, kSize, kTunnel);
  p.FillRoundRect(10, 10, 86, 86, 6, {kFillMark.r, kFillMark.g, kFillMark.b, 70});
  PaintFrame(p, [](float, float y) { return Mix(Shade(kFillMark, 0.3f), kFillMark, y / 96); });
  p.FillEllipse(48, 64, 26, 10, kInk);
  p.FillEllipse(48, 64, 23, 7.5f, Shade(kSoil, 0.1f));
  p.FillEllipse(42, 61, 10, 3, Shade(kSoil, 0.3f));
  p.Speckle(30, 59, 66, 69, 10, 1.2f, Shade(kSoil, -0.25f), 73);
  PaintDownArrowGlyph(p, 16, -2, 0.66f);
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
