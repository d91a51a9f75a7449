/*
 * Tracks what a source is playing as a list of voices, each a clip and a position, without
 * touching samples. At most one voice is the main clip; the rest are one-shots that run out on
 * their own. OnEnable registers the source with the audio system, whose frame update calls
 * advance() to move positions and drop finished voices, and OnDisable clears them and unregisters.
 */
#include "engine/audio/audioSource.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/audioSystem.h"
#include "engine/core/gameObject.h"

namespace engine {

// A NaN would pass straight through clamp, so non-finite input becomes silence.
void AudioSource::setVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

void AudioSource::setPitch(float p) {
  // A negative pitch would play backwards; the game never asks for it.
  pitch_ = std::isfinite(p) ? std::clamp(p, 0.0f, 3.0f) : 1.0f;
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  // Only the main voice follows the setting; a looping one-shot would not end by itself.
  for (Voice& v : voices_) {
    if (!v.oneShot) v.loop = loop;
  }
}

void AudioSource::play() {
  // The main voice is removed before the checks, so play() with no clip or on an inactive source
  // silences it.
  std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
  if (!clip_ || !isActiveAndEnabled()) return;
  AudioSystem& sys = audioSystem();
  voices_.push_back({sys.nextVoiceId(), clip_, 0.0, 1.0f, loop_, false});
  sys.record(PlayRecord::Kind::play, *this, clip_, 1.0f);
}

void AudioSource::stop() {
  if (voices_.empty()) return;
  voices_.clear();
  if (AudioSystem* sys = world().findSystem<AudioSystem>()) sys->record(PlayRecord::Kind::stop, *this, nullptr, 1.0f);
}

void AudioSource::playOneShot(const ClipRef& clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  AudioSystem& sys = audioSystem();
  const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  voices_.push_back({sys.nextVoiceId(), clip, 0.0, scale, false, true});
  sys.record(PlayRecord::Kind::oneShot, *this, clip, scale);
}

bool AudioSource::isPlaying() const {
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.oneShot; });
}

double AudioSource::time() const {
  for (const Voice& v : voices_) {
    if (!v.oneShot) return v.position;
  }
  return 0.0;
}

void AudioSource::advance(double seconds) {
  if (voices_.empty()) return;
  const double step = seconds * pitch_;
  for (Voice& v : voices_) {
    // At pitch 2 a step of 0.5 seconds moves 1 second; a looping voice reaching 2.3 in a 2 second
    // clip wraps to 0.3.
    v.position += step;
    const double length = v.clip->length();
    if (v.loop && length > 0.0) v.position = std::fmod(v.position, length);
  }
  // Summed frame times fall a hair short of a whole length; the clip still ends on time.
  constexpr double kEpsilon = 1e-9;
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position + kEpsilon >= v.clip->length(); });
}

void AudioSource::Awake() {
  voices_.reserve(8);
}

void AudioSource::OnEnable() {
  audioSystem().addSource(this);
  if (playOnAwake) play();
}

void AudioSource::OnDisable() {
  voices_.clear();
  if (AudioSystem* sys = world().findSystem<AudioSystem>()) sys->removeSource(this);
}

void AudioSource::dumpFields(Json& out) const {
  out["clip"] = clip_ ? clip_->name() : "";
  out["isPlaying"] = isPlaying();
  out["volume"] = volume_;
  out["pitch"] = pitch_;
}

}  // namespace engine
