// Drawing through the software renderer, letterboxing, and the headless and window backends.
// Nothing here needs a display.

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/backends.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/sdl_renderer.h"
#include "support/temp_folder.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

const Color kRed{255, 0, 0, 255};
const Color kGreen{0, 255, 0, 255};
const Color kBlue{0, 0, 255, 255};
const Color kWhite{255, 255, 255, 255};
const Color kEarth{43, 29, 18, 255};  // the bars beside the canvas
const Color kGrey{40, 40, 40, 255};

Image Solid(int width, int height, Color color) {
  Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
  return image;
}

// Left half one colour, right half another: shows mirroring and turning.
Image Halves(int size, Color left, Color right) {
  Image image{size, size, {}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Color c = x < size / 2 ? left : right;
      image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    }
  return image;
}

// A square with a frame of `border` pixels in one colour round a centre of another; the
// frame's left side may have a colour of its own.
Image Framed(int size, int border, Color frame, Color centre, Color leftSide) {
  Image image{size, size, {}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool edge = x < border || y < border || x >= size - border || y >= size - border;
      const Color c = x < border ? leftSide : edge ? frame : centre;
      image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    }
  return image;
}

DrawCommand Sprite(int index, Rect rect, float rotation = 0, bool flipX = false,
                   Color tint = kWhite, float slice = 0, int collection = 0) {
  return {DrawSprite{collection, index, rect, rotation, flipX, tint, slice}, std::nullopt};
}

DrawCommand Fill(Rect rect, Color color, float rotation = 0, std::optional<Rect> clip = {}) {
  return {DrawFill{rect, color, rotation}, clip};
}

// A PNG read back into straight RGBA bytes.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool Loaded() const { return surface_ != nullptr; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }
  Color At(int x, int y) const {
    const auto* p =
        static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

::testing::AssertionResult Near(Color actual, Color expected, int tolerance = 3) {
  const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << ") wanted (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
           << ")";
  return ::testing::AssertionSuccess();
}

// Draws a list into a software renderer of the given size and reads the screenshot back.
std::unique_ptr<Picture> Shoot(const testing_support::TempFolder& dir, int width, int height,
                               const SpriteCollection& sprites, const DrawList& list) {
  std::string error;
  auto renderer = SdlRenderer::Software(width, height, &error);
  EXPECT_NE(renderer, nullptr) << error;
  if (!renderer) return nullptr;
  EXPECT_EQ(renderer->AddCollection(sprites), 0);
  renderer->Draw(list);
  const std::string path = dir.Path("frame.png");
  EXPECT_TRUE(renderer->Screenshot(path));
  auto picture = std::make_unique<Picture>(path);
  EXPECT_TRUE(picture->Loaded()) << IMG_GetError();
  if (!picture->Loaded()) return nullptr;
  return picture;
}

TEST(SdlBackendLetterbox, MapsCanvasToPixelsAndBack) {
  struct Case {
    int width, height;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {960, 540, 0.421875f, 328.125f, 0.0f},  // landscape: bars left and right
      {540, 960, 0.75f, 0.0f, 0.0f},          // portrait of the canvas's own shape
      {1080, 2400, 1.5f, 0.0f, 240.0f},       // a tall phone: bars above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Letterbox box = Letterbox::Fit(c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
    const Point topLeft = box.ToPixels(-360, 640);
    EXPECT_FLOAT_EQ(topLeft.x, c.offsetX);
    EXPECT_FLOAT_EQ(topLeft.y, c.offsetY);
    const Point bottomRight = box.ToPixels(360, -640);
    EXPECT_FLOAT_EQ(bottomRight.x, c.width - c.offsetX);
    EXPECT_FLOAT_EQ(bottomRight.y, c.height - c.offsetY);
    const Point centre = box.ToPixels(0, 0);
    EXPECT_FLOAT_EQ(centre.x, c.width / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, c.height / 2.0f);
    // y grows upwards on the canvas, downwards in pixels.
    EXPECT_LT(box.ToPixels(0, 100).y, centre.y);
    for (const Point p : {Point{-200, 300}, Point{359, -639}, Point{12.5f, -7.25f}}) {
      const Point back = box.ToCanvas(box.ToPixels(p.x, p.y).x, box.ToPixels(p.x, p.y).y);
      EXPECT_NEAR(back.x, p.x, 1e-3);
      EXPECT_NEAR(back.y, p.y, 1e-3);
    }
  }
}

TEST(SdlBackendDraw, SpritesLandWhereTheCanvasPutsThem) {
  SpriteCollection sprites{"test",
                           {Solid(8, 8, kRed), Halves(8, kGreen, kBlue), Solid(8, 8, kWhite)}};
  DrawList list;
  list.clear = kGrey;
  list.commands = {
      Sprite(0, {-200, 400, 200, 200}),
      Sprite(1, {200, 400, 200, 200}),
      Sprite(1, {200, 0, 200, 200}, 0, true),
      Sprite(2, {-200, 0, 200, 200}, 0, false, {255, 128, 0, 255}),
      Sprite(0, {-200, -400, 200, 200}, 0, false, {255, 255, 255, 128}),
      Sprite(1, {200, -400, 200, 200}, 90),
  };
  testing_support::TempFolder dir{"formicary-shot"};
  // Landscape output: the canvas is 303.75 pixels wide from x = 328.125, scale 0.421875.
  auto picture = Shoot(dir, 960, 540, sprites, list);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->Width(), 960);
  ASSERT_EQ(picture->Height(), 540);
  const Letterbox box = Letterbox::Fit(960, 540);
  auto at = [&](float x, float y) {
    const Point p = box.ToPixels(x, y);
    return picture->At(static_cast<int>(p.x), static_cast<int>(p.y));
  };

  EXPECT_TRUE(Near(at(-200, 400), kRed));
  EXPECT_TRUE(Near(at(-200 - 95, 400 + 95), kRed)) << "corner of the sprite";
  EXPECT_TRUE(Near(at(-200 - 105, 400), kGrey)) << "just outside the sprite";
  EXPECT_TRUE(Near(at(150, 400), kGreen));
  EXPECT_TRUE(Near(at(250, 400), kBlue));
  EXPECT_TRUE(Near(at(150, 0), kBlue)) << "mirrored";
  EXPECT_TRUE(Near(at(250, 0), kGreen)) << "mirrored";
  EXPECT_TRUE(Near(at(-200, 0), {255, 128, 0, 255})) << "tinted";
  EXPECT_TRUE(Near(at(-200, -400), {148, 20, 20, 255}, 4)) << "half transparent over grey";
  // Turned a quarter counter-clockwise: the left half now lies below.
  EXPECT_TRUE(Near(at(200, -450), kGreen));
  EXPECT_TRUE(Near(at(200, -350), kBlue));
  EXPECT_TRUE(Near(at(0, 0), kGrey));

  // The bars beside the canvas are the dark earth; the canvas starts right where they end.
  for (int y : {0, 270, 539}) {
    EXPECT_TRUE(Near(picture->At(5, y), kEarth, 0));
    EXPECT_TRUE(Near(picture->At(325, y), kEarth, 0));
    EXPECT_TRUE(Near(picture->At(331, y), kGrey));
    EXPECT_TRUE(Near(picture->At(629, y), kGrey));
    EXPECT_TRUE(Near(picture->At(635, y), kEarth, 0));
    EXPECT_TRUE(Near(picture->At(954, y), kEarth, 0));
  }
}

TEST(SdlBackendDraw, AScreenTallerThanTheCanvasHasBarsOfEarthAboveAndBelow) {
  // A phone of 412 x 915 points at device scale 2: the canvas is 824 x 1464.9 pixels with
  // 182.6 pixels above and below it.
  DrawList list;
  list.clear = kGrey;
  list.commands = {Fill({0, 0, kCanvasWidth, kCanvasHeight}, kRed)};
  testing_support::TempFolder dir{"formicary-shot"};
  auto picture = Shoot(dir, 824, 1830, SpriteCollection{"none", {}}, list);
  ASSERT_NE(picture, nullptr);
  for (int x : {0, 412, 823}) {
    for (int y : {0, 100, 180, 1650, 1729, 1829}) EXPECT_TRUE(Near(picture->At(x, y), kEarth, 0));
    for (int y : {185, 915, 1644}) EXPECT_TRUE(Near(picture->At(x, y), kRed));
  }
}

TEST(SdlBackendDraw, OnlyTheSpritesDrawnArePaintedAndEachOnce) {
  // A collection that counts its paintings: handing it to the renderer paints nothing, a frame
  // paints the one sprite it shows, and a copy of the collection shares what was painted.
  std::vector<int> painted(3, 0);
  const Color colours[3] = {kRed, kGreen, kBlue};
  SpriteCollection sprites{"counted", SpriteList(3, [&](std::size_t i) {
                             ++painted[i];
                             return Solid(8, 8, colours[i]);
                           })};
  const SpriteCollection copy = sprites;
  EXPECT_EQ(copy.sprites.size(), 3u);
  DrawList list;
  list.clear = kGrey;
  list.commands = {Sprite(1, {0, 0, 200, 200})};
  testing_support::TempFolder dir{"formicary-shot"};
  auto shot = Shoot(dir, 720, 1280, copy, list);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->At(360, 640), kGreen));
  EXPECT_EQ(painted, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(sprites.sprites[1].width, 8);
  EXPECT_TRUE(Near(Color{sprites.sprites[2].rgba[0], sprites.sprites[2].rgba[1],
                         sprites.sprites[2].rgba[2], 255},
                   kBlue));
  EXPECT_EQ(painted, (std::vector<int>{0, 1, 1}));
}

TEST(SdlBackendDraw, FillsTurnAndClipsCut) {
  DrawList list;
  list.clear = kGrey;
  list.commands = {
      Fill({0, 300, 200, 200}, {255, 255, 0, 255}, 45),
      // Clipped to its left half.
      Fill({0, -300, 300, 100}, {255, 0, 255, 255}, 0, Rect{-75, -300, 150, 100}),
      // A clip outside the canvas hides the command altogether.
      Fill({0, 0, 720, 1280}, kRed, 0, Rect{1000, 1000, 10, 10}),
      // Drawing past the canvas edge never reaches the bars.
      Fill({0, 0, 2000, 100}, kBlue),
  };
  testing_support::TempFolder dir{"formicary-shot"};
  auto picture = Shoot(dir, 900, 960, {"none", {}}, list);
  ASSERT_NE(picture, nullptr);
  const Letterbox box = Letterbox::Fit(900, 960);
  auto at = [&](float x, float y) {
    const Point p = box.ToPixels(x, y);
    return picture->At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_TRUE(Near(at(0, 300), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(at(125, 300), {255, 255, 0, 255})) << "the diamond's tip, past the square";
  EXPECT_TRUE(Near(at(-90, 390), kGrey)) << "the square's corner, outside the diamond";
  EXPECT_TRUE(Near(at(-100, -300), {255, 0, 255, 255}));
  EXPECT_TRUE(Near(at(100, -300), kGrey)) << "clipped away";
  EXPECT_TRUE(Near(at(0, 600), kGrey)) << "an empty clip drew nothing";
  EXPECT_TRUE(Near(at(0, 0), kBlue));
  EXPECT_TRUE(Near(picture->At(10, 480), kEarth, 0)) << "bar";
  EXPECT_TRUE(Near(picture->At(890, 480), kEarth, 0)) << "bar";
}

TEST(SdlBackendDraw, NineSliceCornersKeepTheirSize) {
  // A 48-pixel frame of 16 red pixels round a green centre, stretched to 400 x 200 with a
  // 16-unit border, on an output of one pixel per canvas unit; then the same turned upright,
  // and one with a blue left side mirrored.
  SpriteCollection sprites{
      "frames", {Framed(48, 16, kRed, kGreen, kRed), Framed(48, 16, kRed, kGreen, kBlue)}};
  DrawList list;
  list.commands = {
      Sprite(0, {0, 300, 400, 200}, 0, false, kWhite, 16),
      Sprite(0, {0, -300, 400, 200}, 90, false, kWhite, 16),
      Sprite(1, {0, 0, 400, 100}, 0, true, kWhite, 16),
  };
  testing_support::TempFolder dir{"formicary-shot"};
  auto picture = Shoot(dir, 720, 1280, sprites, list);
  ASSERT_NE(picture, nullptr);
  // Flat: x from 160 to 560, y from 240 to 440.
  EXPECT_TRUE(Near(picture->At(168, 340), kRed));
  EXPECT_TRUE(Near(picture->At(184, 340), kGreen)) << "a stretched border would be 133 wide";
  EXPECT_TRUE(Near(picture->At(552, 340), kRed));
  EXPECT_TRUE(Near(picture->At(536, 340), kGreen));
  EXPECT_TRUE(Near(picture->At(360, 248), kRed));
  EXPECT_TRUE(Near(picture->At(360, 264), kGreen)) << "a stretched border would be 67 high";
  EXPECT_TRUE(Near(picture->At(360, 432), kRed));
  EXPECT_TRUE(Near(picture->At(168, 248), kRed)) << "corner";
  EXPECT_TRUE(Near(picture->At(184, 264), kGreen));
  // Upright: x from 260 to 460, y from 740 to 1140.
  EXPECT_TRUE(Near(picture->At(268, 940), kRed));
  EXPECT_TRUE(Near(picture->At(284, 940), kGreen));
  EXPECT_TRUE(Near(picture->At(360, 748), kRed));
  EXPECT_TRUE(Near(picture->At(360, 764), kGreen));
  EXPECT_TRUE(Near(picture->At(360, 1132), kRed));
  // Mirrored: x from 160 to 560, y from 590 to 690; the blue side is now on the right.
  EXPECT_TRUE(Near(picture->At(168, 640), kRed));
  EXPECT_TRUE(Near(picture->At(552, 640), kBlue));
  EXPECT_TRUE(Near(picture->At(184, 640), kGreen));
  EXPECT_TRUE(Near(picture->At(536, 640), kGreen));
  // The stretched centre is one flat colour right up to the border.
  for (int x = 177; x <= 543; x += 61) EXPECT_TRUE(Near(picture->At(x, 340), kGreen, 2)) << x;
}

TEST(SdlBackendDraw, NeighbouringCellsMeetWithoutASeamAtAnyOffset) {
  // Cells 96 units apart drawn at phone size (0.75 pixels a unit) with the view moved by a
  // fraction of a pixel: the row between two cells is always covered, never the clear colour.
  SpriteCollection sprites{"cells", {Solid(96, 96, kRed)}};
  testing_support::TempFolder dir{"formicary-shot"};
  for (float offset : {0.0f, 0.3f, 0.5f, 0.7f, 1.1f}) {
    DrawList list;
    list.clear = kGrey;
    for (int i = -2; i <= 2; ++i)
      list.commands.push_back(Sprite(0, {static_cast<float>(i) * 96 + offset, offset, 96, 96}));
    auto picture = Shoot(dir, 540, 960, sprites, list);
    ASSERT_NE(picture, nullptr);
    const int y = 480;
    for (int x = 100; x < 440; ++x)
      ASSERT_TRUE(Near(picture->At(x, y), kRed)) << "offset " << offset << ", pixel " << x;
  }
}

TEST(SdlBackendHeadless, ClockStepsInputQueuesAndFramesWaitForScreenshots) {
  auto backend = MakeHeadlessBackend(30);
  ASSERT_NE(backend, nullptr);
  EXPECT_TRUE(backend->IsHeadless());
  EXPECT_EQ(backend->Seconds(), 0.0);
  std::vector<InputEvent> events;
  backend->PushInput({InputEvent::Kind::Press, 10, 20, 0});
  backend->PushInput({InputEvent::Kind::Release, 10, 20, 0});
  backend->PollInput(events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Press);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::Release);
  EXPECT_DOUBLE_EQ(backend->Seconds(), 1.0 / 30);
  events.clear();
  for (int i = 0; i < 299; ++i) backend->PollInput(events);
  EXPECT_TRUE(events.empty()) << "input is delivered once";
  EXPECT_DOUBLE_EQ(backend->Seconds(), 10.0);

  AudioDevice& audio = backend->Audio();
  EXPECT_EQ(audio.LoadClip("a.ogg"), audio.LoadClip("a.ogg"));
  EXPECT_NE(audio.LoadClip("a.ogg"), audio.LoadClip("b.ogg"));
  audio.Play(0, 0, 1, true);

  Renderer* renderer = backend->GetRenderer();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->AddCollection({"red", {Solid(4, 4, kRed)}}), 0);
  DrawList first;
  first.commands = {Sprite(0, {0, 0, 720, 1280})};
  renderer->Draw(first);
  EXPECT_FALSE(backend->Screen().HasRasteriser()) << "drawing alone rasterises nothing";
  EXPECT_EQ(backend->Screen().LastFrame().commands.size(), 1u);

  testing_support::TempFolder dir{"formicary-shot"};
  ASSERT_TRUE(renderer->Screenshot(dir.Path("a.png")));
  Picture a(dir.Path("a.png"));
  ASSERT_TRUE(a.Loaded());
  EXPECT_EQ(a.Width(), 540);
  EXPECT_EQ(a.Height(), 960);
  EXPECT_TRUE(Near(a.At(270, 480), kRed));

  // A collection added after the rasteriser exists, and a newer frame.
  EXPECT_EQ(renderer->AddCollection({"green", {Solid(4, 4, kGreen)}}), 1);
  DrawList second;
  second.commands = {Sprite(0, {0, 0, 720, 1280}, 0, false, kWhite, 0, 1)};
  renderer->Draw(second);
  ASSERT_TRUE(renderer->Screenshot(dir.Path("b.png")));
  Picture b(dir.Path("b.png"));
  ASSERT_TRUE(b.Loaded());
  EXPECT_TRUE(Near(b.At(270, 480), kGreen));

  EXPECT_FALSE(renderer->Screenshot(dir.Path("missing/folder/c.png")));
}

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnv {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SdlBackendWindow, WithoutADisplayFailsWithAReason) {
  ScopedEnv env;
  env.Set("DISPLAY", nullptr);
  env.Set("WAYLAND_DISPLAY", nullptr);
  env.Set("SDL_VIDEODRIVER", "x11,wayland");
  std::string error;
  auto backend = MakeWindowBackend(&error);
  EXPECT_EQ(backend, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::sdl
