/*
 * Clips are loaded once per path and known by their index, and a source gets a mixer channel of
 * its own when it first plays or has its volume set. Three flags record how far the constructor
 * came, and the destructor undoes just those stages in reverse. Without a device, clips still get
 * ids and playing does nothing, so callers need no separate path for silence.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine::sdl {
namespace {

constexpr int kInitialChannels = 16;

int MixVolume(float volume) {
  // The clamp also matters because Mix_Volume takes a negative value as a query and would change
  // nothing. A volume of 0.5 gives 64 of 128.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio() {
  // Audio that someone else started is left running at the end; only a subsystem started here is
  // shut down.
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("no sound: ") + SDL_GetError());
      return;
    }
    ownsSubsystem_ = true;
  }
  Mix_Init(MIX_INIT_OGG);  // without Ogg support only WAV clips load; that is logged per clip
  mixerStarted_ = true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("no sound: cannot open the sound device: ") + Mix_GetError());
    return;
  }
  open_ = true;
  channelCount_ = Mix_AllocateChannels(kInitialChannels);
}

SdlAudio::~SdlAudio() {
  if (open_) {
    // Channels stop before their chunks are freed, and the chunks go while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : clips_)
      if (chunk != nullptr) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (mixerStarted_) Mix_Quit();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::LoadClip(const std::string& path) {
  // Failed loads are not remembered, so asking again tries and logs again.
  if (auto it = clipsByPath_.find(path); it != clipsByPath_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (open_) {
    chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
      Log::Error("cannot load sound " + path + ": " + Mix_GetError());
      return -1;
    }
  } else if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb"); file != nullptr) {
    // Silent, but a missing file is still worth a line.
    SDL_RWclose(file);
  } else {
    Log::Error("cannot load sound " + path + ": " + SDL_GetError());
    return -1;
  }
  const int id = static_cast<int>(clips_.size());
  clips_.push_back(chunk);
  clipsByPath_.emplace(path, id);
  return id;
}

int SdlAudio::ChannelFor(int source) {
  if (auto it = channels_.find(source); it != channels_.end()) return it->second;
  // Channels are never given back, so the number of sources so far is the next free one. The 17th
  // source gets channel 16, which doubles 16 channels to 32.
  const int channel = static_cast<int>(channels_.size());
  if (channel >= channelCount_)
    channelCount_ = Mix_AllocateChannels(std::max(channelCount_ * 2, channel + 1));
  channels_.emplace(source, channel);
  return channel;
}

void SdlAudio::Play(int source, int clip, float volume, bool loop) {
  if (!open_ || clip < 0 || clip >= static_cast<int>(clips_.size()) || clips_[clip] == nullptr)
    return;
  const int channel = ChannelFor(source);
  Mix_Volume(channel, MixVolume(volume));
  // A source has one channel, so a new clip cuts off its last one. The mixer counts extra repeats:
  // 0 plays once, -1 loops until stopped.
  if (Mix_PlayChannel(channel, clips_[clip], loop ? -1 : 0) < 0)
    Log::Warning(std::string("cannot play a sound: ") + Mix_GetError());
}

void SdlAudio::Stop(int source) {
  if (!open_) return;
  if (auto it = channels_.find(source); it != channels_.end()) Mix_HaltChannel(it->second);
}

void SdlAudio::SetVolume(int source, float volume) {
  if (!open_) return;
  Mix_Volume(ChannelFor(source), MixVolume(volume));
}

bool SdlAudio::IsPlaying(int source) const {
  if (!open_) return false;
  auto it = channels_.find(source);
  return it != channels_.end() && Mix_Playing(it->second) != 0;
}

}  // namespace engine::sdl
