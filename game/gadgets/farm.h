// The resource towers (mine and collector): every few waves they pay tower XP, run money and the
// planet's material, and they cheapen the evolutions of the towers around them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class RangeVisualizer;
class TowerBehaviour;
class evolutions;
class placingAnimation;

// Lives as long as its tower; ticks in hand too but pays only while placed.
class farm : public engine::Component {
 public:
  // The material of a planet; its lower-case name is the preference that stores it.
  enum class MaterialType { None = 0, Lunarium = 1, Emberstone = 2, Hydrolith = 3 };

  int perRound = 1;
  // The tower kind key that earns the XP.
  std::string source = "Mine";
  int xp = 0;
  int money = 0;
  float lowDiscountRate = 0.8f;
  float highDiscountRate = 0.5f;
  bool highDiscountEnabled = false;
  // The discount reach (inclusive).
  float range = 3.0f;
  float radiusMultiplier = 1.0f;
  bool isModernizedCollector = false;
  int materialCount = 0;
  bool allMaterial = false;
  int otherMaterialCount = 0;
  // The "+N" label templates, by what is paid: money, then the three materials in type order.
  std::array<std::string, 4> payoutNumbers;
  // The wave of the last payout; at start the wave of creation.
  int curWave = 0;
  // No run modifier is on: XP comes at half.
  bool halvedXp = true;
  RangeVisualizer* rangeVisualizer = nullptr;
  TowerBehaviour* TB = nullptr;
  placingAnimation* bounce = nullptr;
  // The towers this farm discounted at its last range check.
  std::vector<engine::Ref<engine::GameObject>> towersInRange;
  float lastRangeCheckTime = 0.0f;
  static constexpr float RANGE_CHECK_INTERVAL = 0.5f;

  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // The 1 s tick.
  void Farm();
  // Adds to the profile's store of that material at once; None adds nothing.
  static void AddMaterial(MaterialType type, int amount);
  static const char* materialKey(MaterialType type);
  // The material of the map's planet: lunar, then ember, then hydro; none without a flag.
  static MaterialType planetMaterial();
  // An evolution cost under a discount rate, halves to even.
  static int discounted(int cost, float rate);
  // Gives back a tower's undiscounted evolution costs and clears both marks.
  static void takeDiscount(evolutions& data);

 private:
  void payout(int wave);
  void rangeCheck();
  void giveDiscount(evolutions& data) const;
  std::vector<engine::Ref<engine::GameObject>> found_;
};

}  // namespace game
