/*
 * Holds one level for the whole program, medium until set.
 */
#include "engine/render/quality.h"

#include <algorithm>

namespace engine {
namespace {
int gLevel = 1;
}

int Quality::level() { return gLevel; }

void Quality::setLevel(int level) { gLevel = std::clamp(level, kLow, kHigh); }

}  // namespace engine
