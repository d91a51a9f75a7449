// The software mixer behind the sound device: it plays exactly the voices of the latest snapshot
// of the audio system, each from its own clip at its volume and pitch, into stereo floats.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audioSystem.h"

namespace engine::sdl {

// Shared by the main thread, which hands it snapshots, and the device thread, which renders.
class AudioMixer {
 public:
  explicit AudioMixer(int outputRate);

  // Main thread: the voices playing now (copied; the next render takes them).
  void update(const std::vector<VoiceSnapshot>& voices);
  // Device thread: fills `frames` interleaved left/right samples.
  void render(float* out, int frames);

  int outputRate() const { return rate_; }
  // Voices the device thread is sounding (for tests; read after render).
  std::size_t activeVoices() const { return voices_.size(); }

 private:
  struct Voice {
    std::uint64_t id = 0;
    ClipRef clip;
    double cursor = 0.0;  // samples into the clip
    float volume = 0.0f;  // as heard at the end of the last buffer
    float targetVolume = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool stopping = false;  // fades out within the next buffer, then goes
    bool seen = false;      // in the snapshot being applied
  };

  void applySnapshot();

  const int rate_;
  std::mutex mutex_;
  std::vector<VoiceSnapshot> pending_;
  bool hasPending_ = false;
  // Device thread only.
  std::vector<VoiceSnapshot> current_;
  std::vector<Voice> voices_;
};

}  // namespace engine::sdl
