#pragma once
// Rendered text lines and their layouts, kept between frames: labels repeat every frame, and
// rendering a line with FreeType costs far more than drawing its texture.

#include <SDL2/SDL.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/sdl/font_set.h"
#include "engine/sdl/lru_cache.h"
#include "engine/sdl/text_layout.h"
#include "engine/sdl/texture_handle.h"

namespace engine::sdl {

/// One line rendered white with straight alpha; colour and opacity come from texture mods.
struct TextLine {
  SDL_Texture* texture = nullptr;  // null for an empty or unrenderable line
  int width = 0;
  int height = 0;
};

class TextCache {
 public:
  /// Caches for one SDL renderer, holding at most `lineCapacity` textures.
  TextCache(SDL_Renderer* renderer, FontSet& fonts, std::size_t lineCapacity = 256,
            std::size_t layoutCapacity = 256);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The layout of a text in a box of pixels (see LayoutText). Valid until the next call.
  const TextLayout& Layout(const std::string& text, int pixelSize, int maxWidth, int maxHeight);
  /// A line rendered at a pixel size (blended). The texture lives until the next call.
  TextLine Line(const std::string& line, int pixelSize);
  /// Rendered lines held.
  std::size_t Lines() const { return lines_.Size(); }

 private:
  struct CachedLine {
    TextureHandle texture;
    int width = 0;
    int height = 0;
  };

  void FollowFace();

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  LruCache<CachedLine> lines_;
  LruCache<TextLayout> layouts_;
  int faceSerial_ = 0;
  bool reportedRenderFailure_ = false;
};

}  // namespace engine::sdl
