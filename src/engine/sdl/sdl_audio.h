#pragma once
// Sound through SDL2_mixer: one mixer channel per source. Without a sound device the game
// runs silent after one warning.

#include <SDL2/SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace engine::sdl {

class SdlAudio final : public engine::AudioDevice {
 public:
  /// Opens the default sound device (44.1 kHz stereo, 16 channels to start with).
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int LoadClip(const std::string& path) override;
  void Play(int source, int clip, float volume, bool loop) override;
  void Stop(int source) override;
  void SetVolume(int source, float volume) override;

  /// Whether a sound device is open (false: everything plays nothing).
  bool IsOpen() const { return open_; }
  /// Whether a source is playing a clip now.
  bool IsPlaying(int source) const;

 private:
  int ChannelFor(int source);

  bool ownsSubsystem_ = false;
  bool mixerStarted_ = false;
  bool open_ = false;
  int channelCount_ = 0;
  std::vector<Mix_Chunk*> clips_;  // null entries: silent stand-ins without a device
  std::map<std::string, int> clipsByPath_;
  std::map<int, int> channels_;  // source id to mixer channel
};

}  // namespace engine::sdl
