// The battle's weather: the rain, storm, wind and sandstorm switches with their particles, light,
// fog and shared sound, and the storm's lightning loops that drop bolts on the field.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Light;
}  // namespace engine

namespace game {

// Lives for one battle scene; its switches are set anew by the planet, the debuff and the towers
// and enemies that bring weather.
class weather : public engine::Component {
 public:
  static weather* Instance;

  engine::Light* _light = nullptr;
  engine::GameObject* rain = nullptr;
  // The bolt's template.
  std::string lightning;
  // Where bolts may strike; the last point is never drawn.
  std::vector<engine::Vec3> lightningImpactPoints;
  // The lightning loops go on while it is set.
  bool isStorm = false;
  engine::GameObject* wind = nullptr;
  engine::GameObject* sandstorm = nullptr;
  // The weather state.
  bool isWind = false;
  bool isSandstorm = false;
  bool isRain = false;
  // The light's base colour temperature (kelvin) and intensity; rain tints and dims it from there.
  float colorTemp = 6500.0f;
  float intensity = 1.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // Rain with lightning; each call that switches it on starts one more lightning loop.
  void storm(bool enable);
  void Rain(bool enable);
  void Wind(bool enable);
  void Sandstorm(bool enable);

  // Lightning loops running now and bolts dropped so far.
  int loops() const { return loops_; }
  int strikes() const { return strikes_; }
  int lastImpactIndex() const { return lastImpactIndex_; }

 private:
  engine::Routine lightningLoop();
  void showParticles(engine::GameObject* particles, bool enable);

  int loops_ = 0;
  int strikes_ = 0;
  int lastImpactIndex_ = -1;
  bool reportedNoPoints_ = false;
};

}  // namespace game
