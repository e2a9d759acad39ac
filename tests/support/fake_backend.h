/*
 * Gives the engine a platform layer driven by the test: events pushed into queued are handed over
 * in order at the next poll, and audio calls are merely counted.
 */
#pragma once
// A backend for unit tests: no drawing, no sound, fixed frame time, input pushed by the test.

#include <vector>

#include "engine/backend.h"

namespace testing_support {

class SilentAudio : public engine::AudioDevice {
 public:
  // Ids start at 1, and loading the same clip again gives a new id.
  int LoadClip(const std::string&) override { return ++clips; }
  void Play(int, int, float, bool) override { ++plays; }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  int clips = 0;
  int plays = 0;
};

class FakeBackend : public engine::Backend {
 public:
  void PollInput(std::vector<engine::InputEvent>& out) override {
    out.insert(out.end(), queued.begin(), queued.end());
    // Cleared after copying, so an event is delivered once and not again next frame.
    queued.clear();
  }
  double Seconds() override { return 0; }
  engine::Renderer* GetRenderer() override { return nullptr; }
  engine::AudioDevice& Audio() override { return audio; }
  bool IsHeadless() const override { return true; }
  bool HasTouchScreen() const override { return touchScreen; }
  float ScreenPointsPerCanvasUnit() const override { return pointsPerCanvasUnit; }

  std::vector<engine::InputEvent> queued;
  bool touchScreen = true;
  float pointsPerCanvasUnit = kDefaultPointsPerCanvasUnit;
  SilentAudio audio;
};

}  // namespace testing_support
