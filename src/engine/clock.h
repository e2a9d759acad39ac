#pragma once

#include <cstdint>

namespace engine {

/// Frame time, game time (scaled by the game speed) and real time.
class Clock {
 public:
  /// The game speed: 0 pauses game time, 1 is normal, 2 doubles it.
  float timeScale = 1;

  void Advance(double realDelta) {
    realDelta_ = static_cast<float>(realDelta);
    gameDelta_ = holds_ > 0 ? 0.0f : realDelta_ * timeScale;
    realTime_ += realDelta;
    gameTime_ += static_cast<double>(gameDelta_);
  }
  /// This frame's game time (real frame time x time scale).
  float deltaTime() const { return gameDelta_; }
  /// This frame's real time.
  float unscaledDeltaTime() const { return realDelta_; }
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }

  /// A dialog that stops game time while it is open takes a hold and gives it back when it
  /// closes; while any hold is taken game time stands still, whatever the game speed says
  /// (the speed itself is left as the player set it).
  void Hold() { ++holds_; }
  void Release() {
    if (holds_ > 0) --holds_;
  }
  bool held() const { return holds_ > 0; }

 private:
  float realDelta_ = 0;
  float gameDelta_ = 0;
  double realTime_ = 0;
  double gameTime_ = 0;
  int holds_ = 0;
};

}  // namespace engine
