// The desktop window opens as large as a portrait game fits the display's usable area (a 1280 x
// 720 laptop shows the status bar and the command row), or at the size the player left it at.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/window_size.h"

namespace engine::sdl {
namespace {

TEST(WindowSizeRule, TheLargestPortraitThatFitsOrThePlayersOwnSize) {
  struct Case {
    const char* what;
    WindowSize room;
    std::optional<WindowSize> remembered;
    WindowSize opens;
  };
  const Case cases[] = {
      {"a 1280 x 720 laptop less its panel and title bar", {1280, 662}, {}, {372, 662}},
      {"a full-HD desktop", {1920, 1040}, {}, {585, 1040}},
      {"a wide but low room: the height decides", {3000, 400}, {}, {225, 400}},
      {"a tall narrow room: the width decides", {300, 2000}, {}, {300, 533}},
      {"the player's size, when it fits", {1920, 1040}, WindowSize{700, 800}, {700, 800}},
      {"the player's size on a smaller display: shrunk, its shape kept",
       {1280, 662},
       WindowSize{800, 1000},
       {529, 662}},
      {"a room too small for any game: the least window", {100, 120}, {}, {180, 320}},
      {"no display to ask", {0, 0}, {}, kFallbackWindowSize},
      {"no display, a size remembered", {0, 0}, WindowSize{600, 900}, {600, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowSize size = OpeningWindowSize(c.room, c.remembered);
    EXPECT_EQ(size.width, c.opens.width);
    EXPECT_EQ(size.height, c.opens.height);
  }
}

// A real window on SDL's display-less driver, whose one display is 1024 x 768.
class DummyDisplay : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    if (old) saved_ = old;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (saved_)
      setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(DummyDisplay, AFittedWindowOpensAtTheRuleSizeAndRemembersOnlyAResize) {
  std::string error;
  auto plain = SdlBackend::Create(&error);
  if (!plain) GTEST_SKIP() << "no dummy display: " << error;
  int width = 0, height = 0;
  SDL_GetWindowSize(plain->Window(), &width, &height);
  EXPECT_EQ(width, 540) << "a window not fitted (a browser's canvas) keeps 540 x 960";
  EXPECT_EQ(height, 960);
  plain.reset();

  struct Case {
    const char* what;
    std::optional<WindowSize> remembered;
  };
  for (const Case& c : {Case{"nothing remembered", std::nullopt},
                        Case{"a size remembered", WindowSize{500, 600}}}) {
    SCOPED_TRACE(c.what);
    auto backend = SdlBackend::Create(&error, {true, c.remembered});
    ASSERT_NE(backend, nullptr) << error;
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    const WindowSize expected = OpeningWindowSize({usable.w, usable.h}, c.remembered);
    SDL_GetWindowSize(backend->Window(), &width, &height);
    EXPECT_EQ(width, expected.width);
    EXPECT_EQ(height, expected.height);
    EXPECT_LE(height, usable.h);
    if (!c.remembered) {
      EXPECT_EQ(height, usable.h) << "as tall as the display lets it be";
    }
    // Nothing was chosen until the player resizes it.
    EXPECT_EQ(backend->ChosenSize(), std::nullopt);
    SDL_SetWindowSize(backend->Window(), 450, 700);
    ASSERT_TRUE(backend->ChosenSize().has_value());
    EXPECT_EQ(*backend->ChosenSize(), (WindowSize{450, 700}));
    // The canvas is shown at the window's scale: here its 1280 units of height over 700
    // points (the width would allow more).
    EXPECT_FLOAT_EQ(backend->ScreenPointsPerCanvasUnit(), 700.0f / 1280.0f);
  }
}

}  // namespace
}  // namespace engine::sdl
