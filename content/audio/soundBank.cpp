// The game's sound effects and loops, synthesised from short scores: gunshots, blasts, weather,
// interface blips and the loops of the laser, quake, shuttle, radiation, flames and core alarm.
//
// Sections: weapons · battlefield · weather · interface · loops.
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/audio/audioClip.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace content {
namespace {

using engine::ClipRef;
using engine::synth::Envelope;
using engine::synth::Score;
using W = engine::synth::Wave;

using engine::synth::kPluck;
// For clicks and cracks: with a hold level of 0, against the 1 of kHoldFull, the sound dies away
// at once instead of lasting.
constexpr Envelope kSnap{0.001f, 0.03f, 0.0f, 0.01f};
// For beeps and buzzers: holds its level, with brief ramps at the edges so that the tone does not
// start and stop with a click.
constexpr Envelope kHoldShort{0.003f, 0.05f, 1.0f, 0.02f};
// Full level from the first sample to the last: loops fade nothing.
constexpr Envelope kHoldFull{0.0f, 0.0f, 1.0f, 0.0f};

// --- weapons -----------------------------------------------------------------------------------

struct Gun {
  // Must outlast the blast, its tail and the echoes. The rifle's blast takes 0.16 s plus a 0.04 s
  // tail, and its first echo comes 0.09 s later, so 0.29 s of its 0.36 s are used by then.
  double length;    // seconds of the clip
  float crackHz;    // high edge of the muzzle crack
  float bodyHz;     // colour of the blast
  double bodyTime;  // how long the blast rings
  float thumpHz;    // the low punch
  // gunshot tests this one, so echoAmount has no effect while it is 0.
  float echoDelay;  // 0: none
  float echoAmount;
};

ClipRef gunshot(const std::string& name, const Gun& g, float detune) {
  Score s(g.length);
  s.noise(0.0, 0.018, 0.9f, kSnap, g.crackHz * detune, 1800.0f);
  // bodyTime serves as both the length of the noise and the fall of its envelope, so the blast has
  // faded by the time it ends. The casts are required, because braces do not allow a double
  // variable to narrow to float.
  s.noise(0.0, g.bodyTime, 0.75f, {0.001f, static_cast<float>(g.bodyTime), 0.0f, 0.04f}, g.bodyHz * detune,
          90.0f, g.bodyHz * 0.25f);
  // The thump is 70% as long as the blast and slides down to 40% of its pitch, for the pistol from
  // 190 to 76 Hz.
  s.tone(0.0, g.bodyTime * 0.7, g.thumpHz * detune, 0.7f, W::sine, {0.001f, static_cast<float>(g.bodyTime * 0.7), 0.0f, 0.03f},
         g.thumpHz * 0.4f * detune);
  if (g.echoDelay > 0.0f) s.echo(g.echoDelay, g.echoAmount);
  // All guns get the same peak, so a heavier gun differs here in colour and length, not in level.
  return s.clip(name, 0.85f);
}

// The values follow the field order of Gun. Zeros in the last two places leave the shot dry, as
// for the smg and the lmg.
const Gun kPistol{0.26, 9000.0f, 3600.0f, 0.12, 190.0f, 0.0f, 0.0f};
const Gun kSmg{0.16, 10000.0f, 4200.0f, 0.07, 210.0f, 0.0f, 0.0f};
const Gun kRifle{0.36, 11000.0f, 3000.0f, 0.16, 150.0f, 0.09f, 0.18f};
const Gun kLmg{0.3, 9000.0f, 2600.0f, 0.14, 120.0f, 0.0f, 0.0f};
const Gun kSniper{0.75, 14000.0f, 3400.0f, 0.2, 130.0f, 0.14f, 0.32f};
const Gun kHeavySniper{0.95, 12000.0f, 2200.0f, 0.28, 85.0f, 0.16f, 0.35f};
const Gun kShotgun{0.5, 8000.0f, 5200.0f, 0.26, 105.0f, 0.07f, 0.15f};

// The clips of one gun share its Gun and differ just in name and detune. The name is written
// twice, for the registration and for the clip made in the callback, and the two should stay
// equal.
const engine::ClipRegistration kPistol1("pistol 1", [] { return gunshot("pistol 1", kPistol, 1.0f); });
const engine::ClipRegistration kPistol2("pistol 2", [] { return gunshot("pistol 2", kPistol, 1.08f); });
const engine::ClipRegistration kPistol3("pistol 3", [] { return gunshot("pistol 3", kPistol, 0.93f); });
const engine::ClipRegistration kSmg1("smg 1", [] { return gunshot("smg 1", kSmg, 1.0f); });
const engine::ClipRegistration kSmg2("smg 2", [] { return gunshot("smg 2", kSmg, 1.1f); });
const engine::ClipRegistration kSmg3("smg 3", [] { return gunshot("smg 3", kSmg, 0.92f); });
const engine::ClipRegistration kRifle1("rifle 1", [] { return gunshot("rifle 1", kRifle, 1.0f); });
const engine::ClipRegistration kRifle2("rifle 2", [] { return gunshot("rifle 2", kRifle, 1.07f); });
const engine::ClipRegistration kRifle3("rifle 3", [] { return gunshot("rifle 3", kRifle, 0.94f); });
const engine::ClipRegistration kLmg1("lmg 1", [] { return gunshot("lmg 1", kLmg, 1.0f); });
const engine::ClipRegistration kLmg2("lmg 2", [] { return gunshot("lmg 2", kLmg, 0.9f); });
const engine::ClipRegistration kSniper1("sniper 1", [] { return gunshot("sniper 1", kSniper, 1.0f); });
const engine::ClipRegistration kSniper2("sniper 2", [] { return gunshot("sniper 2", kSniper, 0.95f); });
const engine::ClipRegistration kHeavy1("heavy sniper 1", [] { return gunshot("heavy sniper 1", kHeavySniper, 1.0f); });
const engine::ClipRegistration kHeavy2("heavy sniper 2", [] { return gunshot("heavy sniper 2", kHeavySniper, 0.92f); });
const engine::ClipRegistration kShotgun1("shotgun 1", [] { return gunshot("shotgun 1", kShotgun, 1.0f); });
const engine::ClipRegistration kShotgun2("shotgun 2", [] { return gunshot("shotgun 2", kShotgun, 0.9f); });

// The same build as a gunshot, but longer and lower. The boom slides to a fixed 34 Hz that detune
// does not touch, so both variants start apart, at 95 and 85.5 Hz, and settle on the same bottom
// note.
ClipRef cannonShot(const std::string& name, float detune) {
  Score s(1.0);
  s.noise(0.0, 0.03, 0.8f, kSnap, 6000.0f * detune, 800.0f);
  s.tone(0.0, 0.55, 95.0f * detune, 1.0f, W::sine, {0.002f, 0.55f, 0.0f, 0.05f}, 34.0f);
  s.noise(0.0, 0.7, 0.8f, {0.004f, 0.7f, 0.0f, 0.1f}, 1100.0f * detune, 40.0f, 160.0f);
  return s.echo(0.11f, 0.22f).clip(name, 0.9f);
}
const engine::ClipRegistration kCannon1("cannon 1", [] { return cannonShot("cannon 1", 1.0f); });
const engine::ClipRegistration kCannon2("cannon 2", [] { return cannonShot("cannon 2", 0.9f); });

// Two tones fall together, 1400 to 160 Hz and 700 to 90 Hz, under a brief crack that marks the
// start.
const engine::ClipRegistration kCore("core zap", [] {
  Score s(0.5);
  s.tone(0.0, 0.32, 1400.0f, 0.5f, W::saw, {0.002f, 0.32f, 0.0f, 0.05f}, 160.0f);
  s.tone(0.0, 0.4, 700.0f, 0.6f, W::sine, {0.002f, 0.4f, 0.0f, 0.05f}, 90.0f, 30.0f, 0.04f);
  s.noise(0.0, 0.08, 0.3f, kSnap, 12000.0f, 4000.0f);
  return s.clip("core zap", 0.8f);
});

// --- battlefield -------------------------------------------------------------------------------

const engine::ClipRegistration kCataclysm("cataclysm", [] {
  // A low rumble under two rising tones. Both climb two octaves, 300 to 1200 and 450 to 1800 Hz,
  // so they stay a fifth apart all the way.
  Score s(1.6);
  s.noise(0.0, 1.3, 0.9f, {0.15f, 1.2f, 0.0f, 0.2f}, 220.0f, 0.0f, 90.0f);
  s.tone(0.1, 1.1, 300.0f, 0.35f, W::triangle, {0.3f, 0.8f, 0.0f, 0.2f}, 1200.0f, 7.0f, 0.03f);
  s.tone(0.1, 1.1, 450.0f, 0.25f, W::sine, {0.3f, 0.8f, 0.0f, 0.2f}, 1800.0f, 6.0f, 0.03f);
  return s.clip("cataclysm", 0.85f);
});

// One noise burst per entry in hits, given in seconds from the start. The score is a fixed 0.45 s,
// so the last hit has to leave room for its 0.05 s and the tail; the latest one used starts at
// 0.27.
ClipRef crumble(const std::string& name, std::initializer_list<double> hits) {
  Score s(0.45);
  float loud = 0.9f;
  for (double t : hits) {
    s.noise(t, 0.05, loud, {0.001f, 0.05f, 0.0f, 0.02f}, 2500.0f, 300.0f);
    // Each hit is three quarters as loud as the one before: 0.9, 0.675, 0.506, 0.38. The order of
    // the list therefore sets the loudness.
    loud *= 0.75f;
  }
  return s.clip(name, 0.6f);
}
const engine::ClipRegistration kDebris1("debris 1", [] { return crumble("debris 1", {0.0, 0.06, 0.13, 0.21}); });
const engine::ClipRegistration kDebris2("debris 2", [] { return crumble("debris 2", {0.0, 0.09, 0.15, 0.27}); });

const engine::ClipRegistration kEvaporation("evaporation", [] {
  Score s(1.0);
  s.noise(0.0, 0.85, 0.7f, {0.06f, 0.8f, 0.0f, 0.1f}, 9000.0f, 2600.0f);
  for (int i = 0; i < 5; ++i) {
    // Five bubbles over the hiss, 0.13 s apart. The remainder varies their starting pitch, 500,
    // 640, 780, 500 and 640 Hz, and all of them slide up to 1100.
    s.tone(0.05 + i * 0.13, 0.06, 500.0f + 140.0f * static_cast<float>(i % 3), 0.25f, W::sine, kPluck, 1100.0f);
  }
  return s.clip("evaporation", 0.7f);
});

// A falling thud gives the weight, noise the grit, and a short square tone dropping an octave, 240
// to 120 Hz, the note of alarm.
const engine::ClipRegistration kDamage("base damage", [] {
  Score s(0.45);
  s.tone(0.0, 0.3, 130.0f, 1.0f, W::sine, {0.002f, 0.3f, 0.0f, 0.05f}, 48.0f);
  s.noise(0.0, 0.2, 0.6f, {0.001f, 0.2f, 0.0f, 0.05f}, 1800.0f, 150.0f);
  s.tone(0.0, 0.15, 240.0f, 0.3f, W::square, {0.001f, 0.15f, 0.0f, 0.03f}, 120.0f);
  return s.clip("base damage", 0.8f);
});

const engine::ClipRegistration kBoss("boss", [] {
  Score s(3.2);
  const float a1 = engine::synth::noteFrequency("A1");
  const float e2 = engine::synth::noteFrequency("E2");
  const float a2 = engine::synth::noteFrequency("A2");
  const float c3 = engine::synth::noteFrequency("C3");
  // Chord and sub-bass last 2.6 s of the 3.2 s score, which leaves the final 0.6 s for their
  // tails.
  s.chord(0.0, 2.6, {a1, e2, a2, c3}, 0.3f, W::saw, {0.6f, 0.8f, 0.8f, 0.6f});
  // Half the frequency of A1 is one octave lower, 27.5 Hz, felt more than heard.
  s.tone(0.0, 2.6, a1 * 0.5f, 0.4f, W::sine, {0.4f, 0.5f, 0.9f, 0.6f});
  // The kicks close up from 0.8 s apart to 0.4 s, and the noise below enters at 1.6 s, just where
  // they quicken.
  for (double t : {0.0, 0.8, 1.6, 2.0, 2.4}) s.kick(t, 0.9f);
  s.noise(1.6, 1.2, 0.25f, {0.5f, 0.7f, 0.0f, 0.3f}, 400.0f);
  return s.clip("boss", 0.9f);
});

// Two square beeps 0.3 s apart: the core towers' alarm, once or as a loop.
ClipRef doubleBeep(const std::string& name, double seconds, float hz, float peak) {
  // The second beep ends at 0.45 s, so seconds must be longer than that. The rest is silence,
  // which sets the pause when the clip loops: the 1.2 s alarm waits 0.75 s between its pairs.
  Score s(seconds);
  s.tone(0.0, 0.15, hz, 0.5f, W::square, kHoldShort);
  s.tone(0.3, 0.15, hz, 0.5f, W::square, kHoldShort);
  return s.clip(name, peak);
}
const engine::ClipRegistration kCoreWarningSound("core warning", [] { return doubleBeep("core warning", 0.7, 880.0f, 0.3f); });

const engine::ClipRegistration kNuke("nuke", [] {
  Score s(2.8);
  s.noise(0.0, 0.06, 1.0f, kSnap, 12000.0f, 1500.0f);
  // The deep tone sinks from 70 to 24 Hz while the noise rumbles on for a second longer.
  s.tone(0.0, 1.2, 70.0f, 1.0f, W::sine, {0.003f, 1.2f, 0.0f, 0.2f}, 24.0f);
  s.noise(0.0, 2.2, 0.9f, {0.01f, 2.1f, 0.0f, 0.3f}, 900.0f, 30.0f, 90.0f);
  return s.echo(0.2f, 0.25f).clip("nuke", 0.95f);
});

const engine::ClipRegistration kAirStrike("air strike", [] {
  Score s(1.9);
  // The falling whistle lasts exactly until 0.8 s, where the three impact layers below start.
  // Changing its length means moving all three with it.
  s.tone(0.0, 0.8, 1900.0f, 0.35f, W::sine, {0.05f, 0.2f, 1.0f, 0.02f}, 480.0f);
  s.noise(0.8, 0.05, 1.0f, kSnap, 10000.0f, 1200.0f);
  s.tone(0.8, 0.6, 90.0f, 1.0f, W::sine, {0.002f, 0.6f, 0.0f, 0.1f}, 30.0f);
  s.noise(0.8, 0.9, 0.85f, {0.003f, 0.9f, 0.0f, 0.15f}, 1400.0f, 40.0f, 150.0f);
  return s.clip("air strike", 0.9f);
});

const engine::ClipRegistration kActivateHero("hero ability", [] {
  Score s(1.1);
  s.melody(0.0, 0.08, "C5 E5 G5 C6:3", 0.5f, W::triangle, {0.003f, 0.3f, 0.0f, 0.2f}, 1.4f);
  // Three notes of 0.08 s come before the C6, so this shimmer on the same note enters with it at
  // 0.24 s. A new melody tempo needs a new start here.
  s.tone(0.24, 0.6, engine::synth::noteFrequency("C6"), 0.25f, W::sine, {0.01f, 0.5f, 0.2f, 0.3f}, 0.0f, 6.0f, 0.01f);
  s.noise(0.0, 0.5, 0.15f, {0.2f, 0.3f, 0.0f, 0.1f}, 12000.0f, 6000.0f);
  return s.echo(0.12f, 0.3f).clip("hero ability", 0.75f);
});

// --- weather -----------------------------------------------------------------------------------

const engine::ClipRegistration kLightning("lightning", [] {
  Score s(2.2);
  // Thunder in three overlapping stages: a sharp crack, a rougher tear 0.02 s later and, from 0.08
  // s, a long low rumble that fills nearly all of the 2.2 s.
  s.noise(0.0, 0.06, 1.0f, kSnap, 15000.0f, 2500.0f);
  s.noise(0.02, 0.12, 0.8f, {0.001f, 0.12f, 0.0f, 0.05f}, 6000.0f, 600.0f);
  s.noise(0.08, 1.9, 1.0f, {0.05f, 1.8f, 0.0f, 0.2f}, 300.0f, 0.0f, 70.0f);
  return s.tremolo(5.0f, 0.4f).clip("lightning", 0.9f);
});

const engine::ClipRegistration kRain("rain", [] {
  Score s(4.0);
  // The hiss spans the full score at full level, since a fade at either end would be heard as a
  // dip on each pass of the loop.
  s.noise(0.0, 4.0, 0.6f, kHoldFull, 7000.0f, 900.0f);
  // Drops: short high ticks over the hiss.
  for (int i = 0; i < 60; ++i) {
    // Steps by the golden ratio scatter the drops without a random generator, so the clip comes
    // out the same each time. The first four fall at 0.031, 2.503, 1.075 and 3.547 s. Wrapping at
    // 3.9 rather than 4 keeps the last drop and its tail inside the score.
    const double t = 0.031 + std::fmod(i * 0.61803398875 * 4.0, 3.9);
    // The remainder gives three loudness steps, 0.35, 0.55 and 0.75, so the drops do not sound
    // alike.
    s.noise(t, 0.012, 0.35f + 0.2f * static_cast<float>(i % 3), kSnap, 9000.0f, 3000.0f);
  }
  // Noise has no period, so its end does not meet its start by itself; the seam has to be smoothed
  // for the loop.
  return s.seamless(0.05f).clip("rain", 0.55f);
});

const engine::ClipRegistration kWind("wind", [] {
  Score s(6.0);
  s.noise(0.0, 6.0, 0.8f, kHoldFull, 450.0f);
  s.noise(0.0, 6.0, 0.35f, kHoldFull, 1300.0f, 500.0f);
  // At 0.5 swells a second, the six seconds hold three full gusts, so the level at the end matches
  // the level at the start.
  return s.tremolo(0.5f, 0.55f).seamless(0.1f).clip("wind", 0.6f);
});

// --- interface ---------------------------------------------------------------------------------

ClipRef blip(const std::string& name, float hz, double length, float volume) {
  // The extra 0.02 s holds the 0.01 s tail of the tone.
  Score s(length + 0.02);
  // The pitch drops by a fifth of its value, 1900 to 1520 Hz for "click 1", which makes it a tap
  // rather than a beep.
  s.tone(0.0, length, hz, volume, W::sine, {0.001f, static_cast<float>(length), 0.0f, 0.01f}, hz * 0.8f);
  s.noise(0.0, 0.006, volume * 0.3f, kSnap, 8000.0f, 2000.0f);
  // The peak follows the volume: 0.7 for the clicks at 1.0 and 0.45 for the hovers at 0.5, so
  // moving over a button stays quieter than pressing it.
  return s.clip(name, 0.5f * volume + 0.2f);
}
const engine::ClipRegistration kClick1("click 1", [] { return blip("click 1", 1900.0f, 0.045, 1.0f); });
const engine::ClipRegistration kClick2("click 2", [] { return blip("click 2", 1600.0f, 0.05, 1.0f); });
const engine::ClipRegistration kHover1("hover 1", [] { return blip("hover 1", 2600.0f, 0.03, 0.5f); });
const engine::ClipRegistration kHover2("hover 2", [] { return blip("hover 2", 2300.0f, 0.03, 0.5f); });

const engine::ClipRegistration kToggle("toggle", [] {
  Score s(0.2);
  // Two plucks, the second starting 0.02 s after the first ends and half as high again.
  s.tone(0.0, 0.05, 900.0f, 0.6f, W::triangle, kPluck);
  s.tone(0.07, 0.07, 1350.0f, 0.6f, W::triangle, kPluck);
  return s.clip("toggle", 0.5f);
});

const engine::ClipRegistration kPlaneClick("plane click", [] {
  Score s(0.35);
  s.noise(0.0, 0.25, 0.4f, {0.06f, 0.2f, 0.0f, 0.05f}, 600.0f, 0.0f, 3500.0f);
  s.tone(0.05, 0.18, 700.0f, 0.5f, W::triangle, {0.005f, 0.18f, 0.0f, 0.05f}, 1400.0f);
  return s.clip("plane click", 0.55f);
});

const engine::ClipRegistration kDefeat("defeat", [] {
  Score s(3.4);
  // Three notes of 0.42 s lead to the long B3, which starts at 1.26 s. The chord and the bass
  // below enter at that moment, so their start times depend on this tempo.
  s.melody(0.0, 0.42, "E4 D4 C4 B3:3", 0.5f, W::triangle, engine::synth::kOrgan, 0.95f);
  s.chord(1.26, 1.9, {engine::synth::noteFrequency("A2"), engine::synth::noteFrequency("E3"),
                      engine::synth::noteFrequency("C4")}, 0.25f, W::saw, {0.1f, 0.6f, 0.6f, 0.6f});
  s.tone(1.26, 1.9, engine::synth::noteFrequency("A1"), 0.35f, W::sine, {0.05f, 0.5f, 0.8f, 0.6f});
  return s.echo(0.25f, 0.25f).clip("defeat", 0.75f);
});

const engine::ClipRegistration kMoney("money", [] {
  Score s(0.5);
  // A short B5 jumps to a ringing E6; the quiet sine an octave above it adds the sparkle of a
  // coin.
  s.tone(0.0, 0.07, engine::synth::noteFrequency("B5"), 0.5f, W::square, {0.001f, 0.07f, 0.6f, 0.01f});
  s.tone(0.07, 0.35, engine::synth::noteFrequency("E6"), 0.5f, W::square, {0.001f, 0.35f, 0.0f, 0.05f});
  s.tone(0.07, 0.35, engine::synth::noteFrequency("E7"), 0.15f, W::sine, {0.001f, 0.3f, 0.0f, 0.05f});
  return s.clip("money", 0.45f);
});

// The buzzers and alarms are square waves, which sound far louder than sines at the same peak:
// their peaks sit lower so they stand out without blaring.
const engine::ClipRegistration kNotEnough("not enough", [] {
  Score s(0.42);
  // Both buzzes sag in pitch, and the second starts lower than the first, so the pair reads as a
  // refusal.
  s.tone(0.0, 0.14, 165.0f, 0.6f, W::square, kHoldShort, 150.0f);
  s.tone(0.19, 0.18, 140.0f, 0.6f, W::square, kHoldShort, 120.0f);
  return s.clip("not enough", 0.32f);
});

const engine::ClipRegistration kTowerPlace("tower place", [] {
  Score s(0.42);
  s.noise(0.0, 0.12, 0.8f, {0.001f, 0.12f, 0.0f, 0.03f}, 700.0f, 60.0f);
  s.tone(0.0, 0.1, 110.0f, 0.8f, W::sine, {0.001f, 0.1f, 0.0f, 0.03f}, 60.0f);
  // The chirp starts 0.08 s into the thud and rises from G5 to C6, so the placing ends on a bright
  // note.
  s.tone(0.08, 0.16, engine::synth::noteFrequency("G5"), 0.35f, W::triangle, kPluck,
         engine::synth::noteFrequency("C6"));
  return s.clip("tower place", 0.7f);
});

const engine::ClipRegistration kWarning("warning", [] {
  Score s(1.0);
  // Three high-low pairs, 0.3 s apart. Each beep lasts 0.14 s of its 0.15 s slot, so the two
  // pitches stay separate, and the last one ends at 0.89 s of the 1.0 s score.
  for (int i = 0; i < 3; ++i) {
    s.tone(i * 0.3, 0.14, 880.0f, 0.45f, W::square, kHoldShort);
    s.tone(i * 0.3 + 0.15, 0.14, 660.0f, 0.45f, W::square, kHoldShort);
  }
  return s.clip("warning", 0.36f);
});

const engine::ClipRegistration kNotification("notification", [] {
  Score s(0.9);
  // The first note still rings when the second joins a fifth higher at 0.12 s, so the two blend.
  s.tone(0.0, 0.4, engine::synth::noteFrequency("G5"), 0.5f, W::sine, {0.002f, 0.4f, 0.0f, 0.1f});
  s.tone(0.12, 0.5, engine::synth::noteFrequency("D6"), 0.45f, W::sine, {0.002f, 0.5f, 0.0f, 0.1f});
  return s.echo(0.15f, 0.25f).clip("notification", 0.5f);
});

const engine::ClipRegistration kVictory("victory", [] {
  Score s(3.4);
  // The tune adds up to 21 beats of 0.16 s, so end is 3.36. Its last note is six beats, or 0.96 s,
  // long, which makes end - 0.96 the start of that note at 2.4 s, where chord and kick join it. A
  // new tempo or last note needs a new 0.96.
  const double end = s.melody(0.0, 0.16, "C5:1 C5:1 C5:1 C5:3 Ab4:3 Bb4:3 C5:2 Bb4:1 C5:6", 0.45f, W::square,
                              {0.005f, 0.1f, 0.7f, 0.08f}, 0.92f);
  s.chord(end - 0.96, 1.6, {engine::synth::noteFrequency("C4"), engine::synth::noteFrequency("E4"),
                            engine::synth::noteFrequency("G4")}, 0.25f, W::triangle, {0.05f, 0.5f, 0.6f, 0.5f});
  s.kick(end - 0.96, 0.6f);
  return s.echo(0.18f, 0.2f).clip("victory", 0.75f);
});

const engine::ClipRegistration kWhoosh("whoosh", [] {
  Score s(0.5);
  s.noise(0.0, 0.42, 0.9f, {0.18f, 0.24f, 0.0f, 0.06f}, 400.0f, 120.0f, 4200.0f);
  return s.clip("whoosh", 0.6f);
});

const engine::ClipRegistration kSpin("spin", [] {
  Score s(1.8);
  // A wheel's ratchet: ticks that speed up, then slow to a stop.
  double t = 0.0;
  for (int i = 0; i < 26; ++i) {
    s.noise(t, 0.01, 0.7f, kSnap, 6000.0f, 1500.0f);
    s.tone(t, 0.02, 1200.0f, 0.3f, W::triangle, kSnap);
    // The gap is smallest at i = 8, 0.03 s, and grows with the square of the distance from it:
    // about 0.108 s at i = 0 and again at i = 16.
    const double gap = 0.03 + 0.0035 * (i - 8) * (i - 8) * 0.35;
    t += gap;
    // Stops before a tick would run past the 1.8 s score. With these gaps the last tick is i = 21
    // at about 1.68 s, so the limit of 26 is not reached.
    if (t > 1.7) break;
  }
  return s.clip("spin", 0.55f);
});

const engine::ClipRegistration kCaseOpen("case open", [] {
  Score s(0.9);
  // Noise and a falling low tone make the latch; the rising notes follow at 0.08 s, once the tone
  // has ended.
  s.noise(0.0, 0.05, 0.8f, kSnap, 3000.0f, 300.0f);
  s.tone(0.0, 0.08, 200.0f, 0.6f, W::sine, kSnap, 90.0f);
  s.melody(0.08, 0.06, "E6 G6 B6 E7:4", 0.25f, W::sine, {0.002f, 0.25f, 0.0f, 0.1f}, 1.5f);
  return s.echo(0.1f, 0.3f).clip("case open", 0.6f);
});

const engine::ClipRegistration kCaseWin("case win", [] {
  Score s(1.5);
  const double end = s.melody(0.0, 0.11, "G5 C6 E6 G6:6", 0.45f, W::triangle, {0.003f, 0.4f, 0.3f, 0.3f}, 0.95f);
  // As in the victory tune, the chord joins the last note: six beats of 0.11 s are 0.66 s, and the
  // tune ends at 0.99 s, so it enters at 0.33 s.
  s.chord(end - 0.66, 0.7, {engine::synth::noteFrequency("C5"), engine::synth::noteFrequency("E5"),
                            engine::synth::noteFrequency("G5")}, 0.2f, W::sine, {0.02f, 0.4f, 0.5f, 0.3f});
  return s.echo(0.14f, 0.25f).clip("case win", 0.7f);
});

// --- loops -------------------------------------------------------------------------------------

const engine::ClipRegistration kLaserLoop("laser loop", [] {
  // Whole numbers of cycles in 2 s keep the hum seamless.
  Score s(2.0);
  // 110 Hz makes 220 cycles in 2 s, and the 5 Hz wobble makes 10. Any new pitch, wobble or tremolo
  // rate here should be a multiple of 0.5 Hz, or the loop clicks at the seam.
  s.tone(0.0, 2.0, 110.0f, 0.45f, W::saw, kHoldFull, 0.0f, 5.0f, 0.01f);
  s.tone(0.0, 2.0, 220.0f, 0.35f, W::sine, kHoldFull, 0.0f, 5.0f, 0.01f);
  s.tone(0.0, 2.0, 880.0f, 0.08f, W::sine, kHoldFull, 0.0f, 3.0f, 0.02f);
  return s.tremolo(8.0f, 0.25f).clip("laser loop", 0.45f);
});

const engine::ClipRegistration kEarthquakeLoop("earthquake loop", [] {
  Score s(3.0);
  s.noise(0.0, 3.0, 1.0f, kHoldFull, 130.0f);
  // The tone closes on itself, 40 Hz × 3 s being 120 whole cycles. The noise above does not, hence
  // the seamless step at the end.
  s.tone(0.0, 3.0, 40.0f, 0.5f, W::sine, kHoldFull);
  return s.tremolo(2.0f, 0.6f).seamless(0.08f).clip("earthquake loop", 0.7f);
});

const engine::ClipRegistration kShuttleLoop("shuttle loop", [] {
  Score s(2.0);
  // Two saws 1 Hz apart drift in and out of step once a second, which gives the engine its throb:
  // two full beats in the 2 s loop.
  s.tone(0.0, 2.0, 73.0f, 0.4f, W::saw, kHoldFull);
  s.tone(0.0, 2.0, 74.0f, 0.4f, W::saw, kHoldFull);
  s.noise(0.0, 2.0, 0.3f, kHoldFull, 900.0f, 200.0f);
  return s.seamless(0.05f).clip("shuttle loop", 0.5f);
});

const engine::ClipRegistration kRadLoop("radiation loop", [] {
  // A Geiger counter: clicks at uneven moments.
  Score s(3.0);
  // Times in seconds within the 3 s score. The silence at both ends lets it loop without smoothing
  // the seam: from the last click at 2.84 to the first of the next pass is 0.21 s, in keeping with
  // the other gaps.
  constexpr double kClicks[] = {0.05, 0.21, 0.26, 0.58, 0.74, 0.79, 0.83, 1.12, 1.4, 1.47, 1.71, 1.93,
                                2.02, 2.06, 2.31, 2.55, 2.6, 2.84};
  for (double t : kClicks) s.noise(t, 0.004, 1.0f, kSnap, 12000.0f, 2500.0f);
  return s.clip("radiation loop", 0.45f);
});

const engine::ClipRegistration kFlameLoop("flame loop", [] {
  Score s(2.0);
  s.noise(0.0, 2.0, 0.8f, kHoldFull, 1000.0f, 80.0f);
  for (int i = 0; i < 24; ++i) {
    // Crackles scattered by golden-ratio steps like the raindrops, here over 2 s: 0.013, 1.249,
    // 0.535, 1.771 and so on. The wrap at 1.95 leaves room for the last one to fade.
    const double t = std::fmod(0.013 + i * 0.61803398875 * 2.0, 1.95);
    s.noise(t, 0.008, 0.5f, kSnap, 7000.0f, 1500.0f);
  }
  return s.tremolo(6.0f, 0.3f).seamless(0.05f).clip("flame loop", 0.55f);
});

const engine::ClipRegistration kCoreAlarmLoop("core alarm loop",
                                               [] { return doubleBeep("core alarm loop", 1.2, 1046.0f, 0.25f); });

}  // namespace
}  // namespace content
