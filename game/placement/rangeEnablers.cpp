/*
 * Each toggle flips its own flag, repaints its background and passes the new state to the base if
 * there is one. Start only paints, so the base keeps its own value until the first flip.
 */
#include "game/placement/rangeEnablers.h"

#include <nlohmann/json.hpp>

#include "engine/ui/graphic.h"
#include "game/run/Base.h"

namespace game {

void rangeEnablers::Start() { recolour(); }

void rangeEnablers::recolour() {
  if (background) background->setColor(Enabled ? enabledColor : disabledColor);
}

void rangeEnablers::towerRangeEnabler() {
  Enabled = !Enabled;
  recolour();
  if (Base* base = Base::Instance) base->towerRangeEnabled = Enabled;
}

void rangeEnablers::levelRangeEnabler() {
  Enabled = !Enabled;
  recolour();
  if (Base* base = Base::Instance) base->levelRangeEnabled = Enabled;
}

void rangeEnablers::dumpFields(engine::Json& out) const { out["Enabled"] = Enabled; }

}  // namespace game
