#pragma once
// The backend for tests, benchmarks and automation: no window, no sound, a fixed time step,
// and input pushed in by the caller. Frames are kept, not drawn, until a screenshot asks.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine::sdl {

/// Plays nothing and touches no file; clip ids are handed out per path.
class NullAudio final : public engine::AudioDevice {
 public:
  int LoadClip(const std::string& path) override;
  void Play(int, int, float, bool) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}

 private:
  std::map<std::string, int> clips_;
};

/// Keeps the last frame and rasterises it in software only for a screenshot: drawing every
/// frame in software would cost milliseconds that a headless run does not need.
class HeadlessRenderer final : public engine::Renderer {
 public:
  /// Screenshots are this many pixels.
  HeadlessRenderer(int width, int height);
  ~HeadlessRenderer() override;

  int AddCollection(const SpriteCollection& collection) override;
  void Draw(const DrawList& list) override;
  bool Screenshot(const std::string& path) override;
  float MeasureText(const std::string& text, float size) override;
  /// At one pixel a canvas unit (as a phone 360 points wide at device scale 2 draws it).
  float DrawnTextSize(const std::string& text, float size, float width, float height) override;

  /// The last frame handed to Draw.
  const DrawList& LastFrame() const { return last_; }
  /// Whether a software renderer has been made (by a screenshot).
  bool HasRasteriser() const { return raster_ != nullptr; }

 private:
  int width_;
  int height_;
  std::shared_ptr<FontSet> fonts_;
  std::vector<SpriteCollection> collections_;
  DrawList last_;
  std::unique_ptr<SdlRenderer> raster_;
};

class HeadlessBackend final : public engine::Backend {
 public:
  /// A backend whose clock advances 1/fps seconds per PollInput, with screenshots of
  /// width x height pixels.
  explicit HeadlessBackend(int fps = 60, int width = 540, int height = 960);

  void PollInput(std::vector<InputEvent>& out) override;
  double Seconds() override;
  Renderer* GetRenderer() override { return &renderer_; }
  AudioDevice& Audio() override { return audio_; }
  bool IsHeadless() const override { return true; }

  /// Queues input for the next PollInput.
  void PushInput(InputEvent event);
  /// The renderer, with its headless extras.
  HeadlessRenderer& Screen() { return renderer_; }

 private:
  int fps_;
  long long frames_ = 0;
  std::vector<InputEvent> pending_;
  HeadlessRenderer renderer_;
  NullAudio audio_;
};

/// A headless backend at a fixed step of 1/fps seconds.
std::unique_ptr<HeadlessBackend> MakeHeadlessBackend(int fps = 60);

}  // namespace engine::sdl
