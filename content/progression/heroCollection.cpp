/*
 * Keeps one shared price table whose bulk offers cost less per key.
 */
#include "content/progression/heroCollection.h"

namespace content::progression {

const game::keyPrices& keyPrices() {
  static const game::keyPrices prices{{50, 40, 40}, {225, 180, 180}, {400, 320, 320}};
  return prices;
}

}  // namespace content::progression
