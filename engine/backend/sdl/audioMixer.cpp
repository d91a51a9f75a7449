#include "engine/backend/sdl/audioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// A voice the game started within about a frame of the snapshot starts from its first sample,
// so its attack is heard; one found later (music already running) joins where the game is.
constexpr double kStartFromTopSeconds = 0.15;
// Mixer and game clocks drift apart by a buffer or two; a bigger gap (a hitch, a jump) resyncs.
constexpr double kResyncSeconds = 0.3;
// A voice that left the snapshot this close to its end finished there: it plays out.
constexpr double kPlayOutSeconds = 0.3;

float softLimit(float x) {
  // Untouched up to 0.8, then bent toward 1 so loud moments never clip harshly.
  const float a = std::abs(x);
  if (a <= 0.8f) return x;
  const float bent = 0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f);
  return x < 0.0f ? -bent : bent;
}

}  // namespace

AudioMixer::AudioMixer(int outputRate) : rate_(outputRate > 0 ? outputRate : kAudioSampleRate) {
  // The device thread never allocates in a steady stream.
  voices_.reserve(64);
  current_.reserve(64);
  pending_.reserve(64);
}

void AudioMixer::update(const std::vector<VoiceSnapshot>& voices) {
  std::lock_guard lock(mutex_);
  pending_.assign(voices.begin(), voices.end());
  hasPending_ = true;
}

void AudioMixer::applySnapshot() {
  {
    std::lock_guard lock(mutex_);
    if (!hasPending_) return;
    std::swap(current_, pending_);
    hasPending_ = false;
  }
  for (Voice& v : voices_) v.seen = false;
  for (const VoiceSnapshot& s : current_) {
    if (!s.clip || s.clip->sampleCount() == 0) continue;
    const double clipRate = s.clip->sampleRate();
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == s.id; });
    if (it != voices_.end()) {
      it->seen = true;
      it->targetVolume = s.volume;
      it->pitch = s.pitch;
      it->loop = s.loop;
      it->stopping = false;
      const double length = static_cast<double>(s.clip->sampleCount());
      double gap = it->cursor - s.position * clipRate;
      if (s.loop) gap = std::remainder(gap, length);
      if (std::abs(gap) > kResyncSeconds * clipRate) it->cursor = std::fmod(s.position * clipRate, length);
      continue;
    }
    // The clip bank renders ahead on a worker; a voice whose clip is not ready yet waits for a
    // later snapshot rather than stall this thread.
    if (!s.clip->rendered()) continue;
    Voice v;
    v.id = s.id;
    v.clip = s.clip;
    v.cursor = s.position < kStartFromTopSeconds ? 0.0 : s.position * clipRate;
    v.volume = v.targetVolume = s.volume;
    v.pitch = s.pitch;
    v.loop = s.loop;
    v.seen = true;
    voices_.push_back(std::move(v));
  }
  for (Voice& v : voices_) {
    if (v.seen) continue;
    // The game's clock runs a little ahead of the device's: a one-shot it saw end still has
    // its last samples to play here. Anything else left because the game stopped it.
    const double remaining = (static_cast<double>(v.clip->sampleCount()) - v.cursor) / v.clip->sampleRate();
    if (v.loop || remaining > kPlayOutSeconds) v.stopping = true;
  }
}

void AudioMixer::render(float* out, int frames) {
  applySnapshot();
  std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
  if (frames <= 0) return;
  for (Voice& v : voices_) {
    const std::vector<float>& samples = v.clip->samples();
    const std::size_t n = samples.size();
    if (n == 0) {
      v.stopping = true;
      v.volume = 0.0f;
      continue;
    }
    const double step = static_cast<double>(v.clip->sampleRate()) / rate_ * v.pitch;
    const float from = v.volume;
    const float to = v.stopping ? 0.0f : v.targetVolume;
    const float ramp = (to - from) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
      if (v.cursor >= static_cast<double>(n)) {
        if (!v.loop) {
          v.stopping = true;
          break;
        }
        v.cursor = std::fmod(v.cursor, static_cast<double>(n));
      }
      const auto at = static_cast<std::size_t>(v.cursor);
      const float frac = static_cast<float>(v.cursor - static_cast<double>(at));
      const std::size_t next = at + 1 < n ? at + 1 : (v.loop ? 0 : at);
      const float sample = samples[at] + (samples[next] - samples[at]) * frac;
      const float gain = from + ramp * static_cast<float>(i + 1);
      out[2 * i] += sample * gain;
      out[2 * i + 1] += sample * gain;
      v.cursor += step;
    }
    v.volume = to;
  }
  // Stopped voices have faded to silence within this buffer; finished ones reached their end.
  std::erase_if(voices_, [](const Voice& v) { return v.stopping; });
  for (int i = 0; i < frames * 2; ++i) out[i] = softLimit(out[i]);
}

}  // namespace engine::sdl
