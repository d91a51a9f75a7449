// Game time as components read it. Inside a fixed step, time() and deltaTime() give the fixed
// step's time and length, as the physics-step code expects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  // 0 pauses game time: waits in game time then never end and no fixed step runs.
  static void setTimeScale(float scale);
  static std::int64_t frameCount();
  static float timeSinceLevelLoad();
};

class SceneManager {
 public:
  static void loadScene(std::string_view name);
  static void loadScene(int buildIndex);
  static void reloadActiveScene();
  static std::string activeSceneName();
  static int activeSceneBuildIndex();
};

}  // namespace engine
