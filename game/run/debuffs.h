// The hardcore debuff: the draw of one of twenty handicaps at a hardcore battle's start, the
// screen that presents it, the tower limit of debuff 8, the blocked-spot markers of debuff 15,
// and the lifetime list of debuffs beaten in won runs.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

// Lives for one battle scene. The number is drawn anew in every battle, a continued run's too:
// the run save does not keep it. "saved_debuff" lives with the profile.
class debuffs : public engine::Component {
 public:
  static debuffs* Instance;
  static constexpr int kDebuffCount = 20;

  // Scene value: keep the scene's `selectedDebuff` instead of drawing one.
  bool DEBUGDisableRandom = false;
  // The run is hardcore ("hardcore" is 1).
  bool applyDebuff = false;
  engine::GameObject* debuffScreen = nullptr;
  engine::ui::Text* debuffDescriptionText = nullptr;
  // The description of every debuff number, one list per language.
  std::vector<std::string> en;
  std::vector<std::string> sk;
  std::vector<std::string> cz;
  std::vector<std::string> ru;
  // 0 when the run is not hardcore; only debuff 0's users also test `applyDebuff`.
  int selectedDebuff = 0;
  // Debuff 8: the towers that may still be placed, and its panel.
  engine::ui::Text* towerCounter = nullptr;
  engine::GameObject* towerCounterObj = nullptr;
  int towerLeft = 0;
  // Debuff 15: where blocked-spot markers may go (one place may get several) and the marker. A
  // place counts only while the block under it is free and off the path; its marker occupies it.
  std::vector<engine::Ref<engine::GameObject>> positions;
  std::string disabledEffect;

  // A debuffs component exists, the run is hardcore and `number` is its debuff.
  static bool isDrawn(int number);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // The placement's refusal under debuff 8: a warning sound and the counter red for 0.3 s.
  void cantPlace();
  // Shows `towerLeft` in the counter (after the placement has taken one).
  void showTowerLeft();
  // A won hardcore run: records the debuff in "saved_debuff", then checkDebuffs.
  void saveDebuff();
  // The achievement for beating nineteen different debuffs.
  void checkDebuffs();

 private:
  void showDescription();
  engine::Routine placeBlockedSpots(int count);
  engine::Routine cantPlaceFlash();
  engine::RoutineHandle flash_;
};

}  // namespace game
