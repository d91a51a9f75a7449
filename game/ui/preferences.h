// The first-run questions, shown once after the tutorial: the game speed, the hide-shop button,
// the yellow range, damage numbers and, on the desktop, placement and camera movement.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Dropdown;
class OnOffSelectable;
}  // namespace engine::ui

namespace game {

// Lives in the main menu; it writes a subset of the settings keys.
class preferences : public engine::Component {
 public:
  engine::ui::Dropdown* speedDropdown = nullptr;
  engine::ui::Dropdown* shopDropdown = nullptr;
  engine::ui::Dropdown* movingDropdown = nullptr;
  // Two radio pairs: the toggle that is on is locked, the other one chooses.
  engine::ui::OnOffSelectable* enableDmgNumbersToggle = nullptr;
  engine::ui::OnOffSelectable* disableDmgNumbersToggle = nullptr;
  engine::ui::OnOffSelectable* pointClickToggle = nullptr;
  engine::ui::OnOffSelectable* dragDropToggle = nullptr;
  engine::ui::OnOffSelectable* yellowToggle = nullptr;
  engine::GameObject* skipPcPartsButton = nullptr;
  engine::GameObject* pcButton = nullptr;

  void Start() override;
  void dumpFields(engine::Json& out) const override;

  void setSpeed(int index);
  void setMoving(int index);
  void YellowToggle(bool on);
  void setShopDropdown(int index);
  void damageNumbersEnabler(bool enable);
  void placementPointClick(bool enable);
  void placementDragDrop(bool enable);
  void endPreferencesSetup();
};

}  // namespace game
