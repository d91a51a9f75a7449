/*
 * Shows one toast at a time: show() fills the text, raises the panel and starts hideLater, which
 * takes the panel down again. The isActive flag links the two, set by show() and cleared by the
 * routine, and a call that finds it set returns without touching the toast on screen.
 */
#include "game/ui/notification.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/ui/languageText.h"

namespace game {

notification* notification::Instance = nullptr;

void notification::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void notification::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void notification::show(const std::vector<std::string>& message) {
  if (isActive) return;
  if (!gameObject()->activeInHierarchy()) {
    // Its timer could never run, and the toast would stay up and block every later one.
    engine::logWarning(engine::cat("notification '", gameObject()->name(), "' is inactive; notice dropped"));
    return;
  }
  // Set only after the inactive check, so a dropped notice leaves the toast free for the next one.
  isActive = true;
  if (text) text->setText(languageText(message));
  if (notificationPanel) notificationPanel->setActive(true);
  startRoutine(hideLater());
}

void notification::showCallFromInspector(const std::string& messages) { show(splitBarJoined(messages)); }

engine::Routine notification::hideLater() {
  co_await engine::wait(3.0);
  if (notificationPanel) notificationPanel->setActive(false);
  // From here on show() accepts a notice again.
  isActive = false;
}

void notification::dumpFields(engine::Json& out) const {
  out["isActive"] = isActive;
  out["text"] = text ? text->text() : "";
}

}  // namespace game
