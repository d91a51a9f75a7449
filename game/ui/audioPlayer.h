// The sound hub: the one place that plays the game's sounds. One operation per game sound
// (one-shots over the shared `sfx` and `ui` sources, loops on sources of their own), the
// evaporation and money limits, and the scene's music playlist.
//
// Sections: sources · clips · state · one-shot operations · loop operations · music.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/audio/audioClip.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace game {

// Lives for one scene; every flag starts afresh in the next scene.
class audioPlayer : public engine::Component {
 public:
  static audioPlayer* Instance;

  // --- sources ---------------------------------------------------------------------------------
  engine::AudioSource* sfx = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* ui = nullptr;
  // Rain and wind share it.
  engine::AudioSource* weather = nullptr;
  engine::AudioSource* Laser = nullptr;
  engine::AudioSource* Earthquake = nullptr;
  engine::AudioSource* SpaceShip = nullptr;
  engine::AudioSource* Rad = nullptr;
  engine::AudioSource* flames = nullptr;
  // Only the battle scenes have one.
  engine::AudioSource* warningCore = nullptr;

  // --- clips -----------------------------------------------------------------------------------
  std::vector<engine::ClipRef> pistol, sniper, heavySniper, shotgun, smg, lmg, rifle, cannon, core;
  engine::ClipRef cataclysm;
  std::vector<engine::ClipRef> debris;  // never played
  engine::ClipRef evaporation, lightning, rain, wind, damage, boss;
  engine::ClipRef coreWarningSound;  // never played
  engine::ClipRef nuke, airStrike, activateHero;
  std::vector<engine::ClipRef> clicks, hover;
  engine::ClipRef toggle, planeClick, defeat, money, notEnough, towerPlace, warning, notification, victory, whoosh,
      spin, caseOpen, caseWin;
  std::vector<engine::ClipRef> standartMusic;
  // Always in the playlist, in streamer mode as well.
  std::vector<engine::ClipRef> streamerMusic;

  // --- state -----------------------------------------------------------------------------------
  bool playedLose = false;
  int evaporationCount = 0;
  // Set by the tower sale; while true no tower can restart the loop.
  bool laserForceStop = false;
  bool earthquakeForceStop = false;
  bool started = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // --- one-shot operations ---------------------------------------------------------------------
  void playWhoosh();
  void playBoss();
  void playCore();
  void playNuke();
  void playDamage();
  void playPistol();
  void playSniper();
  void playHeavySniper();
  void playShotgun();
  void playSMG();
  void playRifle();
  void playLMG();
  void playCannon();
  void playCataclysm();
  void playEvaporation();
  void playLightning();
  void playStrike();
  void playHero();
  void playCaseWin();
  void playClick();
  void playHover();
  void playToggle();
  void playPlane();
  void playDefeat();
  void playMoney();
  void playSpin();
  void playNotEnough();
  void playPlacing();
  void playWarning();
  void playNotfication();
  void playVictory();
  void playDebris();

  // --- loop operations -------------------------------------------------------------------------
  void playFlame(bool active);
  void playRad(bool active);
  void playShuttle(bool active);
  void playCoreWarning(bool active);
  void playLaser(bool active);
  void playEarthquake(bool active);
  void playRain(bool active);
  void playWind(bool active);
  // The 1 s timers after a sale that lift the force-stop flags.
  void laserEnum();
  void earthEnum();

  // --- music -----------------------------------------------------------------------------------
  // Builds the playlist and starts one of its tracks at once.
  void selectMusic();

 private:
  enum class Pitch { random, one, asLeft };
  void oneShot(engine::AudioSource* source, const engine::ClipRef& clip, Pitch pitch, std::string_view what);
  void oneShotFrom(engine::AudioSource* source, const std::vector<engine::ClipRef>& list, std::string_view what);
  void plainLoop(engine::AudioSource* source, bool active, std::string_view what);
  void forcedLoop(engine::AudioSource* source, bool active, bool forceStop, std::string_view what);
  void weatherLoop(const engine::ClipRef& clip, bool active, std::string_view what);
  // Content faults (an empty clip list, a missing source) are silence, logged once per scene.
  void reportOnce(std::string_view what, std::string_view problem);
  engine::Routine startMusic();
  engine::Routine evaporationWindow();
  engine::Routine liftLaserStop();
  engine::Routine liftEarthquakeStop();

  std::unordered_set<std::string> reported_;
};

}  // namespace game
