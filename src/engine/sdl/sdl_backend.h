#pragma once
// The window backend for players: an SDL window with its renderer, mouse and touch input,
// the back key, measured time and SDL2_mixer sound.

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/sdl/input_translator.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/window_size.h"

namespace engine::sdl {

/// How a window opens: at 540 x 960 (a browser's canvas, tests), or fitted to the display.
struct WindowOpening {
  /// Open at OpeningWindowSize for the display's usable area, in its middle.
  bool fitDisplay = false;
  /// The size the player left the window at, if any.
  std::optional<WindowSize> remembered;
};

class SdlBackend final : public engine::Backend {
 public:
  /// Opens a resizable, high-DPI aware window titled "Formicary", sized as `opening` says.
  /// Null with `error` set when there is no display or no window can be made.
  static std::unique_ptr<SdlBackend> Create(std::string* error, WindowOpening opening = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void PollInput(std::vector<InputEvent>& out) override;
  double Seconds() override;
  void Pace() override;
  Renderer* GetRenderer() override { return renderer_.get(); }
  AudioDevice& Audio() override { return *audio_; }
  bool IsHeadless() const override { return false; }
  /// A touch device that SDL has found.
  bool HasTouchScreen() const override;
  /// The window's size in points over the canvas it letterboxes.
  float ScreenPointsPerCanvasUnit() const override;

  /// The window, for tests that send it events.
  SDL_Window* Window() const { return window_; }
  /// The window's size now, if the player chose one: it was resized since it opened, and is
  /// neither maximised, full screen nor minimised (those are no size to open at).
  std::optional<WindowSize> ChosenSize() const;
  /// The window's renderer.
  SdlRenderer& Screen() { return *renderer_; }

 private:
  SdlBackend() = default;

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  WindowSize opened_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlAudio> audio_;
  InputTranslator input_;
  Uint64 start_ = 0;
  double frequency_ = 1;
  double nextFrame_ = 0;  // when the next frame is due, if frames are paced by hand
};

/// The window backend, or null with a message saying why (no display, for example).
std::unique_ptr<engine::Backend> MakeWindowBackend(std::string* error);

}  // namespace engine::sdl
