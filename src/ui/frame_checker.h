#pragma once
// The frame-rate read-out for developers: frame time, frame rate and the worst frame rate
// since the last reset, in cyan along the top of the screen.

#include <string>

#include "engine/object.h"
#include "engine/overlay.h"
#include "engine/routine.h"

namespace ui {

class FrameChecker : public engine::Component {
 public:
  /// The frame rate it asks the runtime for.
  static constexpr int kTargetFrameRate = 40;
  /// Game seconds between two resets of the worst frame rate.
  static constexpr float kResetSeconds = 15;
  /// The worst frame rate after a reset.
  static constexpr float kWorstAtReset = 100;

  /// Smoothed frame time in seconds.
  float deltaTime = 0;
  /// The read-out's rectangle: the top 4 % of the screen; its text size is that height.
  engine::ScreenRect rect;
  float fontSize = 0;
  engine::Color color{0, 255, 255, 255};
  float msec = 0;
  float fps = 0;
  /// Lowest fps since the last reset.
  float worstFps = kWorstAtReset;
  /// The line shown, e.g. "16.7ms (60.0) //worst : 58.2".
  std::string text;

  /// Asks for 40 frames a second and sets up the rectangle and the style.
  void Awake() override;
  /// Joins the overlay's drawing passes and starts the reset routine.
  void OnEnable() override;
  /// Leaves the drawing passes and gives the frame pace back to the backend.
  void OnDisable() override;
  /// Smooths the frame time: deltaTime += (frame time - deltaTime) x 0.1.
  void Update() override;
  /// A drawing pass: works out the figures, keeps the worst, and draws the line.
  void OnGUI(engine::Overlay& overlay);
  /// Forever: wait 15 s of game time, then the worst frame rate is 100 again.
  engine::Routine worstReset();

 private:
  int painter_ = 0;
  engine::RoutineHandle reset_;
};

}  // namespace ui
