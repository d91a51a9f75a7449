// The battle's hero button: the run's hero, the nine reloads that count down only while a wave
// runs, and the nine abilities with the state of those that take time (the deep freeze, the big
// earthquake, the air parcel).
//
// Sections: hero numbers · scene values · state · operations.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class shaking;

// Lives for one battle scene, on the button's object.
class heroes : public engine::Component {
 public:
  static heroes* Instance;

  // --- hero numbers ------------------------------------------------------------------------------
  static constexpr int kHeroCount = 9;
  // 0 is no hero; 1..9 are the collection's heroes.
  static int validHero(int number, const char* key);
  // What the reload of a hero at `level` becomes: the scene's reload plus 3, times 0.9 with the
  // "/B4" enhancement, halved on base kind 2, then minus 3 per level from level 2 on with a
  // floor of 10.
  static float fullReload(float sceneReload, int level, bool enhanced, int baseKind);

  // --- scene values ------------------------------------------------------------------------------
  int id = 0;
  std::array<float, kHeroCount> reloadTime{};
  std::array<float, kHeroCount> savedReloadTime{};
  std::array<engine::ui::SpriteRef, kHeroCount> icons{};
  std::array<int, kHeroCount> heroLevels{};
  bool deepFreeze = false;
  bool bigEarthquake = false;
  std::vector<engine::Ref<engine::GameObject>> Enemies;
  engine::ui::Button* heroButton = nullptr;
  engine::ui::Image* loadingImage = nullptr;
  engine::GameObject* towerInfoPanel = nullptr;
  engine::GameObject* airStrikeLaser = nullptr;
  engine::GameObject* airSupport = nullptr;
  std::string tank;
  engine::Vec3 basePosition{0.0f};
  engine::GameObject* frozenScreen = nullptr;
  std::vector<std::string> groundTowers, hillTowers, waterTowers, holeTowers;
  engine::GameObject* airParcel = nullptr;
  engine::GameObject* heroButtonObj = nullptr;
  engine::ui::Image* heroIcon = nullptr;
  engine::Vec3 airParcelStartPos{0.0f};
  bool moveBack = false;
  engine::Vec3 moveTo{0.0f};
  // The parcel carrier has somewhere to fly: a drop at x = 0 is a target like any other.
  bool hasTarget = false;
  // The refused move's notice in the four languages.
  std::vector<std::string> selectTowerText;

  heroes();
  ~heroes() override;
  heroes(const heroes&) = delete;
  heroes& operator=(const heroes&) = delete;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // --- operations --------------------------------------------------------------------------------
  // The button's click.
  void useAbility();
  // One hit of the big earthquake on every enemy.
  void getEnemies();

 private:
  bool ability(int number);
  bool startParcel();
  engine::Routine adjustReloadTimes();
  engine::Routine basePos();
  engine::Routine freezeTimer();
  engine::Routine earthquakeTimer();
  engine::Routine parcel(std::string tower, engine::Vec3 at);
  std::vector<engine::Ref<engine::GameObject>> quaking_;
};

}  // namespace game
