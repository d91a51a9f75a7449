// One price record of the in-run shop: the tower template it puts in hand, its current price and
// the counters of the first-tower discounts and of inflation.
#pragma once

#include <string>

#include "engine/core/record.h"

namespace game {

// Lives for one battle scene: it starts with the scene's values; the run save keeps only
// `placedAmmount` per tower of an inflation run.
struct TurretBlueprint {
  // The tower template put in hand.
  std::string tower;
  int cost = 0;
  // Inflation runs: towers of this record confirmed minus those sold.
  int placedAmmount = 0;
  // The price before a first-tower discount.
  int savedCost = 0;
  // Inflation runs: the step and the base, both fixed at the first count.
  int updatePriceStep = 0;
  int initialCost = 0;

  // Without `restore` halves the price (or frees it) after saving it; each such call halves
  // again. With `restore` the saved price returns.
  void firstTower(bool restore, bool free);
  // Inflation: the base plus one step per tower of this record standing.
  void setPrice();

  template <class V>
  void fields(V& v) {
    v("tower", tower);
    v("cost", cost);
    v("placedAmmount", placedAmmount);
    v("savedCost", savedCost);
    v("updatePriceStep", updatePriceStep);
    v("initialCost", initialCost);
  }
};

}  // namespace game
