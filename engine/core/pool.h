// Recycled small blocks for what comes and goes every frame (objects, components, routine frames
// and entries, tweens): a freed block waits in a list of its size for the next one, so a steady
// frame takes nothing from the heap.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::pool {

// Blocks up to this size are recycled; larger ones go to the heap and back.
inline constexpr std::size_t kLargestBlock = 4096;

void* allocate(std::size_t size);
// `size` is the one the block was allocated with.
void release(void* block, std::size_t size) noexcept;

// For containers of what comes and goes (an object's components, a transform's children).
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(pool::allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { pool::release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

// Gives a class's objects their blocks from the pool (derived classes inherit it).
#define ENGINE_POOLED_ALLOCATION                                                                   \
  static void* operator new(std::size_t size) { return ::engine::pool::allocate(size); }          \
  static void operator delete(void* block, std::size_t size) noexcept { ::engine::pool::release(block, size); }

}  // namespace engine::pool

namespace engine {
template <class T>
using PooledVector = std::vector<T, pool::Allocator<T>>;
}  // namespace engine
