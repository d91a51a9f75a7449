// The sound device: an SDL audio stream fed by the mixer, and the worker that renders the clip
// bank at start-up. Without a device the game carries on silent.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audioSystem.h"
#include "engine/backend/sdl/audioMixer.h"

namespace engine::sdl {

// Lives as long as the backend.
class AudioDevice {
 public:
  // Opens the default output; logs once and stays silent when there is none.
  explicit AudioDevice(bool prerenderClips);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool isOpen() const { return device_ != 0; }
  // Main thread, once a frame: hands the mixer what `system` is playing now.
  void update(const AudioSystem* system);

 private:
  std::uint32_t device_ = 0;
  std::unique_ptr<AudioMixer> mixer_;
  std::thread prerender_;
  std::atomic<bool> prerenderDone_{true};
  std::atomic<bool> stopPrerender_{false};
  std::vector<VoiceSnapshot> snapshot_;
};

}  // namespace engine::sdl
