#pragma once
// An SDL texture owned by the one who holds it: destroyed with the handle.

#include <SDL2/SDL.h>

#include <memory>

namespace engine::sdl {

struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

/// Owns one texture; the renderer that made it must outlive the handle.
using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;

}  // namespace engine::sdl
