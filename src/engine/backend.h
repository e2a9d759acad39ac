#pragma once
// The seam between the runtime and a platform: input, drawing, sound, time.

#include <memory>
#include <string>
#include <vector>

#include "engine/render.h"

namespace engine {

/// The keys that pan the view while held, as they arrive in `InputEvent::pointer`.
enum class PanKey : long long { Left = 1, Right = 2, Up = 3, Down = 4 };

struct InputEvent {
  // FunctionKey: F1 to F12, its number in `pointer`. KeyDown/KeyUp: a PanKey in `pointer`.
  // Wheel: the notches turned in x and y (y up is away from the player, as SDL gives it).
  // Zoom: steps closer (`amount` > 0) or further (< 0) about the canvas point (x, y).
  enum class Kind { Press, Move, Release, Escape, Quit, FunctionKey, KeyDown, KeyUp, Wheel, Zoom };
  Kind kind = Kind::Press;
  float x = 0, y = 0;     // canvas units (origin centre, y up)
  long long pointer = 0;  // mouse is 0, each finger its own id
  float amount = 0;       // Zoom only
};

/// Plays sounds. The headless device plays nothing.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Loads a sound file once; returns a clip id, or -1 with a log line when it cannot.
  virtual int LoadClip(const std::string& path) = 0;
  /// Starts a clip on a source (each source plays one clip at a time).
  virtual void Play(int source, int clip, float volume, bool loop) = 0;
  virtual void Stop(int source) = 0;
  virtual void SetVolume(int source, float volume) = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  /// Appends the input that arrived since the last call.
  virtual void PollInput(std::vector<InputEvent>& out) = 0;
  /// Seconds since some start, for measuring frame time (headless: advanced by the fixed step).
  virtual double Seconds() = 0;
  /// Waits for the next frame if the backend paces frames (the window does, headless never).
  virtual void Pace() {}
  virtual Renderer* GetRenderer() = 0;  // may be null: no drawing at all
  virtual AudioDevice& Audio() = 0;
  virtual bool IsHeadless() const = 0;
  /// Whether the device has a touch screen (a phone does; a desktop with a mouse may not).
  virtual bool HasTouchScreen() const { return true; }
  /// The screen's points (a phone's CSS pixels, a desktop's unscaled pixels) per canvas unit:
  /// how large the canvas is shown. Without a screen, that of the 540 x 960 window.
  virtual float ScreenPointsPerCanvasUnit() const { return kDefaultPointsPerCanvasUnit; }
  static constexpr float kDefaultPointsPerCanvasUnit = 0.75f;
};

}  // namespace engine
