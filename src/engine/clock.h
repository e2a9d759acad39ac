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
    gameDelta_ = realDelta_ * timeScale;
    realTime_ += realDelta;
    gameTime_ += static_cast<double>(gameDelta_);
  }
  /// This frame's game time (real frame time x time scale).
  float deltaTime() const { return gameDelta_; }
  /// This frame's real time.
  float unscaledDeltaTime() const { return realDelta_; }
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }

 private:
  float realDelta_ = 0;
  float gameDelta_ = 0;
  double realTime_ = 0;
  double gameTime_ = 0;
};

}  // namespace engine
