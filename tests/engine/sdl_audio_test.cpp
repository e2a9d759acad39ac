// Sound through SDL2_mixer on SDL's dummy device (no sound card needed), and the silent
// fallback when no device opens.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/sdl/sdl_audio.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

void Put16(std::ofstream& out, std::uint16_t v) {
  out.put(char(v & 0xFF)).put(char(v >> 8));
}
void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, std::uint16_t(v & 0xFFFF));
  Put16(out, std::uint16_t(v >> 16));
}

// A tenth of a second of a quiet square wave, 16-bit mono PCM.
void WriteWav(const std::string& path) {
  const std::uint32_t rate = 22050;
  const std::uint32_t samples = rate / 10;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  Put32(out, 36 + samples * 2);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) Put16(out, (i / 50) % 2 ? 0x0400 : 0xFC00);
}

class SdlBackendAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("formicary-audio-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    wav_ = (dir_ / "dig.wav").string();
    WriteWav(wav_);
    Log::ClearRecent();
  }
  void TearDown() override {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  static int Warnings() {
    int count = 0;
    for (const LogLine& line : Log::Recent()) count += line.level == LogLevel::Warning;
    return count;
  }

  fs::path dir_;
  std::string wav_;
};

TEST_F(SdlBackendAudio, SourcesPlayLoopAndStop) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SdlAudio audio;
  ASSERT_TRUE(audio.IsOpen());
  const int clip = audio.LoadClip(wav_);
  ASSERT_GE(clip, 0);
  EXPECT_EQ(audio.LoadClip(wav_), clip) << "loaded once";
  EXPECT_EQ(audio.LoadClip((dir_ / "missing.wav").string()), -1);

  audio.Play(3, clip, 0.5f, true);
  EXPECT_TRUE(audio.IsPlaying(3));
  EXPECT_FALSE(audio.IsPlaying(4));
  // More sources than the mixer starts with channels: each still gets its own.
  for (int source = 100; source < 120; ++source) audio.Play(source, clip, 1.0f, true);
  for (int source = 100; source < 120; ++source) EXPECT_TRUE(audio.IsPlaying(source)) << source;
  EXPECT_TRUE(audio.IsPlaying(3));
  audio.SetVolume(3, 2.0f);  // clamped, not an error
  audio.Stop(3);
  EXPECT_FALSE(audio.IsPlaying(3));
  EXPECT_TRUE(audio.IsPlaying(100));
  audio.Play(3, -1, 1.0f, false);  // a clip that failed to load plays nothing
  EXPECT_FALSE(audio.IsPlaying(3));
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(SdlBackendAudio, WithoutADeviceWarnsOnceAndStaysSilent) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-device", SDL_HINT_OVERRIDE);
  SdlAudio audio;
  EXPECT_FALSE(audio.IsOpen());
  const int clip = audio.LoadClip(wav_);
  EXPECT_GE(clip, 0) << "an existing clip still gets an id";
  EXPECT_EQ(audio.LoadClip((dir_ / "missing.wav").string()), -1);
  for (int i = 0; i < 5; ++i) audio.Play(i, clip, 1.0f, i % 2 == 0);
  audio.SetVolume(0, 0.5f);
  audio.Stop(0);
  EXPECT_FALSE(audio.IsPlaying(0));
  EXPECT_EQ(Warnings(), 1);
}

}  // namespace
}  // namespace engine::sdl
