#pragma once
// A sprite collection packed into a few large textures, so that drawing a frame binds few
// textures however many sprites it shows.

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/render.h"

namespace engine::sdl {

struct PackSize {
  int width = 0;
  int height = 0;
};

/// Where one rectangle went: a page and its top-left corner there.
struct PackPlace {
  int page = 0;
  int x = 0;
  int y = 0;
};

struct PackResult {
  std::vector<PackPlace> places;    // one per input size, in input order
  std::vector<PackSize> pageSizes;  // each page's used extent
};

/// Shelf packing: tallest first, left to right in rows, a new page when a page of
/// `pageWidth` x `pageHeight` is full. A rectangle larger than a page gets a page of its own.
PackResult PackShelves(const std::vector<PackSize>& sizes, int pageWidth, int pageHeight);

class TextureAtlas {
 public:
  /// A sprite's texture and its pixels there; null texture for an empty sprite.
  struct Sprite {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
  };

  /// Packs and uploads a collection (straight-alpha RGBA) to a renderer.
  TextureAtlas(SDL_Renderer* renderer, const SpriteCollection& collection);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  /// The sprite at an index, or null when out of range or empty.
  const Sprite* Find(int index) const;

 private:
  std::vector<SDL_Texture*> pages_;
  std::vector<Sprite> sprites_;
};

}  // namespace engine::sdl
