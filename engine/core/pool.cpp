#include "engine/core/pool.h"

#include <new>

namespace engine::pool {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = kLargestBlock / kGrain;

// Under AddressSanitizer every block goes to the heap and back, so a use after free is still
// caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

struct FreeBlock {
  FreeBlock* next;
};

// Each thread keeps its own lists, so a block freed on another thread (the last handle on an
// object dropped by a worker) goes to that thread's lists and nothing is shared.
thread_local FreeBlock* g_free[kClasses] = {};

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (!kRecycle || size > kLargestBlock) return ::operator new(size);
  const std::size_t k = classOf(size);
  if (FreeBlock* b = g_free[k]) {
    g_free[k] = b->next;
    return b;
  }
  return ::operator new((k + 1) * kGrain);
}

void release(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0) size = 1;
  if (!kRecycle || size > kLargestBlock) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  const std::size_t k = classOf(size);
  b->next = g_free[k];
  g_free[k] = b;
}

}  // namespace engine::pool
