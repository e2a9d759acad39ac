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
  // From the fill blue down to a deep blue: the lower band stands apart from a day sky too.
  PaintFrame(p, [](float, float y) { return Mix(kFillMark, Shade(kFillMark, -0.45f), y / 96); });
  p.FillEllipse(48, 64, 26, 10, kInk);
  p.FillEllipse(48, 64, 23, 7.5f, Shade(kSoil, 0.1f));
  p.FillEllipse(42, 61, 10, 3, Shade(kSoil, 0.3f));
  p.Speckle(30, 59, 66, 69, 10, 1.2f, Shade(kSoil, -0.25f), 73);
  PaintDownArrowGlyph(p, 16, -2, 0.66f);
  return p.Take();
}

// The pieces an open tunnel takes from the soil around it: a shaded wall along each soil side
// and a rounded shoulder of earth in each corner between two soil sides, so tunnels read as
// dug, not as squares. Painted in the soil's colours; the cell's depth tint is laid over them.
Image PaintTunnelEdge(int sides) {
  Painter p(kSize, kSize);
  const bool up = sides & 1, right = sides & 2, down = sides & 4, left = sides & 8;
  const Color wall = Shade(kTunnel, -0.35f);
  constexpr float kWall = 7;
  if (up) p.VerticalGradient(0, 0, 96, kWall, {wall.r, wall.g, wall.b, 200}, {0, 0, 0, 0});
  if (down) p.VerticalGradient(0, 96 - kWall, 96, 96, {0, 0, 0, 0}, {wall.r, wall.g, wall.b, 160});
  if (left) p.FillRect(0, 0, kWall * 0.7f, 96, {wall.r, wall.g, wall.b, 150});
  if (right) p.FillRect(96 - kWall * 0.7f, 0, 96, 96, {wall.r, wall.g, wall.b, 150});
  // A corner shoulder: the corner square less a quarter disc, in earth with a dark lip.
  constexpr float kRadius = 26;
  auto shoulder = [&](float cx, float cy, float sx, float sy) {
    Painter mask(kSize, kSize);
    mask.FillRect(sx < 0 ? 0 : 96 - kRadius, sy < 0 ? 0 : 96 - kRadius, sx < 0 ? kRadius : 96,
                  sy < 0 ? kRadius : 96, {255, 255, 255, 255});
    Image square = mask.Take();
    Painter disc(kSize, kSize);
    disc.FillCircle(cx, cy, kRadius, {255, 255, 255, 255});
    Image hole = disc.Take();
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const std::size_t i =
            (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
        const float cover = square.rgba[i + 3] / 255.0f * (1 - hole.rgba[i + 3] / 255.0f);
        if (cover > 0) p.Blend(x, y, kSoil, cover);
      }
    p.StrokeCircle(cx, cy, kRadius + 1, 2.5f, {wall.r, wall.g, wall.b, 170});
  };
  // The lip drawn round the whole disc would cross the open cell: clip it by painting the
  // shoulders last over a copy that keeps only the corner squares.
  if (up && left) shoulder(kRadius, kRadius, -1, -1);
  if (up && right) shoulder(96 - kRadius, kRadius, 1, -1);
  if (down && left) shoulder(kRadius, 96 - kRadius, -1, 1);
  if (down && right) shoulder(96 - kRadius, 96 - kRadius, 1, 1);
  Image out = p.Take();
  // Keep the lips only inside the corner squares where a shoulder is.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool top = y < kRadius + 4, bottom = y >= 96 - kRadius - 4;
      const bool west = x < kRadius + 4, east = x >= 96 - kRadius - 4;
      const bool inCorner = (top && west && up && left) || (top && east && up && right) ||
                            (bottom && west && down && left) || (bottom && east && down && right);
      const std::size_t i = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
      const bool wallBand = (up && y < kWall) || (down && y >= 96 - kWall) || (left && x < kWall) ||
                            (right && x >= 96 - kWall);
      if (!inCorner && !wallBand) out.rgba[i + 3] = 0;
    }
  return out;
}

// Grass along the top edge of a soil cell that lies under the open sky, its blades reaching up
// past the cell into the air above it.
Image PaintGrass(bool flower) {
  Painter p(kSize, kSize);
  const Color dark{58, 122, 44, 255}, light{112, 182, 70, 255};
  p.VerticalGradient(0, 0, 96, 14, light, dark);
  std::uint32_t s = flower ? 91 : 37;
  auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 24; ++i) {
    const float x = 2 + static_cast<float>(i) * 4 + next() * 2;
    p.Line(x, 12, x + (next() - 0.5f) * 6, 1 + next() * 3, 2, i % 2 ? light : dark);
  }
  p.VerticalGradient(0, 12, 96, 20, {40, 80, 30, 150}, {40, 80, 30, 0});
  if (flower) {
    p.FillCircle(70, 5, 4, {250, 236, 120, 255});
    p.FillCircle(70, 5, 1.6f, {210, 120, 40, 255});
  }
  return p.Take();
}

// Stones in the earth: grey, rounded, lit from above.
Image PaintStones(bool pebbles) {
  Painter p(kSize, kSize);
  const Color stone{150, 146, 140, 255};
  auto rock = [&](float x, float y, float rx, float ry, float tilt) {
    p.FillEllipse(x, y + 2, rx + 1.5f, ry + 1.5f, kInk, tilt);
    p.FillEllipse(x, y, rx, ry, stone, tilt);
    p.FillEllipse(x - rx * 0.3f, y - ry * 0.35f, rx * 0.45f, ry * 0.35f, Shade(stone, 0.3f), tilt);
  };
  if (pebbles) {
    rock(30, 60, 9, 6, 10);
    rock(52, 66, 6, 5, -20);
    rock(64, 38, 7, 5, 30);
  } else {
    rock(46, 50, 22, 14, -12);
    rock(74, 70, 8, 6, 20);
  }
  return p.Take();
}

// A root reaching down from the top of the cell, forking once.
Image PaintRoot() {
  Painter p(kSize, kSize);
  const Color root{196, 164, 118, 255}, edge = Shade(root, -0.4f);
  const float path[][2] = {{44, 0}, {48, 26}, {42, 52}, {46, 80}, {40, 96}};
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i + 1 < 5; ++i)
      p.Line(path[i][0], path[i][1], path[i + 1][0], path[i + 1][1], pass ? 3.5f : 6.5f,
             pass ? root : edge);
  p.Line(46, 40, 70, 62, 4.5f, edge);
  p.Line(46, 40, 70, 62, 2.2f, root);
  p.Line(70, 62, 76, 84, 2.2f, root);
  return p.Take();
}

// Open air, white so that the sky's colour of the hour can tint it; a little darker at the top
// of each cell would show rows, so it is even.
Image PaintSky() {
  return Painter(kSize, kSize, {255, 255, 255, 255}).Take();
}

// The sun: a warm disc in a soft glow.
Image PaintSun() {
  Painter p(192, 192);
  for (int ring = 0; ring < 8; ++ring)
    p.FillCircle(96, 96, 94 - static_cast<float>(ring) * 6,
                 {255, 244, 200, static_cast<std::uint8_t>(14 + ring * 4)});
  p.FillCircle(96, 96, 44, {255, 226, 120, 255});
  p.FillCircle(90, 88, 30, {255, 240, 170, 255});
  return p.Take();
}

// A crescent moon: a pale disc with a second disc taken out of it.
Image PaintMoon() {
  Painter cut(192, 192);
  cut.FillCircle(118, 80, 42, {255, 255, 255, 255});
  Image bite = cut.Take();
  Painter disc(192, 192);
  disc.FillCircle(96, 96, 50, {236, 236, 214, 255});
  Image moon = disc.Take();
  for (std::size_t i = 0; i < moon.rgba.size(); i += 4) {
    const float keep = moon.rgba[i + 3] / 255.0f * (1 - bite.rgba[i + 3] / 255.0f);
    moon.rgba[i + 3] = static_cast<std::uint8_t>(255 * keep);
  }
  return moon;
}

}  // namespace

engine::SpriteCollection PaintCells() {
  // 2 soil, 5 fill mark, 6 open tunnel, 7 dig mark; the free places hold soil variants.
  std::vector<PaintStep> steps;
  for (std::uint32_t seed = 11; seed <= 15; ++seed)  // 0 to 4
    steps.push_back([seed] { return PaintSoil(seed); });
  steps.push_back(PaintFillMark);
  steps.push_back(PaintTunnel);
  steps.push_back(PaintDigMark);
  for (int sides = 0; sides < 16; ++sides)
    steps.push_back([sides] { return PaintTunnelEdge(sides); });
  steps.push_back([] { return PaintGrass(false); });
  steps.push_back([] { return PaintGrass(true); });
  steps.push_back([] { return PaintStones(false); });
  steps.push_back([] { return PaintStones(true); });
  steps.push_back(PaintRoot);
  steps.push_back(PaintSky);
  steps.push_back(PaintSun);
  steps.push_back(PaintMoon);
  return PaintOnDemand(kCells, std::move(steps));
}

}  // namespace art
