/*
 * Replays the stored choice at start by invoking the matching button's click actions, so showing
 * and hiding the text stays defined in the buttons alone.
 */
#include "game/ui/mainMenuTextDisabler.h"

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/ui/selectable.h"

namespace game {

void mainMenuTextDisabler::Start() {
  // A first start stores 1, so the text begins shown; later any value but 0 counts as shown.
  if (!engine::Prefs::hasKey("mainMenuText")) engine::Prefs::setInt("mainMenuText", 1);
  const bool show = engine::Prefs::getInt("mainMenuText", 1) != 0;
  const engine::Ref<engine::ui::Button>& button = show ? enable : disable;
  if (!button) {
    engine::logError(engine::cat("mainMenuTextDisabler on '", gameObject()->name(), "' has no ",
                                 show ? "enable" : "disable", " button"));
    return;
  }
  button->onClick.invoke();
}

void mainMenuTextDisabler::enableText(int value) { engine::Prefs::setInt("mainMenuText", value); }

}  // namespace game
