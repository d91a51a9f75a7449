/*
 * Drives audio sources through simulated frames and checks which voices still play, what the
 * shared audio system records and what its snapshot hands to a mixer. The source tests use silent
 * clips, since only their length matters, and count the end of a voice in frames of a sixtieth of
 * a second. The later tests need no world: they check note names, the lazy rendering of
 * synthesised scores and the lookup of clips by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audioClip.h"
#include "engine/audio/audioSource.h"
#include "engine/audio/audioSystem.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "support/worldFixture.h"

using engine::AudioSource;
using engine::ClipRef;
using engine::PlayRecord;

namespace {

// A clip's length follows from its sample count at 44100 a second, so 0.2 s is 8820 zeros.
ClipRef silentClip(const char* name, double seconds) {
  return std::make_shared<engine::AudioClip>(name, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.0f));
}

class AudioSourceTest : public testsupport::WorldTest {
 protected:
  AudioSource* source(const char* name = "sfx") {
    return engine::GameObject::create(name)->addComponent<AudioSource>();
  }
};

}  // namespace

TEST_F(AudioSourceTest, MainClipEndsAfterItsLengthInRealTimeEvenWhilePaused) {
  auto* s = source("music");
  s->setClip(silentClip("track", 1.0));
  s->play();
  EXPECT_TRUE(s->isPlaying());
  // Scaled time stands still from here, but the clip runs on: after 59 frames it is at 0.983 s,
  // and the 60th brings it to its end at 1.0 s.
  engine::Time::setTimeScale(0.0f);
  frames(59);
  EXPECT_TRUE(s->isPlaying());
  frames(1);
  EXPECT_FALSE(s->isPlaying());

  // Twice the pitch, half the time; a loop never ends.
  s->setPitch(2.0f);
  s->play();
  frames(30);
  EXPECT_FALSE(s->isPlaying());
  s->setLoop(true);
  s->play();
  frames(300);
  EXPECT_TRUE(s->isPlaying());
  // 300 frames are 5 s, or 10 s of clip at twice the pitch, so the position must have wrapped
  // round to stay below the length.
  EXPECT_LT(s->time(), 1.0);
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutInterruptingAndStopEndsEverything) {
  auto* s = source();
  s->setClip(silentClip("hum", 2.0));
  s->setLoop(true);
  s->play();
  const ClipRef shot = silentClip("shot", 0.2);
  s->setPitch(1.05f);
  s->playOneShot(shot, 0.5f);
  s->playOneShot(shot);
  EXPECT_EQ(s->voices().size(), 3u);
  EXPECT_TRUE(s->isPlaying());
  // 0.2 / 1.05 is about 0.19 s, or 11.4 frames, so 13 frames outlast both shots.
  frames(13);  // 0.2 s at pitch 1.05
  EXPECT_EQ(s->voices().size(), 1u) << "the shots ended, the hum goes on";
  s->playOneShot(nullptr);
  EXPECT_EQ(s->voices().size(), 1u);

  auto& sys = engine::audioSystem();
  EXPECT_EQ(sys.count(PlayRecord::Kind::oneShot, "shot", "sfx"), 2);
  // Index 0 is taken by the hum's own play, so the first shot is at 1.
  const PlayRecord& first = sys.records()[1];
  EXPECT_FLOAT_EQ(first.pitch, 1.05f);
  EXPECT_FLOAT_EQ(first.volume, 0.5f);

  s->stop();
  EXPECT_TRUE(s->voices().empty());
  EXPECT_EQ(sys.count(PlayRecord::Kind::stop, {}, "sfx"), 1);
  s->stop();
  EXPECT_EQ(sys.count(PlayRecord::Kind::stop, {}, "sfx"), 1) << "stopping silence records nothing";
}

TEST_F(AudioSourceTest, InactiveSourcesAreSilentAndTheMixerSeesEveryVoice) {
  auto* a = source("a");
  auto* b = source("b");
  a->setClip(silentClip("x", 1.0));
  b->setClip(silentClip("y", 1.0));
  a->play();
  b->play();
  b->setMute(true);
  std::vector<engine::VoiceSnapshot> voices;
  engine::audioSystem().snapshot(voices);
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(voices[0].volume, 1.0f);
  // A muted voice stays in the snapshot at volume zero, and its clip keeps its place.
  EXPECT_FLOAT_EQ(voices[1].volume, 0.0f);
  EXPECT_NE(voices[0].id, voices[1].id);

  a->gameObject()->setActive(false);
  EXPECT_FALSE(a->isPlaying());
  a->play();
  EXPECT_FALSE(a->isPlaying());
  engine::audioSystem().snapshot(voices);
  EXPECT_EQ(voices.size(), 1u);
}

TEST(Synth, NoteNames) {
  struct Case {
    const char* note;
    float hz;
  };
  // A name needs a letter from A to G, an optional sharp or flat and an octave, with nothing after
  // it. Anything else gives 0 and not a guess.
  for (const Case c : {Case{"A4", 440.0f}, Case{"A5", 880.0f}, Case{"C4", 261.6256f}, Case{"C#5", 554.3653f},
                       Case{"Bb3", 233.0819f}, Case{"E2", 82.40689f}, Case{"H4", 0.0f}, Case{"C", 0.0f},
                       Case{"-", 0.0f}, Case{"A4x", 0.0f}}) {
    EXPECT_NEAR(engine::synth::noteFrequency(c.note), c.hz, 1e-2f) << c.note;
  }
}

TEST(Synth, ClipsRenderLazilyToTheirLengthAndPeak) {
  engine::synth::Score score(0.5);
  score.tone(0.0, 0.2, 440.0f, 1.0f).noise(0.1, 0.2, 0.5f, engine::synth::kPluck, 2000.0f);
  const ClipRef clip = score.clip("blip", 0.6f);
  EXPECT_FALSE(clip->rendered());
  EXPECT_NEAR(clip->length(), 0.5, 1e-6);
  const auto& samples = clip->samples();
  EXPECT_TRUE(clip->rendered());
  ASSERT_EQ(samples.size(), 22050u);
  float peak = 0.0f;
  for (float x : samples) peak = std::max(peak, std::fabs(x));
  EXPECT_NEAR(peak, 0.6f, 1e-4f);
  // The last note is over by 0.3 s of the 0.5 s score.
  EXPECT_FLOAT_EQ(samples.back(), 0.0f) << "silent after the notes end";

  // A seamless loop comes out shorter by its crossfade, and still at the same peak.
  engine::synth::Score loop(1.0);
  loop.tone(0.0, 1.0, 100.0f, 1.0f, engine::synth::Wave::sine, engine::synth::kHold);
  const ClipRef looped = loop.seamless(0.1f).clip("loop", 0.5f);
  EXPECT_NEAR(looped->length(), 0.9, 1e-6);
  EXPECT_EQ(looped->samples().size(), looped->sampleCount());
}

TEST(ClipLibrary, UnknownNamesAreSilenceWithOneError) {
  engine::Log::setEcho(false);
  engine::Log::clear();
  EXPECT_EQ(engine::ClipLibrary::get("no such sound"), nullptr);
  EXPECT_TRUE(engine::Log::contains("no such sound"));
  // The builder makes a new clip whenever it runs, so equal pointers from two lookups show that
  // the first result was kept.
  engine::ClipLibrary::add("test tick", [] { return silentClip("test tick", 0.1); });
  const ClipRef a = engine::ClipLibrary::get("test tick");
  EXPECT_EQ(a, engine::ClipLibrary::get("test tick")) << "built once";
}
