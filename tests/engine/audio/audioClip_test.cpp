#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "engine/audio/audioClip.h"
#include "engine/audio/synth.h"

namespace {

// A clip of `n` samples counting up, whose render checks for abandonment half way.
std::shared_ptr<engine::AudioClip> countingClip(std::atomic<bool>& stop, int& renders) {
  return std::make_shared<engine::AudioClip>("counting", 0.01, [&stop, &renders](std::vector<float>& out, int) {
    ++renders;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i == out.size() / 2) {
        stop = true;
        engine::ClipLibrary::checkAbandoned();
      }
      out[i] = static_cast<float>(i);
    }
  });
}

}  // namespace

TEST(ClipLibrary, AStoppedPrerenderGivesUpMidClipAndTheClipRendersWhole) {
  std::atomic<bool> stop{false};
  int renders = 0;
  const auto clip = countingClip(stop, renders);
  EXPECT_FALSE(engine::ClipLibrary::prerender(*clip, &stop)) << "the stop came half way";
  EXPECT_EQ(renders, 1);
  EXPECT_FALSE(clip->rendered());
  // Heard later, outside a prerender, it renders again and whole.
  const std::vector<float>& samples = clip->samples();
  EXPECT_EQ(renders, 2);
  ASSERT_EQ(samples.size(), clip->sampleCount());
  EXPECT_EQ(samples.back(), static_cast<float>(samples.size() - 1));
  EXPECT_TRUE(clip->rendered());
}

TEST(ClipLibrary, APrerenderToldToStopRendersNothingAndAScoreStopsBetweenItsNotes) {
  std::atomic<bool> stop{true};
  int renders = 0;
  EXPECT_FALSE(engine::ClipLibrary::prerender(*countingClip(stop, renders), &stop));
  EXPECT_EQ(renders, 0) << "told before it began";

  stop = false;
  engine::synth::Score score(1.0);
  score.tone(0.0, 0.5, 440.0f, 0.5f).tone(0.5, 0.5, 660.0f, 0.5f);
  // The stop comes as the score first begins to mix: it gives up before its first note.
  engine::AudioClip clip("two notes", 1.0, [&](std::vector<float>& out, int rate) {
    if (renders++ == 0) stop = true;
    score.render(out, rate);
  });
  EXPECT_FALSE(engine::ClipLibrary::prerender(clip, &stop));
  EXPECT_FALSE(clip.rendered());
  stop = false;
  EXPECT_TRUE(engine::ClipLibrary::prerender(clip, &stop));
  EXPECT_TRUE(clip.rendered());
}
