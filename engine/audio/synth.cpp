/*
 * Turns a score, a list of timed tone and noise events, into samples. The building calls append
 * events and effects without making sound; render() then mixes the events into one buffer, applies
 * the effects in the order they were added, folds the loop's tail into its head and scales the
 * result to the wanted peak. clip() wraps a copy of the score in an AudioClip, so this work waits
 * until the samples are needed.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Rises to 1 over the attack, falls to the sustain level over the decay and holds there until
// `duration`; the release then fades from the level reached. With attack 0.1, decay 0.1 and
// sustain 0.5, the level at 0.15 is 0.75. A note that ends inside its attack fades from that
// partial level, without a jump.
float envelopeLevel(double t, double duration, const Envelope& e) {
  const auto held = [&](double x) -> double {
    if (x < e.attack) return e.attack > 0.0f ? x / e.attack : 1.0;
    if (x < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (x - e.attack) / e.decay;
    return e.sustain;
  };
  if (t < duration) return static_cast<float>(held(t));
  if (e.release <= 0.0f) return 0.0f;
  const double fade = 1.0 - (t - duration) / e.release;
  return fade > 0.0 ? static_cast<float>(held(duration) * fade) : 0.0f;
}

// One cycle of a sine, read with linear interpolation: rendering a soundtrack calls it millions
// of times.
constexpr int kSineTableSize = 4096;
// The extra last entry repeats the start of the cycle, so interpolation can read i + 1 from the
// final step.
const float* sineTable() {
  static const auto table = [] {
    auto* t = new float[kSineTableSize + 1];
    for (int i = 0; i <= kSineTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineTableSize));
    return t;
  }();
  return table;
}

// The phase must be at least 0 and below 1, or the index leaves the table; callers wrap it first.
// A phase of 0.25 reads entry 1024, the crest.
float fastSine(double phase) {
  const double x = phase * kSineTableSize;
  const int i = static_cast<int>(x);
  const float f = static_cast<float>(x - i);
  const float* t = sineTable();
  return t[i] + (t[i + 1] - t[i]) * f;
}

// The share of the gap to its input that a one-pole filter closes per sample: about 0.13 for 1000
// Hz at 44100.
float onePoleCoefficient(double hz, int rate) { return static_cast<float>(1.0 - std::exp(-kTwoPi * hz / rate)); }

float waveSample(Wave w, double phase, std::uint32_t& rng) {
  switch (w) {
    case Wave::sine: return fastSine(phase);
    case Wave::triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::square: return phase < 0.5 ? 0.7f : -0.7f;
    case Wave::saw: return static_cast<float>(2.0 * phase - 1.0) * 0.7f;
    case Wave::noise: break;
  }
  // The noise is part of the sound's recipe, not a draw of the game: its own fixed sequence,
  // so the game's random source is untouched by when a clip happens to render.
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  // Maps the 32-bit state to -1..1. The shifts above would keep a zero state at zero for good, so
  // seeds must not be zero.
  return static_cast<float>(rng) / 2147483648.0f - 1.0f;
}

}  // namespace

// Reads a letter, an optional # or b, and an octave that may be negative. Anything malformed gives
// 0, which melody() plays as a rest.
float noteFrequency(std::string_view note) {
  if (note.empty()) return 0.0f;
  // Counted from C, because octave numbers change at C and not at A.
  static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semitone = kSemitones[letter - 'A'];
  std::size_t i = 1;
  if (i < note.size() && note[i] == '#') {
    ++semitone;
    ++i;
  } else if (i < note.size() && note[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i >= note.size()) return 0.0f;
  bool negative = false;
  if (note[i] == '-') {
    negative = true;
    ++i;
  }
  int octave = 0;
  bool digits = false;
  for (; i < note.size() && std::isdigit(static_cast<unsigned char>(note[i])); ++i) {
    octave = octave * 10 + (note[i] - '0');
    digits = true;
  }
  if (!digits || i != note.size()) return 0.0f;
  if (negative) octave = -octave;
  // The semitone may fall outside 0..11 and still lands right: Cb4 gives 60 - 1 = 59, the same as
  // B3. A4 gives 69, hence 440 Hz.
  const int midi = 12 * (octave + 1) + semitone;
  return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

Score& Score::tone(double start, double duration, float frequency, float volume, Wave wave, Envelope envelope,
                   float endFrequency, float vibratoHz, float vibratoDepth) {
  if (frequency <= 0.0f || duration <= 0.0) return *this;
  // The seed comes from the event's place in the list, so each render repeats the same noise;
  // inserting an event earlier changes the noise of those after it.
  events_.push_back({Event::Kind::tone, start, duration, frequency, endFrequency, volume, wave, envelope, vibratoHz,
                     vibratoDepth, 0.0f, 0.0f, 0.0f, static_cast<std::uint32_t>(events_.size() * 2654435761u + 1u)});
  return *this;
}

Score& Score::chord(double start, double duration, std::initializer_list<float> frequencies, float volume, Wave wave,
                    Envelope envelope) {
  for (float f : frequencies) tone(start, duration, f, volume, wave, envelope);
  return *this;
}

Score& Score::noise(double start, double duration, float volume, Envelope envelope, float lowpassHz, float highpassHz,
                    float endLowpassHz) {
  if (duration <= 0.0) return *this;
  events_.push_back({Event::Kind::noise, start, duration, 0.0f, 0.0f, volume, Wave::noise, envelope, 0.0f, 0.0f,
                     lowpassHz, endLowpassHz, highpassHz,
                     static_cast<std::uint32_t>(events_.size() * 2654435761u + 12345u)});
  return *this;
}

// The body is a sine falling from 150 to 42 Hz, with a 12 ms burst of noise for the click. Sustain
// is zero, so the decay shapes the whole sound.
Score& Score::kick(double start, float volume) {
  tone(start, 0.2, 150.0f, volume, Wave::sine, {0.002f, 0.2f, 0.0f, 0.02f}, 42.0f);
  return noise(start, 0.012, volume * 0.35f, {0.001f, 0.012f, 0.0f, 0.005f}, 3000.0f);
}

Score& Score::snare(double start, float volume) {
  tone(start, 0.08, 190.0f, volume * 0.5f, Wave::triangle, {0.001f, 0.08f, 0.0f, 0.02f}, 160.0f);
  return noise(start, 0.16, volume, {0.001f, 0.14f, 0.0f, 0.03f}, 7000.0f, 900.0f);
}

Score& Score::hat(double start, float volume, bool open) {
  const double len = open ? 0.22 : 0.045;
  return noise(start, len, volume, {0.001f, static_cast<float>(len), 0.0f, 0.02f}, 14000.0f, 7000.0f);
}

// Plays tokens of the form note:beats, one beat when no count is given, and returns the time after
// the last so that another phrase can follow on. From 0 with 0.5 second beats, "C4:2 E4" starts E4
// at 1.0 and returns 1.5. An unreadable note still takes up its beats.
double Score::melody(double start, double beatSeconds, std::string_view notes, float volume, Wave wave,
                     Envelope envelope, float legato) {
  double t = start;
  std::size_t pos = 0;
  while (pos < notes.size()) {
    while (pos < notes.size() && std::isspace(static_cast<unsigned char>(notes[pos]))) ++pos;
    if (pos >= notes.size()) break;
    std::size_t end = pos;
    while (end < notes.size() && !std::isspace(static_cast<unsigned char>(notes[end]))) ++end;
    std::string_view token = notes.substr(pos, end - pos);
    pos = end;
    double beats = 1.0;
    if (const auto colon = token.find(':'); colon != std::string_view::npos) {
      beats = std::atof(std::string(token.substr(colon + 1)).c_str());
      token = token.substr(0, colon);
    }
    const double len = beats * beatSeconds;
    // "C4+E4+G4" sounds the notes together.
    std::size_t from = 0;
    // With `<=` the last note is read before `from` passes the end: "C4+E4" has size 5, and `from`
    // goes 0, 3, 6.
    while (from <= token.size()) {
      std::size_t plus = token.find('+', from);
      if (plus == std::string_view::npos) plus = token.size();
      const float f = noteFrequency(token.substr(from, plus - from));
      // Legato changes how long the note sounds, not when the next one starts.
      if (f > 0.0f) tone(t, len * legato, f, volume, wave, envelope);
      from = plus + 1;
    }
    t += len;
  }
  return t;
}

Score& Score::echo(float delay, float feedback) {
  effects_.push_back({Effect::Kind::echo, delay, feedback});
  return *this;
}

// Held to half the length so that the head and the tail it is mixed with cannot overlap.
Score& Score::seamless(float crossfadeSeconds) {
  loopCrossfade_ = std::max(0.0f, std::min(crossfadeSeconds, static_cast<float>(seconds_) * 0.5f));
  return *this;
}

Score& Score::tremolo(float hz, float depth) {
  effects_.push_back({Effect::Kind::tremolo, hz, depth});
  return *this;
}

void Score::render(std::vector<float>& out, int rate) const {
  const auto n = static_cast<std::size_t>(std::llround(seconds_ * rate));
  out.assign(n, 0.0f);
  for (const Event& e : events_) {
    // A music track is thousands of events and most of a second's work: a game that is closing
    // does not wait for it.
    ClipLibrary::checkAbandoned();
    const double total = e.duration + e.envelope.release;
    const auto s0 = static_cast<std::size_t>(std::max(0.0, e.start * rate));
    // The release rings on past the duration, but is cut at the end of the buffer.
    const auto s1 = std::min(n, static_cast<std::size_t>(std::max(0.0, (e.start + total) * rate)));
    std::uint32_t rng = e.seed ? e.seed : 1u;
    float* o = out.data();
    const double dt = 1.0 / rate;
    const float invAttack = e.envelope.attack > 0.0f ? 1.0f / e.envelope.attack : 0.0f;
    const float invDecay = e.envelope.decay > 0.0f ? 1.0f / e.envelope.decay : 0.0f;
    // The longer duration passed here keeps the call out of its release branch, giving the held
    // level from which the fade starts.
    const float atRelease = envelopeLevel(e.duration, e.duration + 1.0, e.envelope);
    const float invRelease = e.envelope.release > 0.0f ? 1.0f / e.envelope.release : 0.0f;
    // The same curve as envelopeLevel(), with its divisions worked out beforehand because it runs
    // for every sample.
    const auto level = [&](float t) -> float {
      if (t >= e.duration) {
        const float fade = 1.0f - (t - static_cast<float>(e.duration)) * invRelease;
        return invRelease > 0.0f && fade > 0.0f ? atRelease * fade : 0.0f;
      }
      if (t < e.envelope.attack) return t * invAttack;
      if (t < e.envelope.attack + e.envelope.decay) {
        return 1.0f - (1.0f - e.envelope.sustain) * (t - e.envelope.attack) * invDecay;
      }
      return e.envelope.sustain;
    };
    if (e.kind == Event::Kind::tone) {
      // The pitch glides exponentially over the note: one multiplication a sample.
      double f = e.frequency;
      const auto glideSamples = static_cast<double>(e.duration * rate);
      // The per-sample factor whose repeated product reaches the end pitch: 150 to 42 Hz in 0.2
      // seconds at 44100 takes 8820 steps of about 0.999856. An end frequency of 0 keeps the pitch
      // fixed.
      const double glide = e.endFrequency > 0.0f && glideSamples > 0.0
                               ? std::pow(static_cast<double>(e.endFrequency) / e.frequency, 1.0 / glideSamples)
                               : 1.0;
      const std::size_t glideEnd = s0 + static_cast<std::size_t>(glideSamples);
      double phase = 0.0;
      double vibratoPhase = 0.0;
      const double vibratoStep = e.vibratoHz * dt;
      for (std::size_t i = s0; i < s1; ++i) {
        const float t = static_cast<float>((i - s0) * dt);
        double step = f * dt;
        if (vibratoStep > 0.0) {
          // Vibrato bends this sample's step and leaves `f` alone, so it does not build up in the
          // glide. A depth of 0.01 swings the pitch by 1 percent each way.
          step *= 1.0 + e.vibratoDepth * fastSine(vibratoPhase);
          vibratoPhase += vibratoStep;
          if (vibratoPhase >= 1.0) vibratoPhase -= 1.0;
        }
        phase += step;
        if (phase >= 1.0) phase -= std::floor(phase);
        // Past the duration the pitch stays where the glide ended while the release fades.
        if (i < glideEnd) f *= glide;
        o[i] += waveSample(e.wave, phase, rng) * level(t) * e.volume;
      }
      continue;
    }
    float low = 0.0f;
    float high = 0.0f;
    float lowA = e.lowpassHz > 0.0f ? onePoleCoefficient(e.lowpassHz, rate) : 1.0f;
    const float highA = e.highpassHz > 0.0f ? onePoleCoefficient(e.highpassHz, rate) : 0.0f;
    const bool glidingFilter = e.lowpassHz > 0.0f && e.endLowpassHz > 0.0f;
    for (std::size_t i = s0; i < s1; ++i) {
      const float t = static_cast<float>((i - s0) * dt);
      float x = waveSample(Wave::noise, 0.0, rng);
      // A gliding cut-off moves in steps of 32 samples, well under a millisecond.
      if (glidingFilter && ((i - s0) & 31) == 0) {
        // Progress stops at 1, so the release keeps the final cut-off. Halfway from 8000 to 2000
        // Hz the cut-off is 5000.
        const double progress = std::min(1.0, static_cast<double>(t) / e.duration);
        lowA = onePoleCoefficient(e.lowpassHz + (e.endLowpassHz - e.lowpassHz) * progress, rate);
      }
      if (e.lowpassHz > 0.0f) {
        low += lowA * (x - low);
        x = low;
      }
      if (e.highpassHz > 0.0f) {
        // `high` follows the slow part of the signal; subtracting it leaves what lies above the
        // cut-off.
        high += highA * (x - high);
        x -= high;
      }
      o[i] += x * level(t) * e.volume;
    }
  }
  for (const Effect& fx : effects_) {
    switch (fx.kind) {
      case Effect::Kind::echo: {
        const auto d = static_cast<std::size_t>(fx.a * rate);
        if (d == 0) break;
        // Working forwards in place, each sample reads one that already holds its own echoes, so
        // repeats fade by themselves: at 0.5 they come back at 0.5, 0.25 and so on.
        for (std::size_t i = d; i < n; ++i) out[i] += out[i - d] * fx.b;
        break;
      }
      case Effect::Kind::tremolo:
        for (std::size_t i = 0; i < n; ++i) {
          const double t = static_cast<double>(i) / rate;
          // The gain starts at 1 and dips to 1 - depth once per cycle, so a depth of 0.4 swings
          // between 1 and 0.6.
          out[i] *= static_cast<float>(1.0 - fx.b * 0.5 * (1.0 - std::cos(kTwoPi * fx.a * t)));
        }
        break;
    }
  }
  if (loopCrossfade_ > 0.0f) {
    // The tail folds into the head and is cut off, so the last sample kept flows into the
    // first: the loop repeats without a click.
    const auto m = std::min(n / 2, static_cast<std::size_t>(loopCrossfade_ * rate));
    for (std::size_t i = 0; i < m; ++i) {
      const float w = static_cast<float>(i) / static_cast<float>(m);
      // At i = 0 the weight is 0, so the new first sample is out[n - m], the one that followed the
      // last sample kept.
      out[i] = out[i] * w + out[n - m + i] * (1.0f - w);
    }
    out.resize(n - m);
  }
  float loudest = 0.0f;
  for (float x : out) loudest = std::max(loudest, std::fabs(x));
  // A silent score is left alone, avoiding a division by zero. Otherwise event volumes count only
  // relative to each other: a loudest sample of 2.0 with a peak of 0.8 scales everything by 0.4.
  if (loudest > 0.0f) {
    const float k = peak_ / loudest;
    for (float& x : out) x *= k;
  }
}

ClipRef Score::clip(std::string name, float peak) const {
  auto score = std::make_shared<Score>(*this);
  score->peak_ = peak;
  return std::make_shared<AudioClip>(std::move(name), seconds_ - loopCrossfade_,
                                     [score](std::vector<float>& out, int rate) { score->render(out, rate); });
}

}  // namespace engine::synth
