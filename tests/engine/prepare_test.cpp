// Making a hidden panel ready before it opens: what it would draw is found as if it were shown,
// and the renderer bakes and lays it out without drawing, so that its first frame draws exactly
// what it would have and makes nothing new.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/sdl/sdl_renderer.h"
#include "runtime_fixture.h"

namespace engine {
namespace {

// Checks the renderer's Prepare call in two tests and the runtime's BuildDrawListAsShown in a
// third. For the renderer, PanelList supplies one fixed list whose sprites name pictures in
// collection 0, so the Gradient pictures must be added before anything is prepared or drawn.
// DrawOnce runs that list through a fresh renderer and returns pixels and cache counts, which lets
// a prepared run be compared with a plain one without shared state. The runtime test needs no
// pictures: it builds small object trees and compares draw commands, telling sprites apart by
// index.
Image Gradient(int size) {
  Image image{size, size, {}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(x * 255 / size),
                                           static_cast<std::uint8_t>(y * 255 / size), 90, 255});
  return image;
}

// Always names collection 0, unmirrored and unclipped. A slice of 0 leaves the picture whole,
// while a positive one gives the nine-slice border.
DrawCommand Sprite(int index, Rect rect, float rotation = 0, Color tint = {255, 255, 255, 255},
                   float slice = 0) {
  return {DrawSprite{0, index, rect, rotation, false, tint, slice}, std::nullopt};
}

// A panel's worth: plain, turned, tinted and nine-sliced pictures, and two texts.
DrawList PanelList() {
  DrawList list;
  list.clear = {40, 40, 40, 255};
  list.commands = {
      Sprite(0, {-200, 300, 180, 120}),
      Sprite(1, {150, 300, 90, 90}, 33),
      Sprite(0, {0, 0, 96, 96}, 0, {120, 200, 255, 255}),
      Sprite(1, {0, -300, 400, 160}, 0, {255, 255, 255, 255}, 24),
      {DrawText{"Library", {0, 500, 600, 80}, 48, {255, 255, 255, 255}, TextAlign::Center},
       std::nullopt},
      {DrawText{"A + B = C, and a longer line that wraps in its box",
                {0, -500, 300, 200},
                28,
                {255, 240, 200, 255},
                TextAlign::Left},
       std::nullopt},
  };
  return list;
}

// The counts are totals held by the renderer, not work done in one frame, so "nothing new" shows
// as two equal readings.
struct Frame {
  std::vector<std::uint8_t> pixels;
  std::size_t baked = 0, lines = 0;
};

// Draws the list once, made ready before or not, and reads what the renderer holds after.
Frame DrawOnce(bool prepared) {
  std::string error;
  auto renderer = sdl::SdlRenderer::Software(360, 640, &error);
  EXPECT_NE(renderer, nullptr) << error;
  // An empty frame marks failure; the caller must check for it, since two empty frames would
  // compare equal.
  if (!renderer) return {};
  renderer->AddCollection({"pictures", SpriteList{Gradient(32), Gradient(48)}});
  const DrawList list = PanelList();
  Frame before;
  if (prepared) {
    // Prepare returns the index of the next command to do, so a full pass from 0 gives the list's
    // size, here 6.
    EXPECT_EQ(renderer->Prepare(list, 0, [] { return true; }), list.commands.size());
    before.baked = renderer->BakedSprites();
    before.lines = renderer->RenderedTextLines();
    // Two pictures give four bakes, because each sprite command differs in size, turn, tint or
    // slice.
    EXPECT_GE(before.baked, 4u);
    // A lower bound, since the second text wraps into a number of lines that depends on the font.
    EXPECT_GE(before.lines, 2u);
  }
  renderer->Draw(list);
  Frame frame;
  frame.baked = renderer->BakedSprites();
  frame.lines = renderer->RenderedTextLines();
  if (prepared) {
    // The first frame after making ready bakes and renders nothing new.
    EXPECT_EQ(frame.baked, before.baked);
    EXPECT_EQ(frame.lines, before.lines);
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_RGBA32);
  EXPECT_EQ(SDL_RenderReadPixels(renderer->Raw(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                 shot->pitch),
            0);
  const auto* bytes = static_cast<const std::uint8_t*>(shot->pixels);
  // Copies whole rows by pitch: 360 pixels of 4 bytes by 640 rows is 921600 bytes. The copy must
  // come before the surface is freed.
  frame.pixels.assign(bytes, bytes + static_cast<std::size_t>(shot->pitch) * shot->h);
  SDL_FreeSurface(shot);
  return frame;
}

TEST(Prepare, TheFirstFrameAfterIsTheSamePictureAndMakesNothingNew) {
  const Frame plain = DrawOnce(false);
  const Frame prepared = DrawOnce(true);
  ASSERT_FALSE(plain.pixels.empty());
  EXPECT_TRUE(prepared.pixels == plain.pixels);
  EXPECT_EQ(prepared.baked, plain.baked);
  EXPECT_EQ(prepared.lines, plain.lines);
}

TEST(Prepare, StopsWhenTheFrameHasNoTimeLeftAndGoesOnFromThere) {
  std::string error;
  auto renderer = sdl::SdlRenderer::Software(360, 640, &error);
  ASSERT_NE(renderer, nullptr) << error;
  renderer->AddCollection({"pictures", SpriteList{Gradient(32), Gradient(48)}});
  const DrawList list = PanelList();
  EXPECT_EQ(renderer->Prepare(list, 0, [] { return false; }), 0u);
  EXPECT_EQ(renderer->BakedSprites(), 0u);
  // The callback says yes at 2 and at 1, then no at 0, so two commands are done.
  int allowed = 2;
  EXPECT_EQ(renderer->Prepare(list, 0, [&] { return allowed-- > 0; }), 2u);
  EXPECT_EQ(renderer->BakedSprites(), 2u);
  // Resumes at the returned index: commands 2 and 3 add two bakes to the earlier two, and the
  // texts add none to this count.
  EXPECT_EQ(renderer->Prepare(list, 2, [] { return true; }), list.commands.size());
  EXPECT_EQ(renderer->BakedSprites(), 4u);
  EXPECT_EQ(renderer->Prepare(list, list.commands.size(), [] { return true; }),
            list.commands.size());
}

class PrepareBuild : public engine_test::RuntimeTest {};

TEST_F(PrepareBuild, AHiddenPanelDrawsWhatShowingItWouldShowAndNothingElse) {
  GameObject& canvas = runtime.CreateObject("canvas");
  canvas.SetLayer(Layer::Canvas);
  GameObject& panel = runtime.CreateObject("panel", &canvas);
  panel.SetLocalPosition({100, 50, -10});
  panel.AddComponent<SpriteRenderer>(0, 1, Vec2{400, 300});
  GameObject& row = runtime.CreateObject("row", &panel);
  row.SetLocalPosition({0, 20, -1});
  row.AddComponent<SpriteRenderer>(0, 2, Vec2{40, 40});
  GameObject& closed = runtime.CreateObject("closed", &panel);
  closed.AddComponent<SpriteRenderer>(0, 3, Vec2{40, 40});
  // Switched off by itself, so it must stay out even when its parent counts as shown.
  closed.SetActive(false);
  GameObject& other = runtime.CreateObject("other", &canvas);
  other.AddComponent<SpriteRenderer>(0, 4, Vec2{40, 40});
  panel.SetActive(false);

  // Must be built while the panel is still inactive; otherwise it would only repeat the ordinary
  // list.
  const DrawList hidden = runtime.BuildDrawListAsShown(panel);
  panel.SetActive(true);
  // Shown, the panel draws exactly these commands among the rest of the canvas.
  DrawList shown = runtime.BuildDrawList();
  // Drops only the sprite outside the panel. Commands that are not sprites give a null pointer and
  // stay, so an unexpected one would fail the comparison below.
  std::erase_if(shown.commands, [](const DrawCommand& c) {
    const auto* s = std::get_if<DrawSprite>(&c.what);
    return s && s->index == 4;
  });
  ASSERT_EQ(hidden.commands.size(), 2u);
  EXPECT_TRUE(hidden.commands == shown.commands);
  EXPECT_EQ(std::get<DrawSprite>(hidden.commands[0].what).index, 1);
  EXPECT_EQ(std::get<DrawSprite>(hidden.commands[1].what).index, 2);
}

}  // namespace
}  // namespace engine
