// The sound mixer plays what the audio system's snapshot says is playing: at its volume and pitch,
// looping or not, fading what the game stopped and finishing what the game saw end; and the
// device carries on silent when there is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/audioDevice.h"
#include "engine/backend/sdl/audioMixer.h"
#include "engine/core/log.h"
#include "support/worldFixture.h"

using engine::AudioClip;
using engine::ClipRef;
using engine::VoiceSnapshot;
using engine::sdl::AudioMixer;

namespace {

constexpr int kRate = engine::kAudioSampleRate;

ClipRef constant(float value, double seconds) {
  return std::make_shared<AudioClip>("constant", std::vector<float>(static_cast<std::size_t>(seconds * kRate), value));
}

VoiceSnapshot voice(std::uint64_t id, ClipRef clip, double position = 0.0, float volume = 1.0f, float pitch = 1.0f,
                    bool loop = false) {
  return {id, std::move(clip), position, volume, pitch, loop};
}

// Renders `frames` stereo frames and returns the left channel.
std::vector<float> render(AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  mixer.render(out.data(), frames);
  std::vector<float> left(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    left[static_cast<std::size_t>(i)] = out[static_cast<std::size_t>(2 * i)];
    EXPECT_EQ(out[static_cast<std::size_t>(2 * i)], out[static_cast<std::size_t>(2 * i + 1)]) << "both sides";
  }
  return left;
}

TEST(AudioMixer, ALoopingVoicePlaysAtItsVolumeRoundAndRound) {
  AudioMixer mixer(kRate);
  mixer.update({voice(1, constant(0.5f, 0.01), 0.0, 0.6f, 1.0f, true)});
  // Three times the clip's length, and it still sounds.
  const std::vector<float> out = render(mixer, 1323);
  for (float s : out) EXPECT_NEAR(s, 0.3f, 1e-4f);
}

TEST(AudioMixer, AVoiceTheGameStoppedFadesOutWithinOneBuffer) {
  AudioMixer mixer(kRate);
  const ClipRef clip = constant(0.5f, 2.0);
  mixer.update({voice(1, clip)});
  render(mixer, 512);
  mixer.update({});
  const std::vector<float> fading = render(mixer, 512);
  EXPECT_GT(fading.front(), 0.4f);
  EXPECT_LT(fading.back(), 0.01f);
  EXPECT_TRUE(std::is_sorted(fading.rbegin(), fading.rend())) << "no click: it only falls";
  EXPECT_EQ(mixer.activeVoices(), 0u);
  const std::vector<float> after = render(mixer, 512);
  EXPECT_EQ(*std::max_element(after.begin(), after.end()), 0.0f);
}

TEST(AudioMixer, AOneShotTheGameSawEndPlaysItsLastSamples) {
  // The game's clock runs ahead of the device's: it drops a short shot before the device has
  // sounded all of it.
  AudioMixer mixer(kRate);
  mixer.update({voice(1, constant(0.5f, 0.1))});
  render(mixer, 2000);
  mixer.update({});
  const std::vector<float> out = render(mixer, 4000);
  EXPECT_NEAR(out[0], 0.5f, 1e-4f);
  EXPECT_NEAR(out[2409], 0.5f, 1e-4f);
  EXPECT_EQ(out[2411], 0.0f) << "and stops at its end";
}

TEST(AudioMixer, PitchPlaysFasterAndHigher) {
  AudioMixer mixer(kRate);
  mixer.update({voice(1, constant(0.5f, 0.1), 0.0, 1.0f, 2.0f)});
  const std::vector<float> out = render(mixer, 4410);
  EXPECT_NEAR(out[2200], 0.5f, 1e-4f);
  EXPECT_EQ(out[2210], 0.0f) << "a tenth of a second at double pitch lasts half as long";
}

TEST(AudioMixer, VoicesStartFromTheTopUnlessTheGameIsWellIntoThem) {
  std::vector<float> ramp(static_cast<std::size_t>(kRate) * 4);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / static_cast<float>(ramp.size());
  const ClipRef music = std::make_shared<AudioClip>("ramp", ramp);
  AudioMixer mixer(kRate);
  // A shot the game started a frame ago is heard from its first sample...
  mixer.update({voice(1, music, 1.0 / 60.0, 1.0f)});
  EXPECT_NEAR(render(mixer, 1)[0], 0.0f, 1e-4f);
  // ...music that was already playing (found late) joins where the game is.
  AudioMixer late(kRate);
  late.update({voice(1, music, 2.0, 1.0f)});
  EXPECT_NEAR(render(late, 1)[0], 0.5f, 1e-3f);
  // A jump in the game's clock (a hitch) brings the device back in step.
  late.update({voice(1, music, 3.0, 1.0f)});
  EXPECT_NEAR(render(late, 1)[0], 0.75f, 1e-3f);
}

TEST(AudioMixer, AClipNotRenderedYetWaitsRatherThanStallTheDevice) {
  int renders = 0;
  const ClipRef lazy = std::make_shared<AudioClip>("lazy", 0.5, [&](std::vector<float>& s, int) {
    ++renders;
    std::fill(s.begin(), s.end(), 0.25f);
  });
  AudioMixer mixer(kRate);
  mixer.update({voice(1, lazy)});
  const std::vector<float> silent = render(mixer, 256);
  EXPECT_EQ(renders, 0);
  EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0.0f);
  lazy->samples();
  mixer.update({voice(1, lazy, 0.02)});
  EXPECT_NEAR(render(mixer, 256)[0], 0.25f, 1e-4f);
}

TEST(AudioMixer, ManyLoudVoicesNeverClip) {
  AudioMixer mixer(kRate);
  std::vector<VoiceSnapshot> voices;
  for (std::uint64_t i = 1; i <= 6; ++i) voices.push_back(voice(i, constant(0.9f, 1.0)));
  mixer.update(voices);
  const std::vector<float> out = render(mixer, 512);
  for (float s : out) {
    EXPECT_LE(s, 1.0f);
    EXPECT_GT(s, 0.8f);
  }
}

class AudioDeviceTest : public testsupport::WorldTest {};

TEST_F(AudioDeviceTest, OpensTheDeviceOrCarriesOnSilent) {
  {
    engine::sdl::AudioDevice device(false);
    EXPECT_TRUE(device.isOpen()) << "SDL_AUDIODRIVER=dummy gives a device";
    device.update(nullptr);
  }
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    engine::sdl::AudioDevice device(true);
    EXPECT_FALSE(device.isOpen());
    device.update(nullptr);
  }
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_EQ(engine::Log::count("the game runs silent"), 1);
}

}  // namespace
