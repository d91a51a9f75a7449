/*
 * Connects the first-run controls to the stored settings. Start loads the stored values into the
 * controls without firing their change actions, so opening the screen writes nothing back through
 * them. The handlers then store each new value, and those for the shop and placement also pass the
 * change on at once. The paired toggles go through choose, which keeps one on and the other off.
 */
#include "game/ui/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "game/shop/Shop.h"
#include "game/ui/Settings.h"
#include "game/ui/settingKeys.h"

namespace game {
namespace {

// The chosen toggle on and locked, the other off and clickable; their change actions stay quiet.
void choose(engine::ui::OnOffSelectable* chosen, engine::ui::OnOffSelectable* other) {
  // Locking the chosen toggle stops a second click from switching it off and leaving the pair with
  // no choice.
  if (chosen) {
    chosen->setIsOnWithoutNotify(true);
    chosen->setInteractable(false);
  }
  if (other) {
    other->setIsOnWithoutNotify(false);
    other->setInteractable(true);
  }
}

}  // namespace

void preferences::Start() {
  // Item 0 stands for speed 2, so a stored 3 selects item 1; setSpeed adds the 2 back.
  if (speedDropdown) speedDropdown->setValueWithoutNotify(readSetting("Speedup") - 2);
  if (shopDropdown) shopDropdown->setValueWithoutNotify(readSetting("shop"));
  if (movingDropdown) movingDropdown->setValueWithoutNotify(readSetting("moving"));
  if (yellowToggle) yellowToggle->setIsOnWithoutNotify(readSetting("yellowRange") == 1);
  if (readSetting("damageNumbers") == 1) {
    choose(enableDmgNumbersToggle, disableDmgNumbersToggle);
  } else {
    choose(disableDmgNumbersToggle, enableDmgNumbersToggle);
  }
  // 0 means point and click; any other stored value shows drag and drop.
  if (readSetting("placement") == 0) {
    choose(pointClickToggle, dragDropToggle);
  } else {
    choose(dragDropToggle, pointClickToggle);
  }
  const bool pc = engine::Platform::isPc();
  if (skipPcPartsButton) skipPcPartsButton->setActive(!pc);
  if (pcButton) pcButton->setActive(pc);
}

// Item 1 stores 3. The saturating sum keeps a huge index at the int limit instead of overflowing.
void preferences::setSpeed(int index) { engine::Prefs::setInt("Speedup", engine::saturatingAdd(index, 2)); }

void preferences::setMoving(int index) { engine::Prefs::setInt("moving", index); }

void preferences::YellowToggle(bool on) { storeSettingFlag("yellowRange", on); }

void preferences::setShopDropdown(int index) {
  engine::Prefs::setInt("shop", index);
  // Without a live shop the choice is only stored.
  if (Shop::Instance) Shop::Instance->setHideButtonStyle();
}

void preferences::damageNumbersEnabler(bool enable) {
  storeSettingFlag("damageNumbers", enable);
  if (enable) {
    choose(enableDmgNumbersToggle, disableDmgNumbersToggle);
  } else {
    choose(disableDmgNumbersToggle, enableDmgNumbersToggle);
  }
}

void preferences::placementPointClick(bool enable) {
  // Only switching on counts as a choice. An off call is ignored, so it cannot overwrite what the
  // other toggle of the pair stores.
  if (!enable) return;
  engine::Prefs::setInt("placement", 0);
  applyPlacementScheme(0);
  choose(pointClickToggle, dragDropToggle);
}

void preferences::placementDragDrop(bool enable) {
  // The same rule as for point and click: the toggle switched on is the one that writes.
  if (!enable) return;
  engine::Prefs::setInt("placement", 1);
  applyPlacementScheme(1);
  choose(dragDropToggle, pointClickToggle);
}

void preferences::endPreferencesSetup() { engine::Prefs::setInt("preferences", 1); }

void preferences::dumpFields(engine::Json& out) const { out["shown"] = gameObject()->activeInHierarchy(); }

}  // namespace game
