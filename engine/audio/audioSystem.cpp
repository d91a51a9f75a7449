#include "engine/audio/audioSystem.h"

#include <algorithm>

#include "engine/core/gameObject.h"

namespace engine {

AudioSystem& audioSystem() { return world().system<AudioSystem>(); }

void AudioSystem::afterLateUpdate() {
  // Sound runs on real time: a paused game still hears its music.
  const double dt = world().time().unscaledDeltaTime;
  for (AudioSource* s : sources_) s->advance(dt);
}

void AudioSystem::addSource(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::removeSource(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::record(PlayRecord::Kind kind, const AudioSource& source, const ClipRef& clip, float volumeScale) {
  if (records_.size() >= kRecordLimit) {
    // The oldest half goes; the room of their names is kept for the records to come, so a
    // battle's shots are recorded without the heap.
    const auto half = records_.begin() + static_cast<std::ptrdiff_t>(kRecordLimit / 2);
    for (auto it = records_.begin(); it != half; ++it) spareNames_.push_back(std::move(it->source));
    records_.erase(records_.begin(), half);
  }
  PlayRecord r;
  r.kind = kind;
  r.frame = world().time().frameCount;
  r.time = world().time().time;
  if (!spareNames_.empty()) {
    r.source = std::move(spareNames_.back());
    spareNames_.pop_back();
  }
  r.source.assign(source.gameObject()->name());
  r.clip = clip;
  r.pitch = source.pitch();
  r.volume = source.volume() * volumeScale;
  records_.push_back(std::move(r));
}

int AudioSystem::count(PlayRecord::Kind kind, std::string_view clip, std::string_view source) const {
  int n = 0;
  for (const PlayRecord& r : records_) {
    if (r.kind == kind && (clip.empty() || r.clipName() == clip) && (source.empty() || r.source == source)) ++n;
  }
  return n;
}

void AudioSystem::snapshot(std::vector<VoiceSnapshot>& out) const {
  out.clear();
  for (const AudioSource* s : sources_) {
    for (const AudioSource::Voice& v : s->voices()) {
      out.push_back({v.id, v.clip, v.position, s->mute() ? 0.0f : s->volume() * v.volumeScale, s->pitch(), v.loop});
    }
  }
}

}  // namespace engine
