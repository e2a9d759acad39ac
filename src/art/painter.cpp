/*
 * Rasterises shapes into an RGBA image of four bytes a pixel, row by row, with colour not
 * multiplied by alpha. Each shape walks the pixels of its bounding box, works out how much of each
 * pixel it covers, and passes that to Blend, which clips to the canvas and lays the colour over
 * what is there. Call order is therefore stacking order, and shapes may run off the canvas. Halo
 * reworks a finished image, and PaintOnDemand wraps painting functions in a list that runs them by
 * index.
 */
#include "art/painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace art {
namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// std::hypot guards against overflow, which pixel distances never reach, and is slow.
float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Rounds to nearest. Clamping comes first, so the largest value before the cast is 255.5, which
// still truncates to 255.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

Painter::Painter(int width, int height, Color background) {
  image_.width = width;
  image_.height = height;
  // The background is stored directly, since Blend would leave the canvas untouched for a colour
  // with alpha 0.
  image_.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < image_.rgba.size(); i += 4) {
    image_.rgba[i] = background.r;
    image_.rgba[i + 1] = background.g;
    image_.rgba[i + 2] = background.b;
    image_.rgba[i + 3] = background.a;
  }
}

void Painter::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  const float a = Clamp01(coverage) * static_cast<float>(c.a) / 255.0f;
  if (a <= 0) return;
  std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(y) * image_.width + x) * 4];
  const float da = p[3] / 255.0f;
  const float outA = a + da * (1 - a);
  // Dividing by the resulting alpha keeps the colour unmultiplied: on an empty pixel the source
  // colour survives whole, so soft edges do not darken. Opaque black at coverage 0.5 over opaque
  // white gives 127.5, stored as 128.
  auto channel = [&](std::uint8_t dst, std::uint8_t src) {
    if (outA <= 0) return std::uint8_t{0};
    return ToByte((src * a + dst * da * (1 - a)) / outA);
  };
  p[0] = channel(p[0], c.r);
  p[1] = channel(p[1], c.g);
  p[2] = channel(p[2], c.b);
  p[3] = ToByte(outA * 255.0f);
}

void Painter::FillRect(float x0, float y0, float x1, float y1, Color c) {
  for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
    for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
      // Coverage is the overlap of pixel and rectangle on each axis: with x0 at 2.25, pixel 2 gets
      // 0.75 across.
      const float cx = Clamp01(std::min(x + 1.0f, x1) - std::max(static_cast<float>(x), x0));
      const float cy = Clamp01(std::min(y + 1.0f, y1) - std::max(static_cast<float>(y), y0));
      Blend(x, y, c, cx * cy);
    }
}

void Painter::FillRoundRect(float x0, float y0, float x1, float y1, float r, Color c) {
  // A radius above half the shorter side would give the inner box used below a negative size.
  r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
  for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
    for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // How far the pixel centre lies beyond the inner box, which is the rectangle shrunk by r on
      // every side. Along a straight side one of the two is 0; at a corner both count, which makes
      // the arc.
      const float qx = std::max(std::abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - r), 0.0f);
      const float qy = std::max(std::abs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - r), 0.0f);
      const float d = std::sqrt(qx * qx + qy * qy) - r;
      Blend(x, y, c, Clamp01(0.5f - d));
    }
}

void Painter::StrokeRoundRect(float x0, float y0, float x1, float y1, float r, float width,
                              Color c) {
  r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
  for (int y = static_cast<int>(std::floor(y0 - 1)); y < static_cast<int>(std::ceil(y1 + 1)); ++y)
    for (int x = static_cast<int>(std::floor(x0 - 1)); x < static_cast<int>(std::ceil(x1 + 1));
         ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float qx = std::max(std::abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - r), 0.0f);
      const float qy = std::max(std::abs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - r), 0.0f);
      // Folds the distance about the middle of a band that lies wholly inside the outline: with
      // width 4, distances 0 and -4 both become 0, the band's two edges, and -2 its middle. Depth
      // is never measured beyond r, so the limited radius must exceed the width by half a pixel
      // for the centre to stay clear.
      const float d = std::abs(std::sqrt(qx * qx + qy * qy) - r + width / 2) - width / 2;
      Blend(x, y, c, Clamp01(0.5f - d));
    }
}

void Painter::FillEllipse(float cx, float cy, float rx, float ry, Color c, float degrees) {
  const float rad = degrees * 3.14159265f / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  // Uses the larger radius on both axes so that the box holds the ellipse at any angle. Both radii
  // must be above zero, as they are divisors below.
  const float reach = std::max(rx, ry) + 1;
  // The squared scaled length at which coverage reaches 0, so most outer pixels skip the square
  // root. Radii 10 and 5 give 1.1 squared, 1.21.
  const float outside = (1 + 0.5f / std::min(rx, ry)) * (1 + 0.5f / std::min(rx, ry));
  for (int y = static_cast<int>(std::floor(cy - reach)); y <= static_cast<int>(cy + reach); ++y)
    for (int x = static_cast<int>(std::floor(cx - reach)); x <= static_cast<int>(cx + reach); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // Turns the offset back into the ellipse's own axes; with y growing downwards, positive
      // degrees turn the shape clockwise.
      const float u = (dx * cs + dy * sn) / rx, v = (-dx * sn + dy * cs) / ry;
      const float len2 = u * u + v * v;
      if (len2 >= outside) continue;  // clear of the edge: nothing to blend
      const float len = std::sqrt(len2);
      // Distance to the edge, roughly in pixels.
      const float d = (len - 1) * std::min(rx, ry);
      Blend(x, y, c, Clamp01(0.5f - d));
    }
}

void Painter::StrokeCircle(float cx, float cy, float r, float width, Color c) {
  const float reach = r + width + 1;
  for (int y = static_cast<int>(std::floor(cy - reach)); y <= static_cast<int>(cy + reach); ++y)
    for (int x = static_cast<int>(std::floor(cx - reach)); x <= static_cast<int>(cx + reach); ++x) {
      // The ring straddles r, unlike the rounded rectangle's inner stroke: r 10 and width 4 cover
      // 8 to 12.
      const float d = std::abs(Length(x + 0.5f - cx, y + 0.5f - cy) - r) - width / 2;
      Blend(x, y, c, Clamp01(0.5f - d));
    }
}

void Painter::Line(float x0, float y0, float x1, float y1, float width, Color c) {
  const float minX = std::min(x0, x1) - width, maxX = std::max(x0, x1) + width;
  const float minY = std::min(y0, y1) - width, maxY = std::max(y0, y1) + width;
  const float vx = x1 - x0, vy = y1 - y0;
  // The floor avoids dividing by zero: a line of no length becomes a round dot.
  const float len2 = std::max(vx * vx + vy * vy, 1e-6f);
  const float outside = (width / 2 + 0.5f) * (width / 2 + 0.5f);
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(maxY); ++y)
    for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(maxX); ++x) {
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // Clamping t picks the nearest point on the segment itself, which gives the line round ends.
      const float t = std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f);
      const float ex = px - t * vx, ey = py - t * vy;
      if (ex * ex + ey * ey >= outside) continue;  // clear of the line
      const float d = Length(ex, ey) - width / 2;
      Blend(x, y, c, Clamp01(0.5f - d));
    }
}

void Painter::FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Color c) {
  const float minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
  const float minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
  auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  // Dividing the edge values by this signed area makes them positive inside for either corner
  // order. Corners in a straight line give 0 and draw nothing.
  const float area = edge(x0, y0, x1, y1, x2, y2);
  if (area == 0) return;
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(maxY); ++y)
    for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(maxX); ++x) {
      int inside = 0;
      for (int s = 0; s < 4; ++s) {  // 2 x 2 samples for soft edges
        const float px = x + 0.25f + 0.5f * (s % 2), py = y + 0.25f + 0.5f * (s / 2);
        const float w0 = edge(x1, y1, x2, y2, px, py) / area;
        const float w1 = edge(x2, y2, x0, y0, px, py) / area;
        const float w2 = edge(x0, y0, x1, y1, px, py) / area;
        if (w0 >= 0 && w1 >= 0 && w2 >= 0) ++inside;
      }
      if (inside) Blend(x, y, c, inside / 4.0f);
    }
}

void Painter::VerticalGradient(float x0, float y0, float x1, float y1, Color top, Color bottom) {
  for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y) {
    // Divides by the height less one so that the last row reaches the bottom colour: over 0 to
    // 360, row 359 gives exactly 1. A height of 1 or less uses the top colour.
    const float t = (y1 - y0) > 1 ? (y - y0) / (y1 - y0 - 1) : 0;
    FillRect(x0, static_cast<float>(y), x1, static_cast<float>(y + 1),
             Mix(top, bottom, Clamp01(t)));
  }
}

void Painter::Speckle(float x0, float y0, float x1, float y1, int count, float radius, Color c,
                      std::uint32_t seed) {
  // A zero state would stay zero under the shifts and xors below. The same seed repeats the same
  // dots, so a picture painted again comes out alike.
  std::uint32_t s = seed ? seed : 1;
  auto next = [&s] {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
    return (s & 0xffffff) / 16777216.0f;
  };
  for (int i = 0; i < count; ++i) {
    const float x = x0 + next() * (x1 - x0), y = y0 + next() * (y1 - y0);
    FillCircle(x, y, radius * (0.6f + 0.8f * next()), c);
  }
}

namespace {

// One pass of a 3 x 3 maximum of `in`, written to `out`, in two one-dimensional steps.
void Dilate(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out, int w, int h) {
  // Widening the row results down the columns covers all eight neighbours, diagonals included. The
  // separate buffer stops a widened value from spreading on within the same pass. The caller must
  // have sized out like in.
  std::vector<std::uint8_t> rows(in.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      std::uint8_t m = in[i];
      if (x > 0) m = std::max(m, in[i - 1]);
      if (x + 1 < w) m = std::max(m, in[i + 1]);
      rows[i] = m;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      std::uint8_t m = rows[i];
      if (y > 0) m = std::max(m, rows[i - w]);
      if (y + 1 < h) m = std::max(m, rows[i + w]);
      out[i] = m;
    }
}

}  // namespace

// Adds a rim two pixels wide, full strength in the first pixel and half in the second, beneath the
// existing picture. The masks are finished before any pixel changes, so the rim cannot feed on
// itself.
void Halo(Image& image, Color c) {
  const int w = image.width, h = image.height;
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  std::vector<std::uint8_t> alpha(n), near(n), far(n);
  // Only the solid figure casts the rim: soft shadows and see-through wings do not.
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t a = image.rgba[i * 4 + 3];
    alpha[i] = a >= 128 ? a : 0;
  }
  Dilate(alpha, near, w, h);
  Dilate(near, far, w, h);
  const unsigned rgb[3] = {c.r, c.g, c.b};
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t* p = &image.rgba[i * 4];
    const unsigned a = p[3];
    if (a == 255 || far[i] == 0) continue;
    // The rim's cover (0 to 255), then the picture over it, in whole numbers.
    const unsigned rim = std::max<unsigned>(near[i], far[i] / 2u) * c.a / 255u;
    // The rim fills only what the picture leaves open, so the sum fits a byte: alpha 200 over a
    // full rim adds 55 and makes 255.
    const unsigned under = rim * (255u - a) / 255u;
    const unsigned outA = a + under;
    if (outA == 0) continue;
    for (int k = 0; k < 3; ++k)
      p[k] = static_cast<std::uint8_t>((p[k] * a + rgb[k] * under) / outA);
    p[3] = static_cast<std::uint8_t>(outA);
  }
}

engine::SpriteCollection PaintOnDemand(const char* name, std::vector<PaintStep> steps) {
  // The callback shares ownership of the steps, keeping them alive after this function returns. An
  // empty step yields an empty image, so later pictures keep their numbers.
  auto shared = std::make_shared<const std::vector<PaintStep>>(std::move(steps));
  const std::size_t count = shared->size();
  return {name, engine::SpriteList(count, [shared](std::size_t i) {
            const PaintStep& step = (*shared)[i];
            return step ? step() : Image{};
          })};
}

Color Mix(Color a, Color b, float t) {
  // The subtraction is done in int, so it may go negative: 200 towards 100 at 0.25 gives 175.
  auto m = [t](std::uint8_t x, std::uint8_t y) { return ToByte(x + (y - x) * t); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color Shade(Color c, float amount) {
  // The target carries the colour's own alpha, so only the brightness moves: a channel of 206 at
  // -0.35 becomes 134.
  const Color target = amount >= 0 ? Color{255, 255, 255, c.a} : Color{0, 0, 0, c.a};
  return Mix(c, target, std::abs(amount));
}

}  // namespace art
