/*
 * Turns the game's sound calls into plays on a few audio sources and keeps the scene's music
 * going. One-shot operations hand a source, a clip and a pitch choice to shared helpers. Loop
 * operations can be called repeatedly with the state they want, because their helpers start a
 * source only when it is silent. Music waits a second after Start; from then on the per-frame
 * check picks a new track whenever none is playing and the application has focus. A missing source
 * or clip makes a helper return early and log the problem once.
 */
#include "game/ui/audioPlayer.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audioSource.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/ui/settingKeys.h"

namespace game {

audioPlayer* audioPlayer::Instance = nullptr;

void audioPlayer::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

// Clears the pointer only if it is still this player's: another one's Awake may already have
// replaced it, and that one must stay reachable.
void audioPlayer::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void audioPlayer::Start() { startRoutine(startMusic()); }

void audioPlayer::Update() {
  // `started` holds this check back during the opening second; without it the first frame would
  // start a track before startMusic does. A track that ends while focus is lost is followed once
  // focus returns.
  if (music && started && !music->isPlaying() && engine::Platform::isFocused()) selectMusic();
}

void audioPlayer::dumpFields(engine::Json& out) const {
  out["playedLose"] = playedLose;
  out["evaporationCount"] = evaporationCount;
  out["laserForceStop"] = laserForceStop;
  out["earthquakeForceStop"] = earthquakeForceStop;
  out["started"] = started;
  // An empty name means that nothing is playing, even if a clip is still set on the source.
  out["music"] = music && music->isPlaying() && music->clip() ? music->clip()->name() : "";
}

// --- helpers -----------------------------------------------------------------------------------

void audioPlayer::reportOnce(std::string_view what, std::string_view problem) {
  // The key joins operation and problem, so one operation can still log a second, different
  // problem. insert reports true only for a key not yet in the set.
  std::string key = engine::cat(what, ": ", problem);
  if (reported_.insert(key).second) engine::logError(engine::cat("audioPlayer ", key, "; the sound stays silent"));
}

// The pitch stays on the shared source after the call, so a sound that needs normal pitch has to
// ask for Pitch::one; otherwise it would inherit the last random value. Pitch::asLeft accepts
// whatever the previous sound set.
void audioPlayer::oneShot(engine::AudioSource* source, const engine::ClipRef& clip, Pitch pitch,
                          std::string_view what) {
  if (!source) return reportOnce(what, "its source is missing");
  if (!clip) return reportOnce(what, "its clip is missing");
  if (pitch == Pitch::random) source->setPitch(engine::Random::range(0.9f, 1.1f));
  if (pitch == Pitch::one) source->setPitch(1.0f);
  source->playOneShot(clip);
}

void audioPlayer::oneShotFrom(engine::AudioSource* source, const std::vector<engine::ClipRef>& list,
                              std::string_view what) {
  if (!source) return reportOnce(what, "its source is missing");
  if (list.empty()) return reportOnce(what, "its clip list is empty");
  // The pitch is drawn first, then the clip, as the sound is set up and then fired.
  source->setPitch(engine::Random::range(0.9f, 1.1f));
  // The upper bound is exclusive: a list of three yields index 0, 1 or 2. The empty check above
  // guarantees that there is at least one index to draw.
  const engine::ClipRef& clip = list[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
  if (!clip) return reportOnce(what, "its clip list holds an empty entry");
  source->playOneShot(clip);
}

// A repeated true leaves a running loop alone; calling play each time could restart it from the
// beginning.
void audioPlayer::plainLoop(engine::AudioSource* source, bool active, std::string_view what) {
  if (!source) return reportOnce(what, "its source is missing");
  if (active) {
    if (!source->isPlaying()) source->play();
  } else {
    source->stop();
  }
}

// forceStop outranks active, so a caller that keeps asking for the loop every frame cannot bring
// it back until the flag is lifted.
void audioPlayer::forcedLoop(engine::AudioSource* source, bool active, bool forceStop, std::string_view what) {
  if (!source) return reportOnce(what, "its source is missing");
  if (forceStop) {
    source->stop();
  } else if (active) {
    if (!source->isPlaying()) source->play();
  } else if (source->isPlaying()) {
    source->stop();
  }
}

void audioPlayer::weatherLoop(const engine::ClipRef& clip, bool active, std::string_view what) {
  if (!weather) return reportOnce(what, "the weather source is missing");
  // Stopping comes before the clip check, so a missing clip cannot keep the source running. As
  // rain and wind share the source, false from either operation stops whichever is playing.
  if (!active) {
    weather->stop();
    return;
  }
  if (!clip) return reportOnce(what, "its clip is missing");
  // Changing weather swaps the clip on a stopped source: with rain playing, playWind(true) stops
  // it, sets the wind clip and then plays. The same clip again changes nothing while it is
  // playing.
  if (weather->clip() != clip) {
    if (weather->isPlaying()) weather->stop();
    weather->setClip(clip);
  }
  if (!weather->isPlaying()) weather->play();
}

// --- one-shot operations -----------------------------------------------------------------------

void audioPlayer::playWhoosh() { oneShot(sfx, whoosh, Pitch::random, "playWhoosh"); }
void audioPlayer::playBoss() { oneShot(sfx, boss, Pitch::one, "playBoss"); }

void audioPlayer::playCore() {
  // Checked here because front() on an empty vector is undefined; the shared helper would see the
  // clip too late. Only the first entry of the list is played.
  if (core.empty()) return reportOnce("playCore", "its clip list is empty");
  oneShot(sfx, core.front(), Pitch::random, "playCore");
}

void audioPlayer::playNuke() { oneShot(sfx, nuke, Pitch::asLeft, "playNuke"); }
void audioPlayer::playDamage() { oneShot(sfx, damage, Pitch::random, "playDamage"); }
void audioPlayer::playPistol() { oneShotFrom(sfx, pistol, "playPistol"); }
void audioPlayer::playSniper() { oneShotFrom(sfx, sniper, "playSniper"); }
void audioPlayer::playHeavySniper() { oneShotFrom(sfx, heavySniper, "playHeavySniper"); }
void audioPlayer::playShotgun() { oneShotFrom(sfx, shotgun, "playShotgun"); }
void audioPlayer::playSMG() { oneShotFrom(sfx, smg, "playSMG"); }
void audioPlayer::playRifle() { oneShotFrom(sfx, rifle, "playRifle"); }
void audioPlayer::playLMG() { oneShotFrom(sfx, lmg, "playLMG"); }
void audioPlayer::playCannon() { oneShotFrom(sfx, cannon, "playCannon"); }
void audioPlayer::playCataclysm() { oneShot(sfx, cataclysm, Pitch::one, "playCataclysm"); }

void audioPlayer::playEvaporation() {
  // A window opens with its first sound, admits six and closes 5 s after that first one.
  if (evaporationCount > 5) return;
  // Counted before the attempt, so a sound that fails for want of a source or clip uses up a place
  // too.
  ++evaporationCount;
  oneShot(sfx, evaporation, Pitch::one, "playEvaporation");
  // Only the step from 0 to 1 starts the timer, so a single timer runs at a time and later sounds
  // do not extend the window.
  if (evaporationCount == 1) startRoutine(evaporationWindow());
}

engine::Routine audioPlayer::evaporationWindow() {
  co_await engine::wait(5.0);
  evaporationCount = 0;
}

void audioPlayer::playLightning() { oneShot(sfx, lightning, Pitch::one, "playLightning"); }
void audioPlayer::playStrike() { oneShot(sfx, airStrike, Pitch::one, "playStrike"); }
void audioPlayer::playHero() { oneShot(sfx, activateHero, Pitch::one, "playHero"); }
void audioPlayer::playCaseWin() { oneShot(ui, caseWin, Pitch::random, "playCaseWin"); }
void audioPlayer::playClick() { oneShotFrom(ui, clicks, "playClick"); }
void audioPlayer::playHover() { oneShotFrom(ui, hover, "playHover"); }
void audioPlayer::playToggle() { oneShot(ui, toggle, Pitch::random, "playToggle"); }
void audioPlayer::playPlane() { oneShot(ui, planeClick, Pitch::random, "playPlane"); }

// The flag is set on the first call and not reset here, so repeated defeat calls give one sound
// per player.
void audioPlayer::playDefeat() {
  if (playedLose) return;
  playedLose = true;
  oneShot(ui, defeat, Pitch::one, "playDefeat");
}

// The limit is exclusive: at a time scale of exactly 2.0 the sound still plays.
void audioPlayer::playMoney() {
  // Sped past double speed, payouts come too fast to ring for each.
  if (engine::Time::timeScale() > 2.0f) return;
  oneShot(ui, money, Pitch::random, "playMoney");
}

// Two one-shots go to the same source, each drawing its own pitch. They share one operation name,
// so if both clips are missing only one line is logged.
void audioPlayer::playSpin() {
  oneShot(ui, spin, Pitch::random, "playSpin");
  oneShot(ui, caseOpen, Pitch::random, "playSpin");
}

void audioPlayer::playNotEnough() { oneShot(ui, notEnough, Pitch::random, "playNotEnough"); }
void audioPlayer::playPlacing() { oneShot(ui, towerPlace, Pitch::random, "playPlacing"); }
void audioPlayer::playWarning() { oneShot(ui, warning, Pitch::one, "playWarning"); }
void audioPlayer::playNotfication() { oneShot(ui, notification, Pitch::one, "playNotfication"); }
void audioPlayer::playVictory() { oneShot(ui, victory, Pitch::one, "playVictory"); }
void audioPlayer::playDebris() {}

// --- loop operations ---------------------------------------------------------------------------

void audioPlayer::playFlame(bool active) { plainLoop(flames, active, "playFlame"); }
void audioPlayer::playRad(bool active) { plainLoop(Rad, active, "playRad"); }
void audioPlayer::playShuttle(bool active) { plainLoop(SpaceShip, active, "playShuttle"); }

void audioPlayer::playCoreWarning(bool active) {
  // Returns quietly, since a scene without this source is normal; plainLoop would log it as a
  // problem.
  if (!warningCore) return;
  plainLoop(warningCore, active, "playCoreWarning");
}

void audioPlayer::playLaser(bool active) { forcedLoop(Laser, active, laserForceStop, "playLaser"); }
void audioPlayer::playEarthquake(bool active) {
  forcedLoop(Earthquake, active, earthquakeForceStop, "playEarthquake");
}
void audioPlayer::playRain(bool active) { weatherLoop(rain, active, "playRain"); }
void audioPlayer::playWind(bool active) { weatherLoop(wind, active, "playWind"); }

// Only lifts the stop: the flag must already have been raised by the caller, and the loop returns
// on the next playLaser(true) after the second has passed.
void audioPlayer::laserEnum() { startRoutine(liftLaserStop()); }
void audioPlayer::earthEnum() { startRoutine(liftEarthquakeStop()); }

engine::Routine audioPlayer::liftLaserStop() {
  co_await engine::wait(1.0);
  laserForceStop = false;
}

engine::Routine audioPlayer::liftEarthquakeStop() {
  co_await engine::wait(1.0);
  earthquakeForceStop = false;
}

// --- music -------------------------------------------------------------------------------------

engine::Routine audioPlayer::startMusic() {
  co_await engine::wait(1.0);
  // Set together with the first selection, so Update takes over only once the music has begun.
  started = true;
  selectMusic();
}

void audioPlayer::selectMusic() {
  if (standartMusic.empty() || !music) return;
  const bool streamer = readSetting("streamer") != 0;
  // The playlist is the streamer tracks, then the standard ones unless in streamer mode; a
  // single standard track outside streamer mode plays alone.
  const bool loneStandard = standartMusic.size() == 1 && !streamer;
  // With 2 streamer and 3 standard tracks the count is 5, and index 3 falls past the streamer
  // tracks to standard entry 3 - 2 = 1. In streamer mode the count is 2, so no index can reach a
  // standard track.
  const std::size_t count = loneStandard ? 1 : streamerMusic.size() + (streamer ? 0 : standartMusic.size());
  // Reached with zero only in streamer mode without streamer tracks; drawing an index would then
  // have nothing to point at.
  if (count == 0) return;
  const std::size_t index = count < 2 ? 0 : static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(count)));
  const engine::ClipRef& track = loneStandard                    ? standartMusic.front()
                                 : index < streamerMusic.size() ? streamerMusic[index]
                                                                : standartMusic[index - streamerMusic.size()];
  // The source stays silent here, so Update calls again next frame and may draw another track;
  // logging once keeps those retries from flooding the log.
  if (!track) return reportOnce("selectMusic", "the playlist holds an empty track");
  music->setClip(track);
  music->play();
}

}  // namespace game
