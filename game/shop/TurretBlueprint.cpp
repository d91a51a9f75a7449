/*
 * Halves, frees and restores a shop price, and for inflation works it out again from a fixed base
 * and the number of towers standing.
 */
#include "game/shop/TurretBlueprint.h"

#include <climits>

namespace game {
namespace {

int saturatingAdd(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

void TurretBlueprint::firstTower(bool restore, bool free) {
  if (restore) {
    cost = savedCost;
    return;
  }
  savedCost = cost;
  cost = free ? 0 : cost / 2;
}

void TurretBlueprint::setPrice() {
  if (placedAmmount != 0) {
    int base = initialCost;
    if (updatePriceStep == 0) {
      initialCost = cost;
      // Half again in single precision, its integer part: a price's half rounded down.
      const float c = static_cast<float>(cost);
      updatePriceStep = static_cast<int>(c * 1.5f - c);
      base = cost;
    }
    cost = base;
    // With base 100 and step 50, two towers standing give 200; the sum is taken in 64 bits and
    // clamped to the int range.
    if (placedAmmount > 0) cost = saturatingAdd(static_cast<long long>(base) + 1LL * placedAmmount * updatePriceStep);
    return;
  }
  if (initialCost != 0 && initialCost != cost) cost = initialCost;
}

}  // namespace game
