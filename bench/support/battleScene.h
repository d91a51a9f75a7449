// The battles the benchmarks measure: the real battle scene of a seeded new run, with gun towers
// placed on the blocks beside its path and enemies of the real templates walking it, and a
// clock that tells the fixed steps' share of a frame.
#pragma once

#include <chrono>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace benchsupport {

// Effects, particles and damage numbers on.
void battlePreferences();
// The battle preferences, saves in a fresh temporary folder and no log echo.
void prepareBattleSettings();

// Loads the new-run battle of `seed`, runs it until its map stands and the start cards are dealt
// (6 s) and takes the first card, so the field is in view; no wave is sent.
void openBattle(engine::World& world, unsigned seed);

// `count` gun towers of every kind in turn, placed on the free blocks nearest the path.
std::vector<engine::GameObject*> placeTowersBesidePath(int count);

// `count` enemies of the ten level templates spread over the first part of the path, walking
// slowly enough that none reaches the base within a minute, with health enough to live through
// any fire; every fourth stands in a fire area.
std::vector<engine::GameObject*> walkEnemies(int count);

// Measures the time the world spends in its fixed steps: from the first system's fixed step to
// the FixedUpdate of a component created after everything the battle holds.
class FixedStepClock {
 public:
  explicit FixedStepClock(engine::World& world);
  double seconds() const;
  void reset();
  struct State {
    std::chrono::steady_clock::time_point start;
    double total = 0.0;
  };

 private:
  State* state_;
};

}  // namespace benchsupport
