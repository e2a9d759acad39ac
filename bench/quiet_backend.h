#pragma once
// The backend the benchmarks run on: no drawing, no sound, no input.

#include <string>
#include <vector>

#include "engine/backend.h"

namespace bench {

class QuietBackend : public engine::Backend {
 public:
  struct Silent : engine::AudioDevice {
    int LoadClip(const std::string&) override { return -1; }
    void Play(int, int, float, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
  };
  void PollInput(std::vector<engine::InputEvent>&) override {}
  double Seconds() override { return 0; }
  engine::Renderer* GetRenderer() override { return nullptr; }
  engine::AudioDevice& Audio() override { return audio; }
  bool IsHeadless() const override { return true; }
  Silent audio;
};

}  // namespace bench
