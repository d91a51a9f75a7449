/*
 * Checks the game's sound hub by calling its play methods and reading what the audio system
 * recorded: which clip, over which source, at which pitch. Looping sounds and music are judged by
 * the state of their sources instead. Limits that depend on time, such as the evaporation window,
 * the lock after a sale and the delay before music, are driven with runSeconds. SetUp creates a
 * fresh hub for each test, and a test that loads another scene has to fetch audioPlayer::Instance
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audioSource.h"
#include "engine/audio/audioSystem.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/ui/audioPlayer.h"
#include "support/worldFixture.h"

using engine::ClipRef;
using engine::PlayRecord;
using game::audioPlayer;

namespace {

// Builds a silent clip at 100 samples per second, so 0.5 s takes 50 samples. Only its name and
// length matter to the music tests.
ClipRef track(const char* name, double seconds) {
  return std::make_shared<engine::AudioClip>(name, std::vector<float>(static_cast<std::size_t>(seconds * 100), 0.0f), 100);
}

class AudioPlayerTest : public testsupport::WorldTest {
 protected:
  // The base SetUp comes first because instantiating needs a world. One frame has already run when
  // a test body begins, and a failed assertion here keeps the body from using a null hub.
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_NE(engine::instantiate("Sound Hub"), nullptr);
    hub = audioPlayer::Instance;
    ASSERT_NE(hub, nullptr);
    frames(1);
  }
  engine::AudioSystem& sys() { return engine::audioSystem(); }
  // Counts since the last clearRecords(), over all sources.
  int shots(std::string_view clip) { return sys().count(PlayRecord::Kind::oneShot, clip); }
  // Reads each clip's name, so the list must hold no null entries.
  static std::set<std::string> names(const std::vector<ClipRef>& clips) {
    std::set<std::string> out;
    for (const auto& c : clips) out.insert(c->name());
    return out;
  }
  // Set once in SetUp and not refreshed by a scene load.
  audioPlayer* hub = nullptr;
};

}  // namespace

TEST_F(AudioPlayerTest, EveryOneShotPlaysItsClipOverItsSourceAtItsPitch) {
  // random accepts 0.9 to 1.1, while one demands exactly 1.
  enum class Pitch { random, one };
  struct Case {
    const char* op;
    std::function<void()> call;
    const char* source;
    // Any member is accepted, since a method with a clip list may choose a different one on each
    // call.
    std::set<std::string> clips;
    Pitch pitch;
  };
  audioPlayer& p = *hub;
  // A new one-shot method needs a row here with its source, its clips and its pitch rule. playCore
  // is stricter than the other lists: only the first core clip is accepted.
  const Case cases[] = {
      {"playWhoosh", [&] { p.playWhoosh(); }, "sfx", {p.whoosh->name()}, Pitch::random},
      {"playBoss", [&] { p.playBoss(); }, "sfx", {p.boss->name()}, Pitch::one},
      {"playCore", [&] { p.playCore(); }, "sfx", {p.core.front()->name()}, Pitch::random},
      {"playDamage", [&] { p.playDamage(); }, "sfx", {p.damage->name()}, Pitch::random},
      {"playPistol", [&] { p.playPistol(); }, "sfx", names(p.pistol), Pitch::random},
      {"playSniper", [&] { p.playSniper(); }, "sfx", names(p.sniper), Pitch::random},
      {"playHeavySniper", [&] { p.playHeavySniper(); }, "sfx", names(p.heavySniper), Pitch::random},
      {"playShotgun", [&] { p.playShotgun(); }, "sfx", names(p.shotgun), Pitch::random},
      {"playSMG", [&] { p.playSMG(); }, "sfx", names(p.smg), Pitch::random},
      {"playRifle", [&] { p.playRifle(); }, "sfx", names(p.rifle), Pitch::random},
      {"playLMG", [&] { p.playLMG(); }, "sfx", names(p.lmg), Pitch::random},
      {"playCannon", [&] { p.playCannon(); }, "sfx", names(p.cannon), Pitch::random},
      {"playCataclysm", [&] { p.playCataclysm(); }, "sfx", {p.cataclysm->name()}, Pitch::one},
      {"playEvaporation", [&] { p.playEvaporation(); }, "sfx", {p.evaporation->name()}, Pitch::one},
      {"playLightning", [&] { p.playLightning(); }, "sfx", {p.lightning->name()}, Pitch::one},
      {"playStrike", [&] { p.playStrike(); }, "sfx", {p.airStrike->name()}, Pitch::one},
      {"playHero", [&] { p.playHero(); }, "sfx", {p.activateHero->name()}, Pitch::one},
      {"playCaseWin", [&] { p.playCaseWin(); }, "ui", {p.caseWin->name()}, Pitch::random},
      {"playClick", [&] { p.playClick(); }, "ui", names(p.clicks), Pitch::random},
      {"playHover", [&] { p.playHover(); }, "ui", names(p.hover), Pitch::random},
      {"playToggle", [&] { p.playToggle(); }, "ui", {p.toggle->name()}, Pitch::random},
      {"playPlane", [&] { p.playPlane(); }, "ui", {p.planeClick->name()}, Pitch::random},
      {"playDefeat", [&] { p.playDefeat(); }, "ui", {p.defeat->name()}, Pitch::one},
      {"playMoney", [&] { p.playMoney(); }, "ui", {p.money->name()}, Pitch::random},
      {"playNotEnough", [&] { p.playNotEnough(); }, "ui", {p.notEnough->name()}, Pitch::random},
      {"playPlacing", [&] { p.playPlacing(); }, "ui", {p.towerPlace->name()}, Pitch::random},
      {"playWarning", [&] { p.playWarning(); }, "ui", {p.warning->name()}, Pitch::one},
      {"playNotfication", [&] { p.playNotfication(); }, "ui", {p.notification->name()}, Pitch::one},
      {"playVictory", [&] { p.playVictory(); }, "ui", {p.victory->name()}, Pitch::one},
  };
  for (const Case& c : cases) {
    sys().clearRecords();
    // 0.5 fits neither pitch rule, so a method that forgets to set the pitch of its source fails.
    // Both sources are reset because the row decides which one is used.
    p.sfx->setPitch(0.5f);
    p.ui->setPitch(0.5f);
    c.call();
    // Exactly one sound per call; the assertion also guards front() below against an empty list.
    ASSERT_EQ(sys().records().size(), 1u) << c.op;
    const PlayRecord& r = sys().records().front();
    EXPECT_EQ(r.kind, PlayRecord::Kind::oneShot) << c.op;
    EXPECT_EQ(r.source, c.source) << c.op;
    EXPECT_TRUE(c.clips.count(std::string(r.clipName()))) << c.op << " played " << r.clipName();
    if (c.pitch == Pitch::one) {
      EXPECT_FLOAT_EQ(r.pitch, 1.0f) << c.op;
    } else {
      EXPECT_GE(r.pitch, 0.9f) << c.op;
      EXPECT_LE(r.pitch, 1.1f) << c.op;
    }
  }

  // The nuke keeps whatever pitch the last battlefield sound left; debris plays nothing.
  sys().clearRecords();
  p.playPistol();
  // Read before the nuke, because the pistol has just set a random pitch that the nuke must leave
  // alone.
  const float left = p.sfx->pitch();
  p.playNuke();
  EXPECT_EQ(sys().records().back().clipName(), p.nuke->name());
  EXPECT_FLOAT_EQ(sys().records().back().pitch, left);
  p.playDebris();
  // Still the pistol and the nuke: the debris call added no record.
  EXPECT_EQ(sys().records().size(), 2u);

  // The spin plays both of its clips, each at a pitch of its own.
  sys().clearRecords();
  p.playSpin();
  // Stops the test before the two indexed reads if either clip is missing. The order counts too,
  // spin first and caseOpen second.
  ASSERT_EQ(sys().records().size(), 2u);
  EXPECT_EQ(sys().records()[0].clipName(), p.spin->name());
  EXPECT_EQ(sys().records()[1].clipName(), p.caseOpen->name());
}

TEST_F(AudioPlayerTest, EvaporationWindowAdmitsSixSoundsAndClosesFiveSecondsAfterItsFirst) {
  // Calls fall at 0, 0.5 and so on up to 3.0 s. The first six sound and the seventh is refused,
  // and the clock stands at 3.5 s after the loop.
  for (int i = 0; i < 7; ++i) {
    hub->playEvaporation();
    runSeconds(0.5);
  }
  EXPECT_EQ(shots("evaporation"), 6);
  runSeconds(1.4);  // 4.9 s after the first
  hub->playEvaporation();
  EXPECT_EQ(shots("evaporation"), 6);
  // Reaches 5.0 s after the first sound. The window is measured from that sound, so the refused
  // calls at 3.0 and 4.9 s did not extend it.
  runSeconds(0.1);
  hub->playEvaporation();
  EXPECT_EQ(shots("evaporation"), 7) << "a new window opened";
  // The sound that opens a window counts towards its six, so the count restarts at 1 and not at 0.
  EXPECT_EQ(hub->evaporationCount, 1);
}

TEST_F(AudioPlayerTest, DefeatSoundsOncePerScene) {
  hub->playDefeat();
  hub->playDefeat();
  EXPECT_EQ(shots(hub->defeat->name()), 1);
  // The flag lives on the hub, which is why a new scene's hub can play the sound again.
  EXPECT_TRUE(hub->playedLose);
  w().loadSceneNow("SampleScene");
  frames(1);
  // Goes through Instance because hub still points at the old scene's component.
  audioPlayer::Instance->playDefeat();
  // The records outlast the scene load, so 2 is one sound from each hub.
  EXPECT_EQ(shots("defeat"), 2) << "a new scene's hub starts afresh";
}

TEST_F(AudioPlayerTest, MoneyIsSilentAboveDoubleSpeed) {
  struct Case {
    float scale;
    bool plays;
  };
  // The limit lies just above 2: at 2.0 the sound still plays and at 2.5 it does not. A paused
  // game, at 0, is not silenced.
  for (const Case c : {Case{0.0f, true}, Case{1.0f, true}, Case{2.0f, true}, Case{2.5f, false}, Case{3.0f, false}}) {
    sys().clearRecords();
    engine::Time::setTimeScale(c.scale);
    hub->playMoney();
    EXPECT_EQ(shots("money"), c.plays ? 1 : 0) << c.scale;
  }
}

TEST_F(AudioPlayerTest, RainAndWindShareTheWeatherSource) {
  engine::AudioSource* weather = hub->weather;
  hub->playWind(true);
  EXPECT_TRUE(weather->isPlaying());
  EXPECT_EQ(weather->clip(), hub->wind);
  // Changing from wind to rain stops the source, swaps the clip and starts it again, which leaves
  // one stop record.
  hub->playRain(true);
  EXPECT_EQ(weather->clip(), hub->rain);
  EXPECT_TRUE(weather->isPlaying());
  EXPECT_EQ(sys().count(PlayRecord::Kind::stop, {}, "weather"), 1) << "the wind was stopped first";
  hub->playRain(true);
  EXPECT_EQ(sys().count(PlayRecord::Kind::play, "rain", "weather"), 1) << "already playing: not restarted";
  // Rain is playing at this point, yet switching the wind off silences it. Callers that change
  // weather have to turn the old sound off before the new one on.
  hub->playWind(false);
  EXPECT_FALSE(weather->isPlaying()) << "off stops the source, whatever it plays";
}

TEST_F(AudioPlayerTest, SoldLaserCannotRestartForOneSecond) {
  hub->playLaser(true);
  EXPECT_TRUE(hub->Laser->isPlaying());
  // The sale.
  hub->laserForceStop = true;
  // The flag goes up before the stop, and laserEnum() then starts the wait that lowers it after
  // one second.
  hub->playLaser(false);
  hub->laserEnum();
  EXPECT_FALSE(hub->Laser->isPlaying());
  // Half of the second has passed, so a start request is dropped. It is not remembered either:
  // after the wait the laser needs a new playLaser(true).
  runSeconds(0.5);
  hub->playLaser(true);
  EXPECT_FALSE(hub->Laser->isPlaying()) << "another laser tower within 1 s";
  runSeconds(0.5);
  EXPECT_FALSE(hub->laserForceStop);
  hub->playLaser(true);
  EXPECT_TRUE(hub->Laser->isPlaying());

  // The quake the same way, and pause holds its timer.
  hub->earthquakeForceStop = true;
  hub->playEarthquake(true);
  hub->earthEnum();
  // The wait counts game time. Three seconds at scale 0 leave the lock on, and one second at
  // normal speed then releases it.
  engine::Time::setTimeScale(0.0f);
  runSeconds(3.0);
  EXPECT_TRUE(hub->earthquakeForceStop);
  engine::Time::setTimeScale(1.0f);
  runSeconds(1.0);
  hub->playEarthquake(true);
  EXPECT_TRUE(hub->Earthquake->isPlaying());
}

TEST_F(AudioPlayerTest, PlainLoopsAndTheMissingCoreAlarm) {
  hub->playFlame(true);
  hub->playFlame(true);
  // The repeated call finds the loop running and leaves it alone, so there is one play record and
  // no audible restart.
  EXPECT_EQ(sys().count(PlayRecord::Kind::play, {}, "flames"), 1);
  hub->playFlame(false);
  EXPECT_FALSE(hub->flames->isPlaying());
  hub->playCoreWarning(true);
  EXPECT_TRUE(hub->warningCore->isPlaying());

  w().loadSceneNow("Main Menu");
  frames(1);
  audioPlayer* menu = audioPlayer::Instance;
  ASSERT_NE(menu, nullptr);
  // The menu's hub has no core alarm source, so playCoreWarning has to accept null in both
  // directions.
  EXPECT_EQ(menu->warningCore, nullptr);
  // Cleared so that lines logged while the scene loaded do not count against the two calls.
  engine::Log::clear();
  menu->playCoreWarning(true);
  menu->playCoreWarning(false);
  EXPECT_TRUE(engine::Log::lines().empty()) << "no source: nothing at all";
}

TEST_F(AudioPlayerTest, EmptyClipListIsSilenceLoggedOnce) {
  hub->clicks.clear();
  hub->playClick();
  hub->playClick();
  EXPECT_TRUE(sys().records().empty());
  // Two clicks, one line: the message is not repeated, so a list left empty cannot flood the log.
  EXPECT_EQ(engine::Log::count("playClick: its clip list is empty"), 1);
}

TEST_F(AudioPlayerTest, MusicStartsAfterOneSecondAndFollowsThePlaylistRules) {
  engine::AudioSource* music = hub->music;
  EXPECT_FALSE(music->isPlaying());
  // Just short of the one-second delay, so this pins the start from below and the next step from
  // above.
  runSeconds(0.95);
  EXPECT_FALSE(music->isPlaying());
  runSeconds(0.05);
  EXPECT_TRUE(hub->started);
  ASSERT_TRUE(music->isPlaying());

  const ClipRef a = track("a", 2.0), b = track("b", 2.0), c = track("c", 2.0), s = track("s", 2.0);
  struct Case {
    const char* what;
    std::vector<ClipRef> standard;
    std::vector<ClipRef> streamerTracks;
    int streamer;
    std::set<std::string> allowed;  // empty: nothing plays
  };
  // With streamer at 0 both lists are drawn from, but the standard list leads: a single track
  // there plays alone, and an empty one means silence even if streamer tracks exist. With streamer
  // at 1 only the streamer list counts.
  const Case cases[] = {
      {"every track", {a, b, c}, {s}, 0, {"a", "b", "c", "s"}},
      {"streamer mode keeps only the streamer tracks", {a, b, c}, {s}, 1, {"s"}},
      {"streamer mode without streamer tracks is silent", {a, b, c}, {}, 1, {}},
      {"one standard track plays alone", {a}, {s}, 0, {"a"}},
      {"no standard music, no music", {}, {s}, 0, {}},
  };
  for (const Case& k : cases) {
    hub->standartMusic = k.standard;
    hub->streamerMusic = k.streamerTracks;
    engine::Prefs::setInt("streamer", k.streamer);
    music->stop();
    std::set<std::string> heard;
    // The choice is random, so it is repeated until each allowed track is all but sure to turn up:
    // at even odds among four, one track is missed with a chance of 0.75^40, about 1 in 100,000.
    for (int i = 0; i < 40; ++i) {
      hub->selectMusic();
      if (music->isPlaying()) heard.insert(music->clip()->name());
      // Without this stop, a draw that selects nothing would be credited with the track still
      // playing from the draw before.
      music->stop();
    }
    EXPECT_EQ(heard, k.allowed) << k.what;
  }
}

TEST_F(AudioPlayerTest, NextTrackStartsWhenOneEndsAndOnlyWithFocus) {
  // Tracks of half a second end within the waits below, and clearing the streamer list leaves only
  // these two to choose from.
  hub->standartMusic = {track("short one", 0.5), track("short two", 0.5)};
  hub->streamerMusic.clear();
  runSeconds(1.0);
  ASSERT_TRUE(hub->music->isPlaying());
  engine::Platform::setFocused(false);
  // Long enough for the current track to run out. A track already playing is not the point here,
  // only that none follows it.
  runSeconds(1.0);
  EXPECT_FALSE(hub->music->isPlaying()) << "no new track without focus";
  engine::Platform::setFocused(true);
  frames(1);
  EXPECT_TRUE(hub->music->isPlaying());
  const int before = sys().count(PlayRecord::Kind::play, {}, "music");
  // One track length, so exactly one track ends and one new play is recorded.
  runSeconds(0.5);
  EXPECT_EQ(sys().count(PlayRecord::Kind::play, {}, "music"), before + 1) << "the next track follows at once";
}

// Checks the prefab's content rather than behaviour: a clip left out there would otherwise show up
// only as a silent or failing call.
TEST_F(AudioPlayerTest, HubContentHasEveryClipItsOperationsNeed) {
  const audioPlayer& p = *hub;
  for (const auto* list : {&p.pistol, &p.sniper, &p.heavySniper, &p.shotgun, &p.smg, &p.lmg, &p.rifle, &p.cannon,
                           &p.core, &p.debris, &p.clicks, &p.hover, &p.standartMusic, &p.streamerMusic}) {
    // Methods that pick from a list need at least one entry, and none of the entries may be null.
    ASSERT_FALSE(list->empty());
    for (const auto& clip : *list) EXPECT_NE(clip, nullptr);
  }
  for (const auto& clip : {p.cataclysm, p.evaporation, p.lightning, p.rain, p.wind, p.damage, p.boss,
                           p.coreWarningSound, p.nuke, p.airStrike, p.activateHero, p.toggle, p.planeClick,
                           p.defeat, p.money, p.notEnough, p.towerPlace, p.warning, p.notification, p.victory,
                           p.whoosh, p.spin, p.caseOpen, p.caseWin}) {
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.0) << clip->name();
  }
  // Looping sources are started with their own clip, so each needs one assigned as well as the
  // loop flag.
  for (const auto* loop : {p.Laser, p.Earthquake, p.SpaceShip, p.Rad, p.flames, p.warningCore}) {
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop()) << loop->gameObject()->name();
    EXPECT_NE(loop->clip(), nullptr) << loop->gameObject()->name();
  }
  // A looping music source would never finish, and the next track is picked when the current one
  // ends.
  EXPECT_FALSE(p.music->loop()) << "tracks end so the next one is picked";
  // Rendering a sound yields a real, non-silent waveform within the clip's peak.
  const auto& samples = p.money->samples();
  const float peak = *std::max_element(samples.begin(), samples.end());
  // One clip stands for the rest: a peak above 0.2 rules out silence, and one of at most 1.0 rules
  // out samples above full scale.
  EXPECT_GT(peak, 0.2f);
  EXPECT_LE(peak, 1.0f);
}
