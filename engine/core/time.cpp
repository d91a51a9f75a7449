/*
 * Gives components static access to the clock and scene calls of the world that world() returns.
 * Nothing is cached here, so each getter reads that world's current state and narrows it to the
 * float callers work with.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

// Code shared by frame and fixed-step callbacks can call this unchanged, because the inFixedStep
// flag picks the clock.
float Time::time() {
  const TimeState& t = world().time();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::deltaTime() {
  const TimeState& t = world().time();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(world().time().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(world().time().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(world().time().fixedDeltaTime); }
float Time::fixedTime() { return static_cast<float>(world().time().fixedTime); }
float Time::timeScale() { return static_cast<float>(world().time().timeScale); }
// Negative scales are stored as 0, so setTimeScale(-2) pauses game time and never runs it
// backwards.
void Time::setTimeScale(float scale) { world().time().timeScale = std::max(0.0f, scale); }
std::int64_t Time::frameCount() { return world().time().frameCount; }
float Time::timeSinceLevelLoad() { return static_cast<float>(world().time().timeSinceSceneLoad); }

void SceneManager::loadScene(std::string_view name) { world().loadScene(name); }
void SceneManager::loadScene(int buildIndex) { world().loadScene(buildIndex); }
void SceneManager::reloadActiveScene() { world().reloadActiveScene(); }
std::string SceneManager::activeSceneName() { return world().activeSceneName(); }
int SceneManager::activeSceneBuildIndex() { return world().activeSceneBuildIndex(); }

}  // namespace engine
