// A sound source on an object: one main clip (play, stop, loop) and any number of one-shots
// that overlap without interrupting it. Playback positions advance with real frame time, the
// same in a window and headless, so what is playing never depends on the sound device.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audioClip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  // One sound in progress. The mixer reads these; `id` stays the same while it plays.
  struct Voice {
    std::uint64_t id = 0;
    ClipRef clip;
    double position = 0.0;  // seconds into the clip
    float volumeScale = 1.0f;
    bool loop = false;
    bool oneShot = false;
  };

  const ClipRef& clip() const { return clip_; }
  // Takes effect at the next play().
  void setClip(ClipRef clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void setVolume(float v);
  float pitch() const { return pitch_; }
  void setPitch(float p);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  bool mute() const { return mute_; }
  void setMute(bool m) { mute_ = m; }
  bool playOnAwake = false;

  // Starts the clip from its beginning, replacing the main clip if one is playing.
  void play();
  // Stops the main clip and every one-shot.
  void stop();
  // Plays `clip` once over whatever is playing. A null clip plays nothing.
  void playOneShot(const ClipRef& clip, float volumeScale = 1.0f);
  // The main clip is playing (one-shots do not count).
  bool isPlaying() const;
  // Seconds into the main clip.
  double time() const;

  const std::vector<Voice>& voices() const { return voices_; }
  // Moves every voice on by `seconds` of real time at this source's pitch; ends finished ones.
  void advance(double seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void dumpFields(Json& out) const override;

 private:
  ClipRef clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  std::vector<Voice> voices_;
};

}  // namespace engine
