#pragma once
// Sprites resampled once to the exact pixels they cover on screen, for renderers that draw on
// the CPU. SDL's software renderer stretches, tints and blends every pixel of every sprite
// every frame on a slow generic path, and cuts nine-slices into triangles; a baked sprite is
// copied straight, and an opaque one without blending at all.

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render.h"
#include "engine/sdl/lru_cache.h"
#include "engine/sdl/texture_handle.h"

namespace engine::sdl {

/// How one sprite lands on screen, in whole pixels.
struct BakeRequest {
  int width = 0;  // the sprite's unturned size on screen
  int height = 0;
  float slicePixels = 0;  // >0: nine-slice corners this many screen pixels wide
  int sliceSource = 0;    // ... showing this many source pixels
  Color tint;
  bool flipX = false;
  int rotation = 0;  // whole degrees counter-clockwise, 0..359
};

/// The baked picture: straight alpha RGBA, the bounding box of the turned sprite.
struct BakedImage {
  Image image;
  bool opaque = false;  // every pixel fully covered: no blending needed
};

/// Resamples `source` (bilinear, in premultiplied alpha, never mixing two nine-slice pieces),
/// tints and mirrors it, then turns it about its centre.
BakedImage BakeImage(const Image& source, const BakeRequest& request);

class SpriteBaker {
 public:
  /// A baked sprite ready to copy: its pixel size and either its texture or, asked for its
  /// pixels, those (0xAARRGGBB words, row after row). Both null when unbakeable.
  struct Baked {
    SDL_Texture* texture = nullptr;
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel fully covered
  };

  /// Bakes for one renderer, keeping at most about `byteCapacity` bytes of baked pixels.
  SpriteBaker(SDL_Renderer* renderer, std::size_t byteCapacity = 64u << 20);
  ~SpriteBaker();
  SpriteBaker(const SpriteBaker&) = delete;
  SpriteBaker& operator=(const SpriteBaker&) = delete;

  /// Keeps a collection's pictures (shared, painted when first baked); its index is the order
  /// of the calls.
  void AddCollection(const SpriteCollection& collection);
  /// Whether Get can give pixels for a renderer that draws them itself (the baked order is
  /// 0xAARRGGBB words).
  bool HasPixels() const { return format_ == SDL_PIXELFORMAT_ARGB8888; }
  /// The baked sprite, made now if it is not cached: its pixels when `pixels` is asked for and
  /// HasPixels, else its texture. Valid until the next call.
  Baked Get(int collection, int index, const BakeRequest& request, bool pixels = false);
  /// Number of baked sprites held.
  std::size_t Size() const { return cache_.Size(); }

 private:
  struct Entry {
    TextureHandle texture;              // made when first asked for
    std::vector<std::uint32_t> pixels;  // in the baked order, when it is 0xAARRGGBB
    int width = 0;
    int height = 0;
    bool opaque = false;
  };
  // What tells two baked sprites apart: the picture and every field of the request (the slice
  // width in 64ths of a pixel). Drawing looks every sprite up every frame, so it is a few
  // words compared and hashed as they are.
  struct Key {
    std::int32_t collection = 0;
    std::int32_t index = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t slice = 0;
    std::int32_t sliceSource = 0;
    std::int32_t rotation = 0;
    std::uint32_t tint = 0;  // red in the low byte, alpha in the high
    bool flipX = false;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  // The entry's texture, made from its pixels if it has none yet (null when that fails).
  SDL_Texture* TextureOf(Entry& entry);
  using Cache = LruCache<Entry, Key, KeyHash>;
  // A key met lately and where its entry is held, found again by the key's hash alone: a frame
  // asks for the same few sprites thousands of times (every ant of a kind, every cell of a
  // state). Valid while `inserts` is the cache's count of inserts (an insert may evict).
  struct Recent {
    Key key;
    Cache::Handle handle;
    std::uint64_t inserts = 0;
  };
  static constexpr std::size_t kRecent = 1024;

  SDL_Renderer* renderer_;
  // The pixel order baked textures are made in: the renderer's own first order with alpha (the
  // window's order, for the software renderer), so that drawing them converts nothing.
  std::uint32_t format_;
  std::vector<std::uint8_t> converted_;  // a baked image in that order, before it is uploaded
  std::vector<SpriteList> collections_;
  Cache cache_;
  std::uint64_t inserts_ = 1;  // inserts into cache_, counted from 1 so that no Recent is valid
  std::vector<Recent> recent_ = std::vector<Recent>(kRecent);
};

}  // namespace engine::sdl
