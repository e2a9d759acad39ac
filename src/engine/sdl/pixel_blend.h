#pragma once
// Blended copies of baked sprites straight into a 32-bit target, for the software renderer.
//
// SDL's own blit of a sprite with per-pixel alpha takes one pixel at a time; these take four or
// eight and give the very same bytes: a fully transparent pixel leaves the target as it is, an
// opaque one is copied, and the others mix each channel as (s * a >> 8) + (d * (255 - a) >> 8),
// the alpha byte as (s * 255 >> 8) + (d * (255 - a) >> 8). Pixels are 0xAARRGGBB words (the
// alpha byte of the target is whatever it holds).

#include <SDL2/SDL.h>

#include <cstdint>

namespace engine::sdl {

/// Mixes `count` source pixels over as many target pixels, eight at a time where the processor
/// can.
void BlendPixels(const std::uint32_t* source, std::uint32_t* target, int count);
/// The same, four at a time at most (what processors without AVX2 run).
void BlendPixelsNarrow(const std::uint32_t* source, std::uint32_t* target, int count);

/// A 32-bit picture in memory: `pitch` bytes from one row to the next.
struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

/// Draws a `width` x `height` sprite with its top-left corner at (x, y) of `target`, inside
/// `clip` (target pixels): blended, or copied when `opaque`.
void DrawPixels(const std::uint32_t* sprite, int width, int height, bool opaque,
                const PixelView& target, int x, int y, const SDL_Rect& clip);

}  // namespace engine::sdl
