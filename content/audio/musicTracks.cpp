// The soundtrack: four short tunes of chords, bass, drums and a lead, rendered when first
// played. Three make the standard playlist; "Open Skies" is the track that plays in streamer
// mode as well.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audioClip.h"
#include "engine/audio/synth.h"

namespace content {
namespace {

using engine::synth::Envelope;
using engine::synth::Score;
using W = engine::synth::Wave;

// drumBar handles these values in a switch with no default, so a new value needs its own case
// there; without one the bar simply gets no drums.
enum class Drums { none, hats, soft, full, halfTime };

// The text fields are views, not copies. They point at string literals, which live for the whole
// program, so a Bar can outlast the function that built it. A view of a local std::string would
// dangle once the song function returned.
struct Bar {
  std::string_view chord;   // "A3+C4+E4"
  std::string_view bass;    // melody notation, four beats
  // render skips the melody call for an empty lead, which is how intro bars leave the tune out.
  std::string_view lead;    // melody notation, four beats, may be empty
  Drums drums;
};

// The song functions fill this by position, so reordering or inserting a field silently shifts the
// values in all of them.
struct Song {
  std::string name;
  // render divides by this, so it must be above zero. 120 gives beats of 0.5 s and bars of 2 s.
  double bpm;
  W padWave;
  float padVolume;
  W bassWave;
  W leadWave;
  float leadVolume;
  Envelope leadEnvelope;
  bool arpeggiate;  // broken chords in eighths instead of a held pad
  std::vector<Bar> bars;
};

// Cuts the chord at each '+' and looks the pieces up: "A3+C4+E4" yields three frequencies in the
// written order. A piece whose frequency is not above zero is dropped, so the result can be
// shorter than the chord, or empty.
std::vector<float> chordNotes(std::string_view chord) {
  std::vector<float> out;
  std::size_t from = 0;
  // The last piece has no '+' after it, so plus becomes the size and from ends one past it, which
  // stops the loop. For "A3+C4+E4", from runs 0, 3, 6, 9 against a size of 8. With an empty chord
  // the loop runs once on an empty piece, and substr at the very end is still legal.
  while (from <= chord.size()) {
    std::size_t plus = chord.find('+', from);
    if (plus == std::string_view::npos) plus = chord.size();
    if (const float f = engine::synth::noteFrequency(chord.substr(from, plus - from)); f > 0.0f) out.push_back(f);
    from = plus + 1;
  }
  return out;
}

// Writes one bar of percussion into the score. Times are t0 plus multiples of the beat length, so
// the patterns follow the song's tempo.
void drumBar(Score& s, double t0, double beat, Drums d) {
  switch (d) {
    case Drums::none: return;
    case Drums::hats:
      // Eight hats half a beat apart; the even ones fall on the beat and are louder.
      for (int i = 0; i < 8; ++i) s.hat(t0 + i * beat * 0.5, i % 2 ? 0.12f : 0.2f);
      return;
    case Drums::soft:
      s.kick(t0, 0.5f);
      s.kick(t0 + 2 * beat, 0.4f);
      // The added half puts these hats between the beats, while the kicks hold beats one and
      // three.
      for (int i = 0; i < 4; ++i) s.hat(t0 + (i + 0.5) * beat, 0.1f);
      return;
    case Drums::full:
      s.kick(t0, 0.8f);
      s.kick(t0 + 2 * beat, 0.7f);
      // An extra, softer kick half a beat after the third beat pushes the bar on towards the snare
      // on beat four.
      s.kick(t0 + 2.5 * beat, 0.45f);
      s.snare(t0 + beat, 0.5f);
      s.snare(t0 + 3 * beat, 0.55f);
      // The last argument is true just for the eighth hat, which sets off the end of the bar.
      for (int i = 0; i < 8; ++i) s.hat(t0 + i * beat * 0.5, i % 2 ? 0.1f : 0.18f, i == 7);
      return;
    case Drums::halfTime:
      s.kick(t0, 0.8f);
      s.snare(t0 + 2 * beat, 0.5f);
      for (int i = 0; i < 4; ++i) s.hat(t0 + i * beat, 0.14f);
      return;
  }
}

// Lays the bars end to end in one score, each with chord, bass, optional lead and drums, then
// echoes the whole mix and turns it into a clip. At 120 bpm, sixteen bars and the spare one make
// 17 × 2 = 34 s.
engine::ClipRef render(const Song& song) {
  const double beat = 60.0 / song.bpm;
  const double barLength = 4.0 * beat;
  // One bar of room at the end for the last notes and echoes to ring out.
  Score s(barLength * static_cast<double>(song.bars.size() + 1));
  for (std::size_t i = 0; i < song.bars.size(); ++i) {
    const Bar& bar = song.bars[i];
    // Each start is computed from the index rather than added up, so rounding does not build up
    // over the song.
    const double t0 = static_cast<double>(i) * barLength;
    const std::vector<float> notes = chordNotes(bar.chord);
    // The emptiness test also guards the modulo below, which would otherwise divide by zero. A bar
    // without usable notes falls to the pad loop, does nothing there and still gets its bass, lead
    // and drums.
    if (song.arpeggiate && !notes.empty()) {
      for (int k = 0; k < 8; ++k) {
        // The notes are taken in turn, wrapping round. The doubling applies at k = 7 alone and
        // lifts the last eighth by an octave: with E3+G3+B3+E4 that note is E4, sounded as E5.
        const float f = notes[static_cast<std::size_t>(k) % notes.size()] * (k >= 4 && k % 4 == 3 ? 2.0f : 1.0f);
        // Notes start half a beat apart but last 0.9 of a beat, so neighbours overlap and the
        // broken chord rings together.
        s.tone(t0 + k * beat * 0.5, beat * 0.9, f, song.padVolume, song.padWave, {0.005f, 0.4f, 0.2f, 0.3f});
      }
    } else {
      for (float f : notes) {
        s.tone(t0, barLength * 0.98, f, song.padVolume, song.padWave, {0.08f, 0.5f, 0.6f, 0.4f});
      }
    }
    s.melody(t0, beat, bar.bass, 0.32f, song.bassWave, {0.004f, 0.2f, 0.5f, 0.06f}, 0.85f);
    if (!bar.lead.empty()) s.melody(t0, beat, bar.lead, song.leadVolume, song.leadWave, song.leadEnvelope, 0.9f);
    drumBar(s, t0, beat, bar.drums);
  }
  // The echo delay is three quarters of a beat, 0.375 s at 120 bpm, so repeats stay in time with
  // the music when the tempo changes.
  return s.echo(static_cast<float>(beat * 0.75), 0.18f).clip(song.name, 0.7f);
}

// A minor, a steady march for the battlefield.
Song bastionPatrol() {
  const Envelope lead{0.01f, 0.2f, 0.6f, 0.12f};
  const std::string_view am = "A3+C4+E4", f = "F3+A3+C4", c = "C4+E4+G4", g = "G3+B3+D4";
  // Eight half-beat notes fill the four beats. Nothing here checks the sum, and a longer line
  // would run into the next bar, since render starts each bar at its own fixed time.
  const std::string_view bA = "A2:0.5 A2:0.5 A2:0.5 A2:0.5 A2:0.5 A2:0.5 E2:0.5 G2:0.5";
  const std::string_view bF = "F2:0.5 F2:0.5 F2:0.5 F2:0.5 F2:0.5 F2:0.5 C3:0.5 F2:0.5";
  const std::string_view bC = "C3:0.5 C3:0.5 C3:0.5 C3:0.5 C3:0.5 C3:0.5 G2:0.5 C3:0.5";
  const std::string_view bG = "G2:0.5 G2:0.5 G2:0.5 G2:0.5 G2:0.5 G2:0.5 D3:0.5 B2:0.5";
  return {"Bastion Patrol", 112.0, W::triangle, 0.1f, W::triangle, W::square, 0.16f, lead, false,
          {{am, bA, "", Drums::hats},
           {f, bF, "", Drums::hats},
           {c, bC, "", Drums::soft},
           {g, bG, "", Drums::soft},
           {am, bA, "A4:1 C5:0.5 E5:0.5 D5:1 C5:1", Drums::full},
           {f, bF, "A4:1.5 G4:0.5 F4:1 A4:1", Drums::full},
           {c, bC, "G4:1 E4:0.5 G4:0.5 C5:1 E5:1", Drums::full},
           {g, bG, "D5:2 B4:1 G4:1", Drums::full},
           {am, bA, "E5:1 D5:0.5 C5:0.5 A4:1 C5:1", Drums::full},
           {f, bF, "F5:1 E5:0.5 D5:0.5 C5:1 A4:1", Drums::full},
           {c, bC, "G4:1 C5:1 E5:1 G5:1", Drums::full},
           {g, bG, "F5:1 D5:1 B4:2", Drums::full},
           {am, bA, "A4:1 C5:0.5 E5:0.5 D5:1 C5:1", Drums::full},
           {f, bF, "A4:1.5 G4:0.5 F4:1 A4:1", Drums::full},
           {g, bG, "B4:1 D5:1 G5:1 F5:1", Drums::full},
           {am, "A2:4", "E5:1 C5:1 A4:2", Drums::halfTime}}};
}

// D minor with a major A for tension: the red planet's slow heat.
Song redHorizon() {
  const Envelope lead{0.03f, 0.3f, 0.7f, 0.2f};
  const std::string_view dm = "D3+F3+A3", c = "C3+E3+G3", bb = "Bb2+D3+F3", a = "A2+C#3+E3";
  // The lengths in a line should add up to four, which is why the lead in the fourth bar closes
  // with "-:1" after three beats of C#5.
  return {"Red Horizon", 96.0, W::saw, 0.06f, W::sine, W::saw, 0.11f, lead, false,
          {{dm, "D2:1.5 D2:0.5 A2:1 D2:1", "", Drums::none},
           {c, "C2:1.5 C2:0.5 G2:1 C2:1", "", Drums::halfTime},
           {bb, "Bb1:1.5 Bb1:0.5 F2:1 Bb1:1", "D5:2 F5:1 E5:1", Drums::halfTime},
           {a, "A1:1.5 A1:0.5 E2:1 A1:1", "C#5:3 -:1", Drums::halfTime},
           {dm, "D2:1.5 D2:0.5 A2:1 D2:1", "A4:1 D5:1 F5:1 A5:1", Drums::full},
           {c, "C2:1.5 C2:0.5 G2:1 C2:1", "G5:1.5 F5:0.5 E5:1 C5:1", Drums::full},
           {bb, "Bb1:1.5 Bb1:0.5 F2:1 Bb1:1", "D5:1 F5:1 Bb5:1 A5:1", Drums::full},
           {a, "A1:1.5 A1:0.5 E2:1 A1:1", "A5:2 G5:1 E5:1", Drums::full},
           {dm, "D2:1.5 D2:0.5 A2:1 D2:1", "F5:1 E5:1 D5:1 A4:1", Drums::full},
           {c, "C2:1.5 C2:0.5 G2:1 C2:1", "E5:1 G5:1 C6:1 G5:1", Drums::full},
           {a, "A1:1.5 A1:0.5 E2:1 A1:1", "E5:1 C#5:1 A4:1 E5:1", Drums::full},
           {dm, "D2:4", "D5:4", Drums::halfTime}}};
}

// E minor in broken chords: cold and spacious.
Song frozenOrbit() {
  const Envelope lead{0.05f, 0.6f, 0.3f, 0.6f};
  // Four notes per chord let the eight broken eighths run through it exactly twice.
  const std::string_view em = "E3+G3+B3+E4", c = "C3+G3+C4+E4", g = "G3+B3+D4+G4", d = "D3+A3+D4+F#4";
  // The true at the end of this line selects the broken chords; the other three songs pass false
  // and hold a pad.
  return {"Frozen Orbit", 84.0, W::triangle, 0.12f, W::sine, W::sine, 0.2f, lead, true,
          {{em, "E2:4", "", Drums::none},
           {c, "C2:4", "", Drums::none},
           {g, "G2:4", "B5:2 A5:1 G5:1", Drums::soft},
           {d, "D2:4", "F#5:3 -:1", Drums::soft},
           {em, "E2:2 B2:2", "E5:1 G5:1 B5:2", Drums::soft},
           {c, "C2:2 G2:2", "C6:1.5 B5:0.5 G5:2", Drums::soft},
           {g, "G2:2 D3:2", "D6:1 B5:1 G5:1 A5:1", Drums::soft},
           {d, "D2:2 A2:2", "F#5:2 D5:2", Drums::soft},
           {em, "E2:2 B2:2", "G5:1 F#5:1 E5:2", Drums::soft},
           {c, "C2:2 G2:2", "E5:1 G5:1 C6:2", Drums::soft},
           {d, "D2:2 A2:2", "A5:2 F#5:2", Drums::soft},
           {em, "E2:4", "E5:4", Drums::none}}};
}

// C major and bouncy: free to play on any stream.
Song openSkies() {
  const Envelope lead{0.005f, 0.15f, 0.5f, 0.08f};
  const std::string_view c = "C4+E4+G4", g = "G3+B3+D4", am = "A3+C4+E4", f = "F3+A3+C4";
  const std::string_view bC = "C3:1 G2:0.5 C3:0.5 E3:1 G2:1";
  const std::string_view bG = "G2:1 D3:0.5 G2:0.5 B2:1 D3:1";
  const std::string_view bA = "A2:1 E3:0.5 A2:0.5 C3:1 E3:1";
  const std::string_view bF = "F2:1 C3:0.5 F2:0.5 A2:1 C3:1";
  return {"Open Skies", 120.0, W::triangle, 0.09f, W::triangle, W::square, 0.14f, lead, false,
          {{c, bC, "", Drums::hats},
           {g, bG, "", Drums::hats},
           {am, bA, "", Drums::full},
           {f, bF, "", Drums::full},
           {c, bC, "E5:0.5 G5:0.5 C6:1 G5:0.5 E5:0.5 G5:1", Drums::full},
           {g, bG, "D5:0.5 G5:0.5 B5:1 A5:1 G5:1", Drums::full},
           {am, bA, "C5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5 C5:1", Drums::full},
           {f, bF, "F5:1 E5:1 D5:1 C5:1", Drums::full},
           {c, bC, "E5:0.5 G5:0.5 C6:1 D6:0.5 C6:0.5 G5:1", Drums::full},
           {g, bG, "B5:1 A5:0.5 G5:0.5 D5:2", Drums::full},
           {am, bA, "C6:1 B5:0.5 A5:0.5 E5:1 C5:1", Drums::full},
           {f, bF, "A5:1 G5:1 F5:1 D5:1", Drums::full},
           {c, bC, "G5:1 E5:1 C5:1 E5:1", Drums::full},
           {g, bG, "D5:1 G5:1 B5:1 D6:1", Drums::full},
           {f, bF, "C6:1 A5:1 F5:1 A5:1", Drums::full},
           {c, "C3:4", "C6:4", Drums::halfTime}}};
}

// The title stands both here and in the Song, where it names the clip. Nothing ties the two
// together, so rename them as a pair. The song is built and rendered inside the callback, not when
// this object is constructed.
const engine::ClipRegistration kPatrol("Bastion Patrol", [] { return render(bastionPatrol()); });
const engine::ClipRegistration kRed("Red Horizon", [] { return render(redHorizon()); });
const engine::ClipRegistration kFrozen("Frozen Orbit", [] { return render(frozenOrbit()); });
const engine::ClipRegistration kSkies("Open Skies", [] { return render(openSkies()); });

}  // namespace
}  // namespace content
