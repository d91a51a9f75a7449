// Counts the heap allocations of the benchmark program (every operator new, on any thread), so a
// benchmark can report how many a steady frame makes.
#pragma once

#include <cstdint>

namespace benchsupport {

std::uint64_t allocationCount();

}  // namespace benchsupport
