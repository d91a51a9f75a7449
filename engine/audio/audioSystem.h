// The audio system: keeps every enabled source, advances their voices each frame, records what
// played for tests and the scenario dump, and hands the desktop mixer a snapshot of the voices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audioSource.h"
#include "engine/core/world.h"

namespace engine {

struct PlayRecord {
  enum class Kind : std::uint8_t { play, oneShot, stop };
  Kind kind = Kind::play;
  std::int64_t frame = 0;
  double time = 0.0;  // game time
  std::string source;  // the source's object name
  ClipRef clip;        // null for a stop
  float pitch = 1.0f;
  float volume = 1.0f;  // source volume times the one-shot's scale
  std::string_view clipName() const { return clip ? std::string_view(clip->name()) : std::string_view(); }
};

// A copy of one voice for the mixer thread, taken on the main thread.
struct VoiceSnapshot {
  std::uint64_t id = 0;
  ClipRef clip;
  double position = 0.0;
  float volume = 0.0f;  // 0 when muted
  float pitch = 1.0f;
  bool loop = false;
};

class AudioSystem final : public System {
 public:
  int order() const override { return 200; }
  void afterLateUpdate() override;

  void addSource(AudioSource* source);
  void removeSource(AudioSource* source);
  const std::vector<AudioSource*>& sources() const { return sources_; }

  void record(PlayRecord::Kind kind, const AudioSource& source, const ClipRef& clip, float volumeScale);
  // The most recent records, oldest first (at most `kRecordLimit`).
  const std::vector<PlayRecord>& records() const { return records_; }
  void clearRecords() { records_.clear(); }
  // Records of `kind` whose clip is `clip` (any clip when empty) on `source` (any when empty).
  int count(PlayRecord::Kind kind, std::string_view clip = {}, std::string_view source = {}) const;

  // Fills `out` with every voice of every enabled source.
  void snapshot(std::vector<VoiceSnapshot>& out) const;

  static constexpr std::size_t kRecordLimit = 4096;
  std::uint64_t nextVoiceId() { return ++voiceIds_; }

 private:
  std::vector<AudioSource*> sources_;
  std::vector<PlayRecord> records_;
  std::vector<std::string> spareNames_;
  std::uint64_t voiceIds_ = 0;
};

AudioSystem& audioSystem();

}  // namespace engine
