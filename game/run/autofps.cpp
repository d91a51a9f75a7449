#include "game/run/autofps.h"

#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "game/run/gameSpeedup.h"
#include "game/ui/notification.h"
#include "game/ui/settingKeys.h"

namespace game {

namespace {

constexpr float kSmoothing = 0.1f;
constexpr float kLeastFps = 15.0f;

const std::vector<std::string> kFpsDropNotice = {
    "FPS drop detected - speed-up disabled & speed-up amount decreased",
    "Zistil sa pokles FPS - zrýchlenie vypnuté a miera zrýchlenia znížená",
    "Detekován pokles FPS - zrychlení zakázáno a míra zrychlení snížena",
    "Обнаружено падение FPS — ускорение отключено и величина ускорения уменьшена.",
};

}  // namespace

void autofps::Update() {
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
  // A frame that took no time says nothing about the rate.
  if (deltaTime <= 0.0f) return;
  CurrentFPS = 1.0f / deltaTime;
  gameSpeedup* speed = gameSpeedup::Instance;
  if (!speed || !speed->isSpeedup || CurrentFPS >= kLeastFps) return;
  speed->Speedup(false);
  // What the settings screen's SetSpeed(factor - 3) stores; the screen reads the key when it opens.
  const int factor = readSetting("Speedup");
  if (factor > 2) engine::Prefs::setInt("Speedup", factor - 1);
  if (notification::Instance) notification::Instance->show(kFpsDropNotice);
}

}  // namespace game
