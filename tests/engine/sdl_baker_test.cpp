// Sprites baked to their screen pixels for the CPU renderer: resampling, nine-slice pieces,
// tint, and the byte budget of the cache.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/lru_cache.h"
#include "engine/sdl/sprite_baker.h"

namespace engine::sdl {
namespace {

struct Rgba {
  int r, g, b, a;
};

Image FromColumns(const std::vector<Rgba>& columns, int height) {
  Image image{static_cast<int>(columns.size()), height, {}};
  for (int y = 0; y < height; ++y)
    for (const Rgba& c : columns)
      image.rgba.insert(image.rgba.end(),
                        {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                         static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
  return image;
}

Rgba At(const Image& image, int x, int y) {
  const std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kClear{0, 0, 0, 0};

TEST(SdlSpriteBaker, ResamplesTintsAndMirrors) {
  // Red on the left, blue on the right, four pixels each; baked to 4 x 2, tinted half green.
  const Image halves = FromColumns({kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue}, 4);
  BakeRequest request;
  request.width = 4;
  request.height = 2;
  request.tint = {255, 128, 255, 255};
  BakedImage baked = BakeImage(halves, request);
  ASSERT_EQ(baked.image.width, 4);
  ASSERT_EQ(baked.image.height, 2);
  EXPECT_TRUE(baked.opaque);
  EXPECT_EQ(At(baked.image, 0, 1).r, 255);
  EXPECT_EQ(At(baked.image, 3, 0).b, 255);
  EXPECT_EQ(At(baked.image, 3, 0).r, 0);

  request.flipX = true;
  request.tint = {255, 255, 255, 128};  // half see-through
  baked = BakeImage(halves, request);
  EXPECT_FALSE(baked.opaque);
  EXPECT_EQ(At(baked.image, 0, 0).b, 255) << "mirrored";
  EXPECT_EQ(At(baked.image, 3, 0).r, 255);
  EXPECT_NEAR(At(baked.image, 0, 0).a, 128, 1);
}

TEST(SdlSpriteBaker, EdgesAgainstClearPixelsKeepTheirColourAndShrinkingAverages) {
  // Blending in straight alpha would darken the red next to the clear half.
  const Image half = FromColumns({kRed, kRed, kClear, kClear}, 2);
  BakeRequest request;
  request.width = 7;
  request.height = 2;
  const BakedImage edge = BakeImage(half, request);
  for (int x = 0; x < 7; ++x) {
    const Rgba p = At(edge.image, x, 0);
    if (p.a > 0) {
      EXPECT_EQ(p.r, 255) << x;
    }
  }
  EXPECT_EQ(At(edge.image, 6, 0).a, 0);

  // One-pixel stripes shrunk three times: each pixel covers white, black, white. A single
  // sample in its middle would see only black.
  const Image stripes =
      FromColumns({kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}, 3);
  request.width = 3;
  request.height = 1;
  const BakedImage small = BakeImage(stripes, request);
  EXPECT_NEAR(At(small.image, 0, 0).r, 170, 3);
  EXPECT_NEAR(At(small.image, 1, 0).r, 85, 3);
}

TEST(SdlSpriteBaker, NineSlicePiecesNeverMix) {
  // 9 x 9: a 3-pixel red frame round a blue centre, stretched to 30 x 12 with 3-pixel corners.
  Image framed{9, 9, {}};
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const bool frame = x < 3 || y < 3 || x >= 6 || y >= 6;
      framed.rgba.insert(framed.rgba.end(), {static_cast<std::uint8_t>(frame ? 255 : 0), 0,
                                             static_cast<std::uint8_t>(frame ? 0 : 255), 255});
    }
  BakeRequest request;
  request.width = 30;
  request.height = 12;
  request.slicePixels = 3;
  request.sliceSource = 3;
  const BakedImage baked = BakeImage(framed, request);
  for (int x = 3; x < 27; ++x) {
    EXPECT_EQ(At(baked.image, x, 6).b, 255) << "centre column " << x;
    EXPECT_EQ(At(baked.image, x, 1).r, 255) << "top edge column " << x;
  }
  for (int y = 3; y < 9; ++y) {
    EXPECT_EQ(At(baked.image, 2, y).r, 255) << "left edge row " << y;
    EXPECT_EQ(At(baked.image, 3, y).b, 255) << "first centre pixel, row " << y;
  }
}

TEST(SdlSpriteBaker, TurningSwapsTheBoundingBox) {
  const Image halves = FromColumns({kRed, kRed, kBlue, kBlue}, 2);
  BakeRequest request;
  request.width = 4;
  request.height = 2;
  request.rotation = 90;
  const BakedImage turned = BakeImage(halves, request);
  ASSERT_EQ(turned.image.width, 2);
  ASSERT_EQ(turned.image.height, 4);
  // A quarter turn counter-clockwise on screen: the right half goes up.
  EXPECT_EQ(At(turned.image, 1, 0).b, 255);
  EXPECT_EQ(At(turned.image, 0, 3).r, 255);
}

TEST(SdlSpriteBaker, CacheKeepsItsByteBudgetButAlwaysTheNewest) {
  LruCache<int> cache(10);
  cache.Insert("a", 1, 4);
  cache.Insert("b", 2, 4);
  cache.Insert("c", 3, 4);  // 12 > 10: "a" goes
  EXPECT_EQ(cache.Find("a"), nullptr);
  EXPECT_EQ(cache.Cost(), 8u);
  cache.Insert("b", 20, 1);  // replacing gives back the old cost
  EXPECT_EQ(cache.Cost(), 5u);
  cache.Insert("huge", 4, 50);
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(*cache.Find("huge"), 4);
}

TEST(SdlSpriteBaker, EveryFieldOfARequestIsASpriteOfItsOwn) {
  // A software renderer on a surface in the window's order: the baker keeps pixels for it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    SpriteBaker baker(renderer);
    const Image halves = FromColumns({kRed, kRed, kBlue, kBlue}, 4);
    baker.AddCollection({"one", SpriteList({halves, halves})});
    baker.AddCollection({"two", SpriteList({halves})});
    BakeRequest base;
    base.width = 8;
    base.height = 8;
    struct Case {
      const char* name;
      int collection, index;
      void (*change)(BakeRequest&);
    };
    const Case cases[] = {
        {"the same again", 0, 0, [](BakeRequest&) {}},
        {"another collection", 1, 0, [](BakeRequest&) {}},
        {"another picture", 0, 1, [](BakeRequest&) {}},
        {"wider", 0, 0, [](BakeRequest& r) { r.width = 9; }},
        {"taller", 0, 0, [](BakeRequest& r) { r.height = 9; }},
        {"sliced", 0, 0, [](BakeRequest& r) { r.slicePixels = 2; }},
        {"sliced a 64th wider", 0, 0, [](BakeRequest& r) { r.slicePixels = 2 + 1.0f / 64; }},
        {"sliced from more source", 0, 0, [](BakeRequest& r) { r.sliceSource = 1; }},
        {"tinted red", 0, 0, [](BakeRequest& r) { r.tint.r = 10; }},
        {"tinted green", 0, 0, [](BakeRequest& r) { r.tint.g = 10; }},
        {"tinted blue", 0, 0, [](BakeRequest& r) { r.tint.b = 10; }},
        {"fainter", 0, 0, [](BakeRequest& r) { r.tint.a = 10; }},
        {"mirrored", 0, 0, [](BakeRequest& r) { r.flipX = true; }},
        {"turned", 0, 0, [](BakeRequest& r) { r.rotation = 90; }},
    };
    ASSERT_NE(baker.Get(0, 0, base, true).pixels, nullptr);
    std::size_t expected = 1;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      BakeRequest request = base;
      c.change(request);
      EXPECT_NE(baker.Get(c.collection, c.index, request, true).pixels, nullptr);
      if (std::string(c.name) != "the same again") ++expected;
      EXPECT_EQ(baker.Size(), expected);
      // Asked again, each is found, not baked twice.
      baker.Get(c.collection, c.index, request, true);
      EXPECT_EQ(baker.Size(), expected);
    }
    // A mirrored request gives the mirrored pixels, not the plain ones kept before it.
    BakeRequest mirrored = base;
    mirrored.flipX = true;
    const std::uint32_t plainLeft = baker.Get(0, 0, base, true).pixels[0];
    const std::uint32_t mirroredLeft = baker.Get(0, 0, mirrored, true).pixels[0];
    EXPECT_NE(plainLeft, mirroredLeft);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::sdl
