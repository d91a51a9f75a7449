#include "engine/backend/sdl/audioDevice.h"

#include <SDL.h>

#include "engine/audio/audioClip.h"
#include "engine/core/log.h"

namespace engine::sdl {
namespace {

void fill(void* user, Uint8* stream, int bytes) {
  static_cast<AudioMixer*>(user)->render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

AudioDevice::AudioDevice(bool prerenderClips) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarning(cat("No sound device (", SDL_GetError(), "); the game runs silent"));
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // About 12 ms a buffer: short enough that a shot is heard with its muzzle flash.
  want.samples = 512;
  want.callback = fill;
  mixer_ = std::make_unique<AudioMixer>(kAudioSampleRate);
  want.userdata = mixer_.get();
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    logWarning(cat("No sound device (", SDL_GetError(), "); the game runs silent"));
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  log(cat("Sound: ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", " at ", have.freq, " Hz"));
  if (prerenderClips) {
    // Rendering every clip up front keeps the first shot of each kind from stalling the mixer.
    prerenderDone_ = false;
    prerender_ = std::thread([this] {
      ClipLibrary::prerenderAll(&stopPrerender_);
      prerenderDone_ = true;
    });
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  // The window closes at once: the worker leaves the rest of the bank unrendered.
  stopPrerender_ = true;
  if (prerender_.joinable()) prerender_.join();
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioDevice::update(const AudioSystem* system) {
  if (!mixer_) return;
  snapshot_.clear();
  if (system) system->snapshot(snapshot_);
  // A clip outside the bank (or one the worker has not reached once it is done) renders here,
  // on its first play.
  if (prerenderDone_) {
    for (const VoiceSnapshot& v : snapshot_) {
      if (v.clip && !v.clip->rendered()) v.clip->samples();
    }
  }
  mixer_->update(snapshot_);
}

}  // namespace engine::sdl
