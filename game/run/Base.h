// The player's base: its kind and health, the hits of enemies that reach it, the defeat when its
// health runs out and the win after wave 100, with their statistics, XP, rewards and
// achievement letters.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace game {

class healthBar;

// The run rewards string "lunarium/emberstone/hydrolith/vandix", read defensively: an amount
// that is not a whole number counts as 0.
struct runRewards {
  std::array<int, 4> amounts{};
  bool valid = true;
  static runRewards parse(std::string_view text);
};

// Lives for one battle scene; `gameIsEnded` lives as long as the battle's defeat does.
class Base : public engine::Component {
 public:
  static Base* Instance;
  // The run is lost and the defeat screen is up.
  static bool gameIsEnded;
  static constexpr int kKinds = 10;

  // Scene value: this battle continues a saved run, whose kind is "loadedBase".
  bool loadedLevel = false;
  float maxHealth = 50.0f;
  float currentHealth = 0.0f;
  // Shows `currentHealth` out of `maxHealth`; faded in while hits come.
  healthBar* slider = nullptr;
  engine::GameObject* icon = nullptr;
  engine::GameObject* MainCamera = nullptr;
  healthBar* fadingCanvasGroup = nullptr;
  std::string damageNumber;
  engine::GameObject* gameLoseScreen = nullptr;
  engine::GameObject* winScreen = nullptr;
  engine::GameObject* emergencyText = nullptr;
  std::int32_t winReward = 100;
  bool towerRangeEnabled = true;
  bool levelRangeEnabled = true;
  // The map and the base are ready: set 2 s into a new run, 2.5 s after the start of a continued one.
  bool isGenerated = false;
  // Scene value: the run save brings the health.
  bool isLoadedLevel = false;
  engine::MeshFilter* meshFilter = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;
  // Per base kind.
  std::vector<std::shared_ptr<engine::Mesh>> models;
  std::vector<std::shared_ptr<engine::Material>> materials;
  // Stands guard for kind 4.
  engine::GameObject* soldierProtector = nullptr;
  std::int32_t baseIndex = 0;
  // Waves already counted into the lifetime wave count.
  std::int32_t loggedWaves = 0;
  // The tutorial's emergency: no hit counts.
  bool _emergency = false;
  // Towers on the map: the placement raises it, a sale lowers it.
  std::int32_t towersPlaced = 0;
  bool isGameOver = false;
  bool isWon = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void dumpFields(engine::Json& out) const override;

  void takeDamage(float damage);
  void gameOver(bool emergency);
  void win();
  // True fades the health bar out over 1 s, false in.
  void Fader(bool state);
  // The bar after a change of health from outside (the wave heal).
  void showHealth();

 private:
  // The tower XP and the lifetime statistics at a run's end, won or lost.
  void endOfRunFiles();
  engine::Routine healthDisplay();
  engine::RoutineHandle display_;
  engine::Tween fade_;
};

}  // namespace game
