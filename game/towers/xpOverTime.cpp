/*
 * Adds XP for one tower kind to the shared savingTowerXp table on a timer: Start() picks the pace
 * from the run's modifiers and xpAdd() pays what xpPerTick() works out.
 */
#include "game/towers/xpOverTime.h"

#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "game/progression/savingTowerXp.h"

namespace game {

void xpOverTime::Start() {
  halvedXp = engine::Prefs::getInt("hardcore") == 0 && engine::Prefs::getInt("inflation") == 0 &&
             engine::Prefs::getInt("doubleSided") == 0;
  if (halvedXp) {
    invokeRepeating("xpAdd", 10.0, 20.0, [this] { xpAdd(); });
  } else {
    invokeRepeating("xpAdd", 5.0, 10.0, [this] { xpAdd(); });
  }
}

int xpOverTime::xpPerTick(int xpPerSecond, bool halvedXp) {
  if (!halvedXp) return xpPerSecond;
  // Halving rounds down, so 5 pays 2; anything below 2 pays 1, even 0.
  return xpPerSecond < 2 ? 1 : xpPerSecond / 2;
}

void xpOverTime::xpAdd() {
  savingTowerXp* xp = savingTowerXp::Instance;
  if (!xp) return;
  auto kind = xp->towersXp.find(source);
  // A kind the table lacks earns nothing and gets no entry.
  if (kind == xp->towersXp.end()) return;
  kind->second = engine::saturatingAdd(kind->second, xpPerTick(xpPerSecond, halvedXp));
}

}  // namespace game
