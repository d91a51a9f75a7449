// A small synthesiser for the game's sounds: tones, noise bursts, drums and melodies laid on a
// timeline and rendered into a clip when it is first heard. Content writes the scores.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audioClip.h"

namespace engine::synth {

enum class Wave : std::uint8_t { sine, triangle, square, saw, noise };

// Level over a note: rises over `attack` to 1, falls over `decay` to `sustain`, holds until the
// note ends, then fades over `release`. Seconds.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.15f;
  float sustain = 0.0f;
  float release = 0.05f;
};

inline constexpr Envelope kPluck{0.004f, 0.25f, 0.0f, 0.05f};
inline constexpr Envelope kPad{0.25f, 0.3f, 0.7f, 0.6f};
inline constexpr Envelope kHold{0.01f, 0.05f, 1.0f, 0.05f};
inline constexpr Envelope kOrgan{0.02f, 0.1f, 0.8f, 0.15f};

// "A4" is 440 Hz; sharps with '#', flats with 'b' ("C#5", "Bb3"). Unknown text gives 0 (a rest).
float noteFrequency(std::string_view note);

class Score {
 public:
  explicit Score(double seconds) : seconds_(seconds) {}

  // A note of `frequency`, gliding to `endFrequency` when that is above 0, with a vibrato.
  Score& tone(double start, double duration, float frequency, float volume, Wave wave = Wave::sine,
              Envelope envelope = kPluck, float endFrequency = 0.0f, float vibratoHz = 0.0f,
              float vibratoDepth = 0.0f);
  Score& chord(double start, double duration, std::initializer_list<float> frequencies, float volume,
               Wave wave = Wave::triangle, Envelope envelope = kPad);
  // Noise through a low-pass whose cut-off glides from `lowpassHz` to `endLowpassHz` (0 keeps
  // it), and a high-pass (0 for none).
  Score& noise(double start, double duration, float volume, Envelope envelope, float lowpassHz,
               float highpassHz = 0.0f, float endLowpassHz = 0.0f);
  Score& kick(double start, float volume);
  Score& snare(double start, float volume);
  Score& hat(double start, float volume, bool open = false);
  // Notes "E4:1 G4:0.5 -:0.5 C5:2", each with its length in beats ('-' rests), from `start`.
  // Returns the time after the last note.
  double melody(double start, double beatSeconds, std::string_view notes, float volume, Wave wave,
                Envelope envelope, float legato = 0.9f);
  // Repeats of the whole mix `delay` seconds later, each `feedback` times as loud.
  Score& echo(float delay, float feedback);
  // Folds the end of a loop into its start so it repeats without a click; the clip comes out
  // `crossfadeSeconds` shorter.
  Score& seamless(float crossfadeSeconds = 0.01f);
  Score& tremolo(float hz, float depth);

  double seconds() const { return seconds_; }
  // Mixes every event into `out` (sized to the score's length) and normalises the peak.
  void render(std::vector<float>& out, int sampleRate) const;
  // A clip that renders this score when first heard, its loudest sample at `peak`.
  ClipRef clip(std::string name, float peak = 0.8f) const;

 private:
  struct Event {
    enum class Kind : std::uint8_t { tone, noise } kind;
    double start;
    double duration;
    float frequency;
    float endFrequency;
    float volume;
    Wave wave;
    Envelope envelope;
    float vibratoHz;
    float vibratoDepth;
    float lowpassHz;
    float endLowpassHz;
    float highpassHz;
    std::uint32_t seed;
  };
  struct Effect {
    enum class Kind : std::uint8_t { echo, tremolo } kind;
    float a;
    float b;
  };
  double seconds_;
  float peak_ = 0.8f;
  float loopCrossfade_ = 0.0f;
  std::vector<Event> events_;
  std::vector<Effect> effects_;
  friend class ScoreRenderer;
};

}  // namespace engine::synth
