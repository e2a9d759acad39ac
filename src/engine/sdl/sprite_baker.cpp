/*
 * Scales, mirrors, tints and turns a source picture into the exact pixels it will cover, and
 * caches the result for later frames. One Axis per direction maps each destination sample to a
 * source position, Bilinear blends the texels there in premultiplied form, and Store writes
 * straight alpha back. SpriteBaker::Get looks a request up by its key, first in a small table of
 * recent keys and then in the cache, and bakes on a miss. An entry holds either pixel words, with
 * a texture made from them on demand, or just a texture. Collections must be added before their
 * index is asked for; otherwise Get returns an empty result.
 */
#include "engine/sdl/sprite_baker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/log.h"

namespace engine::sdl {
namespace {

// Limits the unturned size only. A 4096 by 4096 sprite turned by 45 degrees still gets a bounding
// box of 5793 pixels a side.
constexpr int kLargestSide = 4096;

// Where a destination pixel centre falls in the source along one axis, and the source pixels
// of the piece it belongs to (a nine-slice corner, edge or centre; the whole row without one).
struct AxisSample {
  float at = 0;  // source coordinate, pixel centres at i + 0.5
  int first = 0;
  int last = 0;  // inclusive
};

// One direction of the resampling. With no border the whole source is stretched evenly; with one,
// both ends keep their own scale and only the middle stretches. Both border values must be
// positive for slicing to apply.
class Axis {
 public:
  Axis(int destination, int source, float border, int sourceBorder)
      : destination_(static_cast<float>(destination)), source_(source) {
    if (border > 0 && sourceBorder > 0) {
      // Capped at half so that the two ends never overlap: a border of 8 on a destination of 10
      // becomes 5, which leaves no middle.
      border_ = std::min(border, destination_ / 2);
      sourceBorder_ = std::min(sourceBorder, source / 2);
    }
  }

  // With destination 100, source 30, border 20 and source border 10, t = 10 maps to 5, t = 50 to
  // 15 and t = 90 to 25. The piece limits returned alongside keep the filter from reading across a
  // seam.
  AxisSample Map(float t) const {
    const auto source = static_cast<float>(source_);
    if (border_ <= 0) return Clamp({t / destination_ * source, 0, source_ - 1});
    const auto sb = static_cast<float>(sourceBorder_);
    if (t < border_) return Clamp({t / border_ * sb, 0, sourceBorder_ - 1});
    if (t > destination_ - border_)
      return Clamp({source - sb + (t - (destination_ - border_)) / border_ * sb,
                    source_ - sourceBorder_, source_ - 1});
    const float middle = destination_ - 2 * border_;
    // The middle is empty when the borders meet, yet a sample can fall exactly on the seam:
    // destination 1 with border 0.5 and t = 0.5. The source centre is used then instead of
    // dividing by zero.
    const float at = middle > 0 ? sb + (t - border_) / middle * (source - 2 * sb) : source / 2;
    return Clamp({at, sourceBorder_, source_ - sourceBorder_ - 1});
  }

  // How many samples a destination pixel averages so that shrinking does not sparkle.
  int Taps() const {
    // The ratio is rounded: 64 source pixels on 20 give 3.2, so 3 samples. The upper limit of 4
    // must match the size of the rows array in BakeImage.
    const float ratio = static_cast<float>(source_) / std::max(1.0f, destination_);
    return std::clamp(static_cast<int>(ratio + 0.5f), 1, 4);
  }

 private:
  // Repairs piece limits that came out empty. A source of 4 with border 2 gives a middle of 2 to
  // 1, which becomes 2 to 2. The coordinate itself is left alone, since Bilinear limits it.
  AxisSample Clamp(AxisSample s) const {
    s.first = std::clamp(s.first, 0, source_ - 1);
    s.last = std::clamp(s.last, s.first, source_ - 1);
    return s;
  }

  float destination_;
  int source_;
  float border_ = 0;
  int sourceBorder_ = 0;
};

// Colour runs 0 to 255 already multiplied by alpha, and alpha runs 0 to 1. Averaging in this form
// keeps hidden colours out: opaque red and fully transparent green average to red at half alpha,
// with no green.
struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;
  Premultiplied& operator+=(const Premultiplied& o) {
    r += o.r, g += o.g, b += o.b, a += o.a;
    return *this;
  }
  Premultiplied operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
};

// Does no bounds check: the caller must keep x and y inside the image and the buffer must hold
// width * height * 4 bytes.
Premultiplied Texel(const Image& image, int x, int y) {
  const std::uint8_t* p =
      image.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) *
                              4;
  const float a = p[3] / 255.0f;
  return {p[0] * a, p[1] * a, p[2] * a, a};
}

// Bilinear between the four texels around a point, never leaving the piece.
Premultiplied Bilinear(const Image& image, const AxisSample& u, const AxisSample& v) {
  // Texel centres lie at i + 0.5, so 3.5 becomes 3.0 and reads texel 3 alone. The lower limit is
  // at least 0, which lets the casts below stand in for floor.
  const float fx = std::clamp(u.at - 0.5f, static_cast<float>(u.first), static_cast<float>(u.last));
  const float fy = std::clamp(v.at - 0.5f, static_cast<float>(v.first), static_cast<float>(v.last));
  const int x0 = static_cast<int>(fx);
  const int y0 = static_cast<int>(fy);
  // At the piece's last texel the fraction is 0, so repeating that texel adds nothing.
  const int x1 = std::min(x0 + 1, u.last);
  const int y1 = std::min(y0 + 1, v.last);
  const float wx = fx - static_cast<float>(x0);
  const float wy = fy - static_cast<float>(y0);
  Premultiplied sum = Texel(image, x0, y0) * ((1 - wx) * (1 - wy));
  sum += Texel(image, x1, y0) * (wx * (1 - wy));
  sum += Texel(image, x0, y1) * ((1 - wx) * wy);
  sum += Texel(image, x1, y1) * (wx * wy);
  return sum;
}

void Store(std::uint8_t* out, const Premultiplied& p) {
  // Alpha that would round to 0 is written as clear black, which also keeps the division below
  // away from zero.
  if (p.a <= 0.5f / 255.0f) {
    std::memset(out, 0, 4);
    return;
  }
  const float a = std::min(p.a, 1.0f);
  auto channel = [a](float c) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(c / a), 0L, 255L));
  };
  out[0] = channel(p.r);
  out[1] = channel(p.g);
  out[2] = channel(p.b);
  out[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
}

// The scaled picture turned about its centre into its bounding box.
Image Turn(const Image& flat, int degrees) {
  // Works backwards from each output pixel to a point in the flat picture, so the result has no
  // holes.
  const float radians = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const auto w = static_cast<float>(flat.width);
  const auto h = static_cast<float>(flat.height);
  Image out;
  // The small subtraction absorbs rounding in the cosine and sine. At 90 degrees the cosine is not
  // quite 0, and a 100 by 40 picture could otherwise come out 41 pixels wide instead of 40.
  out.width = static_cast<int>(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-3f));
  out.height = static_cast<int>(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-3f));
  out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4,
                  0);
  const float ox = static_cast<float>(out.width) / 2;
  const float oy = static_cast<float>(out.height) / 2;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Screen y points down: a counter-clockwise turn maps back through the inverse below.
      const float dx = static_cast<float>(x) + 0.5f - ox;
      const float dy = static_cast<float>(y) + 0.5f - oy;
      // At 90 degrees a 100 by 40 picture fills 40 by 100, and output pixel (0, 0) reads about
      // (99, 0): the top right corner moves to the top left.
      const float sx = dx * c - dy * s + w / 2 - 0.5f;
      const float sy = dx * s + dy * c + h / 2 - 0.5f;
      // None of the four texels can lie inside beyond these limits, so the pixel keeps the
      // transparent zero it was assigned.
      if (sx < -1 || sy < -1 || sx > w || sy > h) continue;
      // Needs floor, not a plain cast: -0.5 must give -1 with weight 0.5, where a cast would give
      // 0.
      const int x0 = static_cast<int>(std::floor(sx));
      const int y0 = static_cast<int>(std::floor(sy));
      const float wx = sx - static_cast<float>(x0);
      const float wy = sy - static_cast<float>(y0);
      Premultiplied sum;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          const int tx = x0 + i, ty = y0 + j;
          // A texel outside counts as transparent, since its weight is simply not added. That
          // fades the turned edges smoothly.
          if (tx < 0 || ty < 0 || tx >= flat.width || ty >= flat.height) continue;
          sum += Texel(flat, tx, ty) * ((i ? wx : 1 - wx) * (j ? wy : 1 - wy));
        }
      Store(out.rgba.data() + (static_cast<std::size_t>(y) * out.width + x) * 4, sum);
    }
  }
  return out;
}

}  // namespace

// Flipping and tinting happen while scaling, and turning comes last on the finished flat picture.
// Any size of zero or less yields an empty image, which Get treats as unbakeable.
BakedImage BakeImage(const Image& source, const BakeRequest& request) {
  BakedImage baked;
  const int w = request.width;
  const int h = request.height;
  if (w <= 0 || h <= 0 || source.width <= 0 || source.height <= 0) return baked;
  const Axis across(w, source.width, request.slicePixels, request.sliceSource);
  const Axis down(h, source.height, request.slicePixels, request.sliceSource);
  const int tapsX = across.Taps();
  const int tapsY = down.Taps();
  const float weight = 1.0f / static_cast<float>(tapsX * tapsY);
  const float tr = request.tint.r / 255.0f;
  const float tg = request.tint.g / 255.0f;
  const float tb = request.tint.b / 255.0f;
  const float ta = request.tint.a / 255.0f;

  Image& flat = baked.image;
  flat.width = w;
  flat.height = h;
  flat.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // Column positions are the same for every row, so they are mapped once here and reused.
  std::vector<AxisSample> columns(static_cast<std::size_t>(w * tapsX));
  for (int x = 0; x < w; ++x)
    for (int i = 0; i < tapsX; ++i) {
      // Mirroring reverses the destination position before mapping: with a width of 10, pixel 0
      // samples where pixel 9 would.
      const int from = request.flipX ? w - 1 - x : x;
      // Samples are spread evenly inside the pixel: two taps sit at 0.25 and 0.75.
      const float t = static_cast<float>(from) + (static_cast<float>(i) + 0.5f) / tapsX;
      columns[static_cast<std::size_t>(x * tapsX + i)] = across.Map(t);
    }
  bool opaque = true;
  for (int y = 0; y < h; ++y) {
    AxisSample rows[4];
    for (int j = 0; j < tapsY; ++j)
      rows[j] = down.Map(static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / tapsY);
    for (int x = 0; x < w; ++x) {
      Premultiplied sum;
      for (int j = 0; j < tapsY; ++j)
        for (int i = 0; i < tapsX; ++i)
          sum += Bilinear(source, columns[static_cast<std::size_t>(x * tapsX + i)], rows[j]);
      sum = sum * weight;
      // Tint alpha scales the colours too, because they are premultiplied. Store divides it out
      // again, so it changes only the stored alpha.
      sum = {sum.r * tr * ta, sum.g * tg * ta, sum.b * tb * ta, sum.a * ta};
      std::uint8_t* out = flat.rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
      Store(out, sum);
      opaque = opaque && out[3] == 255;
    }
  }
  baked.opaque = opaque;
  if (request.rotation % 360 != 0) {
    // Here flat refers to baked.image itself. Turn builds a separate image, and the assignment
    // replaces the flat one only after it has been read.
    baked.image = Turn(flat, request.rotation % 360);
    baked.opaque = false;
  }
  return baked;
}

namespace {

// Takes the first packed format with alpha and four bytes a pixel, since the conversion and upload
// code assumes four. Without a renderer or a match it falls back to RGBA32, the byte order of
// Image, which needs no conversion.
std::uint32_t BakeFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0)
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
      const Uint32 format = info.texture_formats[i];
      if (!SDL_ISPIXELFORMAT_FOURCC(format) && SDL_ISPIXELFORMAT_ALPHA(format) &&
          SDL_BYTESPERPIXEL(format) == 4)
        return format;
    }
  return SDL_PIXELFORMAT_RGBA32;
}

}  // namespace

SpriteBaker::SpriteBaker(SDL_Renderer* renderer, std::size_t byteCapacity)
    : renderer_(renderer), format_(BakeFormat(renderer)), cache_(byteCapacity) {}

SpriteBaker::~SpriteBaker() = default;

void SpriteBaker::AddCollection(const SpriteCollection& collection) {
  collections_.push_back(collection.sprites);
}

std::size_t SpriteBaker::KeyHash::operator()(const Key& key) const {
  // Each field folded in with a multiply and a shift: cheap, and it spreads sizes and
  // picture numbers that differ in their low bits over the whole word.
  std::uint64_t h = 0x9e3779b97f4a7c15u;
  auto mix = [&h](std::uint64_t v) {
    h = (h ^ v) * 0xff51afd7ed558ccdu;
    h ^= h >> 32;
  };
  // Going through an unsigned 32-bit value first stops a negative field from filling the upper
  // half with ones and hiding its neighbour.
  mix(static_cast<std::uint32_t>(key.collection) |
      std::uint64_t{static_cast<std::uint32_t>(key.index)} << 32);
  mix(static_cast<std::uint32_t>(key.width) | std::uint64_t{static_cast<std::uint32_t>(key.height)}
                                                  << 32);
  mix(static_cast<std::uint32_t>(key.slice) |
      std::uint64_t{static_cast<std::uint32_t>(key.sliceSource)} << 32);
  mix(static_cast<std::uint32_t>(key.rotation) | std::uint64_t{key.tint} << 32);
  mix(key.flipX);
  return static_cast<std::size_t>(h);
}

SpriteBaker::Baked SpriteBaker::Get(int collection, int index, const BakeRequest& request,
                                    bool pixels) {
  if (collection < 0 || collection >= static_cast<int>(collections_.size())) return {};
  const SpriteList& images = collections_[static_cast<std::size_t>(collection)];
  if (index < 0 || index >= static_cast<int>(images.size())) return {};
  if (request.width <= 0 || request.height <= 0 || request.width > kLargestSide ||
      request.height > kLargestSide)
    return {};
  // Pixels can be handed out only in the 0xAARRGGBB order; otherwise the caller gets a texture.
  pixels = pixels && HasPixels();

  // Slice widths are rounded to 64ths, so 12.5 is stored as 800 and widths that round alike share
  // one baked picture.
  const Key key{
      collection,
      index,
      request.width,
      request.height,
      request.slicePixels == 0 ? 0
                               : static_cast<std::int32_t>(std::lround(request.slicePixels * 64)),
      request.sliceSource,
      request.rotation,
      static_cast<std::uint32_t>(request.tint.r) | static_cast<std::uint32_t>(request.tint.g) << 8 |
          static_cast<std::uint32_t>(request.tint.b) << 16 |
          static_cast<std::uint32_t>(request.tint.a) << 24,
      request.flipX};
  // Each key has a single slot here, and keys that collide overwrite one another. That costs only
  // a cache lookup, as the full key is compared before the handle is used.
  Recent& recent = recent_[KeyHash{}(key) % kRecent];
  Entry* entry = nullptr;
  if (recent.inserts == inserts_ && recent.key == key) {
    entry = &cache_.Use(recent.handle);
  } else {
    entry = cache_.Find(key, &recent.handle);
    if (entry != nullptr) recent = {key, recent.handle, inserts_};
  }
  if (entry == nullptr) {
    const Image& source = images[static_cast<std::size_t>(index)];
    // Texel reads unchecked, so a buffer shorter than its stated size is turned away before
    // baking.
    if (source.rgba.size() < static_cast<std::size_t>(source.width) * source.height * 4) return {};
    BakedImage baked = BakeImage(source, request);
    const Image& image = baked.image;
    if (image.width <= 0 || image.height <= 0) return {};
    Entry made;
    made.width = image.width;
    made.height = image.height;
    made.opaque = baked.opaque;
    std::uint32_t format = SDL_PIXELFORMAT_RGBA32;
    const void* from = image.rgba.data();
    // If the conversion fails, format and from still describe the RGBA32 image, and the texture is
    // made from that instead.
    if (format_ != SDL_PIXELFORMAT_RGBA32) {
      converted_.resize(image.rgba.size());
      if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                            image.width * 4, format_, converted_.data(), image.width * 4) == 0) {
        format = format_;
        from = converted_.data();
      }
    }
    // Words are kept without a texture, so a caller that draws pixels itself never causes one to
    // be made. Other formats are uploaded at once and keep no pixels.
    if (format == SDL_PIXELFORMAT_ARGB8888) {
      made.pixels.resize(image.rgba.size() / 4);
      std::memcpy(made.pixels.data(), from, image.rgba.size());
    } else {
      SDL_Texture* texture =
          SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
      if (texture == nullptr) return {};
      SDL_UpdateTexture(texture, nullptr, from, image.width * 4);
      SDL_SetTextureBlendMode(texture, baked.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      made.texture = TextureHandle(texture);
    }
    // The entry's cost is its baked bytes: a 100 by 50 picture counts as 20000.
    entry = &cache_.Insert(key, std::move(made), image.rgba.size(), &recent.handle);
    // Raising the count makes every other recent slot stale, because an insert may have evicted
    // what its handle points to. This slot takes the new count and stays usable.
    recent = {key, recent.handle, ++inserts_};
  }
  // An entry whose conversion failed has no pixels, so even a caller that asked for them must be
  // ready to receive a texture.
  if (pixels && !entry->pixels.empty())
    return {nullptr, entry->pixels.data(), entry->width, entry->height, entry->opaque};
  SDL_Texture* texture = TextureOf(*entry);
  if (texture == nullptr) return {};
  return {texture, nullptr, entry->width, entry->height, entry->opaque};
}

SDL_Texture* SpriteBaker::TextureOf(Entry& entry) {
  // Returns null if the entry has neither a texture nor pixels to make one from.
  if (entry.texture || entry.pixels.empty()) return entry.texture.get();
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, entry.width, entry.height);
  // The entry is left unchanged on failure, so the next request tries again.
  if (texture == nullptr) return nullptr;
  SDL_UpdateTexture(texture, nullptr, entry.pixels.data(), entry.width * 4);
  SDL_SetTextureBlendMode(texture, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // The pixels stay in the entry beside the texture, so it can serve both kinds of request from
  // now on.
  entry.texture = TextureHandle(texture);
  return texture;
}

}  // namespace engine::sdl
