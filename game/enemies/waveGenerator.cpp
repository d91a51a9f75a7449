#include "game/enemies/waveGenerator.h"

#include <cmath>

#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/generation/levelGenerator.h"

namespace game {

waveGenerator* waveGenerator::Instance = nullptr;

void waveGenerator::Awake() { Instance = this; }

void waveGenerator::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void waveGenerator::Start() {
  // The map builder starts first and has read the run's sides by now.
  doubleSided = levelGenerator::Instance && levelGenerator::Instance->doubleSided;
}

void waveGenerator::Update() {
  if (!positionPlaced) placeSecondSpawnPoint();
}

void waveGenerator::placeSecondSpawnPoint() {
  if (!doubleSided) {
    positionPlaced = true;
    return;
  }
  const levelGenerator* map = levelGenerator::Instance;
  const wayPointsFinder* route = wayPointsFinder::Instance;
  if (!map || !map->isEnd || !route || route->wayPoints.size() < 2 || !spawnPoint2) return;
  const engine::Vec3 last = route->wayPoints.back()->position();
  spawnPoint2->setPosition(last);
  if (arrowsObj2) {
    arrowsObj2->setActive(true);
    engine::Transform* arrows = arrowsObj2->transform();
    arrows->setPosition(last);
    // Along the path into the map: towards the marker before the last.
    const engine::Vec3 previous = route->wayPoints[route->wayPoints.size() - 2]->position();
    const float dx = previous.x - last.x;
    const float dz = previous.z - last.z;
    arrows->setEulerAngles({-90.0f, glm::degrees(std::atan2(dx, dz)) + 270.0f, 0.0f});
  }
  positionPlaced = true;
}

}  // namespace game
