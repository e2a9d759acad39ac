/*
 * Packs a collection's sprites into shared pages on the CPU and uploads each page as one texture.
 * The constructor pads every usable sprite into a cell, has PackShelves place the cells, copies
 * pixels into one surface per page, then turns surfaces into textures. Cells, `indices` and the
 * packed places share one order, while `sprites_` keeps the collection's own numbering. Find reads
 * only what the constructor left, so a sprite that was skipped or whose page failed comes back as
 * null.
 */
#include "engine/sdl/texture_atlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "engine/log.h"

namespace engine::sdl {
namespace {

constexpr int kPageSize = 2048;
// A gutter around each sprite, filled with copies of its edge pixels, so that filtering at a
// sprite's border never samples its neighbour.
constexpr int kGutter = 2;

// `left` and `top` are the picture's own corner, not its cell's: writing starts kGutter pixels
// before them. The image must not be empty, or the clamps get an upper bound below zero.
void CopyWithGutter(const Image& image, SDL_Surface* page, int left, int top) {
  auto* pixels = static_cast<std::uint8_t*>(page->pixels);
  for (int y = -kGutter; y < image.height + kGutter; ++y) {
    // With height 10, y runs from -2 to 11: rows -2 and -1 repeat row 0, rows 10 and 11 repeat row
    // 9.
    const int sy = std::clamp(y, 0, image.height - 1);
    std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(top + y) * page->pitch;
    for (int x = -kGutter; x < image.width + kGutter; ++x) {
      const int sx = std::clamp(x, 0, image.width - 1);
      std::memcpy(row + static_cast<std::ptrdiff_t>(left + x) * 4,
                  image.rgba.data() + (static_cast<std::size_t>(sy) * image.width + sx) * 4, 4);
    }
  }
}

}  // namespace

PackResult PackShelves(const std::vector<PackSize>& sizes, int pageWidth, int pageHeight) {
  PackResult result;
  result.places.resize(sizes.size());
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first means a shelf's first cell sets its height and later ones fit under it; equal
  // heights keep input order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });
  int page = -1;  // the page being filled
  int shelfY = 0, shelfHeight = 0, cursorX = 0;
  for (std::size_t i : order) {
    const PackSize size = sizes[i];
    // `page` and the cursor stay untouched, so later cells go on filling the shelf that was open.
    if (size.width > pageWidth || size.height > pageHeight) {
      result.places[i] = {static_cast<int>(result.pageSizes.size()), 0, 0};
      result.pageSizes.push_back(size);
      continue;
    }
    // Closing the shelf comes before the page test, which needs the new shelfY. On a 100x100 page,
    // 60x50 lands at (0,0), 50x40 at (0,50), and 60x30 would start at y 90, so it opens a new
    // page.
    if (page >= 0 && cursorX + size.width > pageWidth) {
      shelfY += shelfHeight;
      shelfHeight = 0;
      cursorX = 0;
    }
    if (page < 0 || shelfY + size.height > pageHeight) {
      page = static_cast<int>(result.pageSizes.size());
      result.pageSizes.push_back({0, 0});
      shelfY = shelfHeight = cursorX = 0;
    }
    result.places[i] = {page, cursorX, shelfY};
    cursorX += size.width;
    shelfHeight = std::max(shelfHeight, size.height);
    PackSize& extent = result.pageSizes[page];
    extent.width = std::max(extent.width, cursorX);
    extent.height = std::max(extent.height, shelfY + size.height);
  }
  return result;
}

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, const SpriteCollection& collection) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  // Software renderers report no limit.
  const int limit =
      info.max_texture_width > 0 ? std::min(kPageSize, info.max_texture_width) : kPageSize;
  std::vector<PackSize> cells;
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < collection.sprites.size(); ++i) {
    const Image& image = collection.sprites[i];
    // Guards the copy against reading past a short pixel buffer.
    const bool valid =
        image.width > 0 && image.height > 0 &&
        image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
    if (!valid) continue;
    cells.push_back({image.width + 2 * kGutter, image.height + 2 * kGutter});
    indices.push_back(i);
  }
  const PackResult packed = PackShelves(cells, limit, limit);
  std::vector<SDL_Surface*> surfaces;
  for (const PackSize& size : packed.pageSizes) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr)
      std::memset(surface->pixels, 0, static_cast<std::size_t>(surface->pitch) * surface->h);
    // Null is kept too, so that a page number still indexes its surface.
    surfaces.push_back(surface);
  }
  sprites_.resize(collection.sprites.size());
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const PackPlace place = packed.places[k];
    SDL_Surface* surface = surfaces[place.page];
    if (surface == nullptr) continue;
    const Image& image = collection.sprites[indices[k]];
    CopyWithGutter(image, surface, place.x + kGutter, place.y + kGutter);
    sprites_[indices[k]].source = {place.x + kGutter, place.y + kGutter, image.width, image.height};
  }
  for (SDL_Surface* surface : surfaces) {
    SDL_Texture* texture =
        surface != nullptr ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (texture == nullptr) {
      Log::Error("cannot upload sprites of \"" + collection.name + "\": " + SDL_GetError());
    } else {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    pages_.push_back(texture);
    SDL_FreeSurface(surface);
  }
  // Textures exist only after the upload above; a failed page leaves its sprites null.
  for (std::size_t k = 0; k < indices.size(); ++k)
    sprites_[indices[k]].texture = pages_[packed.places[k].page];
}

TextureAtlas::~TextureAtlas() {
  for (SDL_Texture* texture : pages_)
    if (texture != nullptr) SDL_DestroyTexture(texture);
}

const TextureAtlas::Sprite* TextureAtlas::Find(int index) const {
  if (index < 0 || index >= static_cast<int>(sprites_.size())) return nullptr;
  const Sprite& sprite = sprites_[index];
  return sprite.texture != nullptr ? &sprite : nullptr;
}

}  // namespace engine::sdl
