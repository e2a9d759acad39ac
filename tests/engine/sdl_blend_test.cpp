// The software renderer draws baked sprites into the frame itself: the picture is SDL's own,
// byte for byte, wherever the sprite lands, however it is clipped, whatever its alpha.

#include "engine/sdl/pixel_blend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace engine::sdl {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Make(int width, int height, std::uint32_t format) {
  return {SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface};
}

std::uint32_t* Row(SDL_Surface& s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch);
}

// Alpha mostly clear or opaque, as a sprite's is, with every value in between now and then.
std::uint32_t RandomPixel(std::mt19937& random) {
  const std::uint32_t colour = random() & 0xffffff;
  const std::uint32_t pick = random() % 4;
  const std::uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() % 256;
  return alpha << 24 | colour;
}

TEST(SoftwareBlend, DrawsTheBytesSdlBlitsAtEveryPlaceClipAndAlpha) {
  std::mt19937 random(7);
  const int kWidth = 61, kHeight = 43;
  Surface ours = Make(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
  Surface sdls = Make(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(ours && sdls);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) Row(*ours, y)[x] = Row(*sdls, y)[x] = random();
  const PixelView target{static_cast<std::uint32_t*>(ours->pixels), kWidth, kHeight, ours->pitch};

  for (int round = 0; round < 300; ++round) {
    // Sprites of every width (the four-pixel steps and what is left over), some opaque, some
    // reaching past the target's edges, each inside a clip of its own.
    const int w = 1 + static_cast<int>(random() % 23), h = 1 + static_cast<int>(random() % 17);
    const bool opaque = round % 5 == 0;
    Surface sprite = Make(w, h, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(sprite);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = RandomPixel(random);
        Row(*sprite, y)[x] = opaque ? p | 0xff000000u : p;
      }
    SDL_SetSurfaceBlendMode(sprite.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int x = static_cast<int>(random() % (kWidth + 20)) - 10;
    const int y = static_cast<int>(random() % (kHeight + 20)) - 10;
    const SDL_Rect clip{static_cast<int>(random() % 20), static_cast<int>(random() % 15),
                        static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight)};
    std::vector<std::uint32_t> pixels;
    for (int row = 0; row < h; ++row)
      pixels.insert(pixels.end(), Row(*sprite, row), Row(*sprite, row) + w);

    SDL_SetClipRect(sdls.get(), &clip);
    SDL_Rect at{x, y, w, h};
    ASSERT_EQ(SDL_BlitSurface(sprite.get(), nullptr, sdls.get(), &at), 0) << SDL_GetError();
    DrawPixels(pixels.data(), w, h, opaque, target, x, y, clip);

    for (int ty = 0; ty < kHeight; ++ty)
      for (int tx = 0; tx < kWidth; ++tx)
        ASSERT_EQ(Row(*ours, ty)[tx] & 0xffffff, Row(*sdls, ty)[tx] & 0xffffff)
            << "pixel " << tx << ", " << ty << " after sprite " << round << " (" << w << " x " << h
            << " at " << x << ", " << y << (opaque ? ", opaque" : "") << ")";
  }
}

TEST(SoftwareBlend, EightAtATimeGivesTheBytesOfFourAtATime) {
  // Rows of every length around the steps (eight, four, what is left over), at every alignment.
  std::mt19937 random(11);
  for (int count = 0; count <= 40; ++count)
    for (int offset = 0; offset < 8; ++offset) {
      std::vector<std::uint32_t> source(static_cast<std::size_t>(count + offset));
      std::vector<std::uint32_t> wide(source.size()), narrow;
      for (std::uint32_t& p : source) p = RandomPixel(random);
      for (std::uint32_t& p : wide) p = random();
      narrow = wide;
      BlendPixels(source.data() + offset, wide.data() + offset, count);
      BlendPixelsNarrow(source.data() + offset, narrow.data() + offset, count);
      ASSERT_EQ(wide, narrow) << count << " pixels from " << offset;
    }
}

}  // namespace
}  // namespace engine::sdl
