/*
 * Drives a timed overlay: Start sets the picture and a random tip, while the loading routine moves
 * the bar from 0 to 100 and then hides the object. The bar follows elapsed game time alone and
 * measures no real work.
 */
#include "game/ui/loadingScreen.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/languageText.h"

namespace game {

loadingScreen* loadingScreen::Instance = nullptr;

void loadingScreen::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void loadingScreen::OnDestroy() {
  // A newer screen may already have replaced the pointer in its own Awake, so only the current
  // holder clears it.
  if (Instance == this) Instance = nullptr;
}

void loadingScreen::Start() {
  if (background && !spriteOptions.empty()) background->setSprite(spriteOptions.front());
  // Started before the tip is chosen, so the early returns below cannot keep the overlay from
  // closing.
  startRoutine(loading());
  const int lang = languageIndex();
  const std::vector<std::string>* tips = languageList(lang, tipsEN, tipsSK, tipsCZ, tipsRU);
  if (!tips || !tipsText) return;
  if (tips->empty()) {
    logContentErrorOnce(engine::cat("The loading tips of language ", lang, " are empty; no tip shown"));
    return;
  }
  const int pick = engine::Random::range(0, static_cast<int>(tips->size()));
  tipsText->setText((*tips)[static_cast<std::size_t>(pick)]);
}

engine::Routine loadingScreen::loading() {
  if (loadingSlider) loadingSlider->setValue(0.0f);
  double elapsed = 0.0;
  // Summed frame times land a hair under a whole duration; the wait must still end on time.
  constexpr double kEpsilon = 1e-6;
  // With a duration of 3 and frames of 0.5 s the bar shows 0, 16.7 and so on up to 83.3. A
  // duration of 0 skips the loop.
  while (elapsed + kEpsilon < duration) {
    const double share = duration > 0.0f ? std::clamp(elapsed / duration, 0.0, 1.0) : 1.0;
    if (loadingSlider) loadingSlider->setValue(static_cast<float>(share * 100.0));
    elapsed += engine::Time::deltaTime();
    co_await engine::nextFrame();
  }
  // The loop writes the share before it adds the frame's time, so the full bar has to be set here.
  if (loadingSlider) loadingSlider->setValue(100.0f);
  gameObject()->setActive(false);
}

void loadingScreen::dumpFields(engine::Json& out) const {
  out["duration"] = duration;
  out["bar"] = loadingSlider ? loadingSlider->value() : 0.0f;
  out["tip"] = tipsText ? tipsText->text() : "";
}

}  // namespace game
