// Recycled small blocks for what comes and goes every frame (routine frames and entries, tweens):
// a freed block waits in a list of its size for the next one, so a steady frame takes nothing
// from the heap. Game thread only.
#pragma once

#include <cstddef>

namespace engine::pool {

// Blocks up to this size are recycled; larger ones go to the heap and back.
inline constexpr std::size_t kLargestBlock = 1024;

void* allocate(std::size_t size);
// `size` is the one the block was allocated with.
void release(void* block, std::size_t size) noexcept;

// Gives a class's objects their blocks from the pool (derived classes inherit it).
#define ENGINE_POOLED_ALLOCATION                                                                   \
  static void* operator new(std::size_t size) { return ::engine::pool::allocate(size); }          \
  static void operator delete(void* block, std::size_t size) noexcept { ::engine::pool::release(block, size); }

}  // namespace engine::pool
