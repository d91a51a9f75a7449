/*
 * Applies a tower's weather once per placement and takes it back on request. Update waits until
 * the tower is placed, acts once and holds `applied_` until disable clears it. After that it idles
 * until the tower no longer counts as placed, so the weather is not switched on again from the old
 * spot.
 */
#include "game/gadgets/weatherControl.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "game/environment/weather.h"
#include "game/shop/Shop.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

void weatherControl::Start() { TB_ = gameObject()->getComponent<TowerBehaviour>(); }

void weatherControl::Update() {
  if (!TB_) return;
  // Disabled: a sold tower stands on for its last half second, a moved one is lifted first.
  if (disabled_) {
    disabled_ = TB_->isPlaced;
    return;
  }
  if (applied_ || !TB_->isPlaced) return;
  applied_ = true;
  if (basic && Shop::Instance) Shop::Instance->startWeatherDisabled = true;
  weather* sky = weather::Instance;
  if (!sky) return;
  if (rain) sky->Rain(true);
  if (storm) sky->storm(true);
  // Wind goes off before the sandstorm starts; a tower with both flags switches it on again in the
  // next step.
  if (sandstorm) {
    sky->Wind(false);
    sky->Sandstorm(true);
  }
  if (wind) sky->Wind(true);
  if (basic) {
    sky->storm(false);
    sky->Sandstorm(false);
    sky->Wind(false);
  }
}

void weatherControl::disable() {
  disabled_ = applied_;
  applied_ = false;
  weather* sky = weather::Instance;
  if (!sky) return;
  if (rain) sky->Rain(false);
  if (storm) sky->storm(false);
  if (sandstorm) sky->Sandstorm(false);
  if (wind) sky->Wind(false);
}

void weatherControl::dumpFields(engine::Json& out) const {
  out["rain"] = rain;
  out["storm"] = storm;
  out["wind"] = wind;
  out["sandstorm"] = sandstorm;
  out["basic"] = basic;
}

}  // namespace game
