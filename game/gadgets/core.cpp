/*
 * Polls the wave once a second and, after the tower is placed, draws a random amount of
 * radioactivity from the environment when the wave has advanced, paying money and Research Points
 * as the whole units add up.
 */
#include "game/gadgets/core.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/enviroment.h"
#include "game/environment/laboratory.h"
#include "game/run/playerStats.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

void core::Start() {
  TB = gameObject()->getComponent<TowerBehaviour>();
  invokeRepeating("Core", 0.0, 1.0, [this] { Core(); });
}

void core::Core() {
  const waveGenerator* waves = waveGenerator::Instance;
  if (!TB || !TB->isPlaced || !waves) return;
  // Widened so that adding 1 cannot overflow.
  if (static_cast<std::int64_t>(waves->wave) < static_cast<std::int64_t>(curWave) + 1) return;
  // Jumps to the current wave, so going from 3 to 6 between ticks gives one draw, not three.
  curWave = waves->wave;
  const float amount = engine::Random::range(radPerWave[0], radPerWave[1]);
  // No clamp here: the environment's next step clamps.
  if (enviroment* env = enviroment::Instance) env->radioactivity -= amount;
  // Fractions are cut off: 1.4 counts as 1 and 0.7 as 0.
  curRadCollected = engine::saturatingAdd(curRadCollected, static_cast<std::int64_t>(amount));
  if (amountBeforeBonus <= 0 || curRadCollected < amountBeforeBonus) return;
  curRadCollected = 0;
  playerStats::money = engine::saturatingAdd(playerStats::money, credit);
  if (laboratory* lab = laboratory::Instance) lab->addRP(RP);
}

void core::dumpFields(engine::Json& out) const {
  out["curWave"] = curWave;
  out["curRadCollected"] = curRadCollected;
}

}  // namespace game
