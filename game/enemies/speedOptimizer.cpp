#include "game/enemies/speedOptimizer.h"

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "game/ui/settingKeys.h"

namespace game {

namespace {

constexpr float kLiteFromSpeed = 4.0f;

}  // namespace

void speedOptimizer::Awake() {
  optimize = readSetting("optimizeSpeed") == 1;
  if (!optimize) return;
  enemyRenderer = gameObject()->getComponentInChildren<engine::Renderer>();
  if (!enemyRenderer) {
    engine::logError("EnemyMaterialSwitcher: No Renderer found on this object or children.");
  }
  // The first switch waits for the first frame, which comes before anything is drawn: by then
  // the enemy has tinted its own material, which is the one a return from lite must bring back.
}

void speedOptimizer::Update() {
  if (optimize && enemyRenderer) follow();
}

void speedOptimizer::follow() {
  const bool lite = engine::Time::timeScale() >= kLiteFromSpeed;
  if (lite == isLite) return;
  if (lite) {
    worn_ = enemyRenderer->sharedMaterial();
    enemyRenderer->setSharedMaterial(liteMaterial);
  } else {
    enemyRenderer->setSharedMaterial(worn_ ? worn_ : normalMaterial);
    worn_.reset();
  }
  isLite = lite;
}

void speedOptimizer::AsignNormalMat() {
  enemyRenderer = gameObject()->getComponentInChildren<engine::Renderer>();
  if (enemyRenderer) normalMaterial = enemyRenderer->sharedMaterial();
}

}  // namespace game
