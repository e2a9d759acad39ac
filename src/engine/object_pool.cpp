#include "engine/object_pool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define FORMICARY_POOL_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define FORMICARY_POOL_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define FORMICARY_POOL_POISON(at, bytes) ((void)(at), (void)(bytes))
#define FORMICARY_POOL_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace engine {

namespace {

// Sizes are rounded up to the allocator's alignment; objects above the largest size class
// are rare (a few managers) and go to the general heap.
constexpr std::size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
// A slab holds at least this many bytes (and at least a few objects).
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeSlot {
  FreeSlot* next;
};

struct SizeClass {
  FreeSlot* free = nullptr;
  char* fresh = nullptr;  // the newest slab's slots not handed out yet
  char* freshEnd = nullptr;
  std::vector<char*> slabs;  // every slab, held for the program's life
};

struct Pools {
  std::mutex mutex;  // objects are made on the game thread, but nothing forbids another
  std::array<SizeClass, kClasses> classes;
};

// Never destroyed: objects held by other statics may be freed during the program's exit.
Pools& ThePools() {
  static Pools* pools = new Pools;
  return *pools;
}

std::size_t ClassOf(std::size_t bytes) {
  return (bytes + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* PoolAllocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) return ::operator new(bytes);
  const std::size_t slot = (ClassOf(bytes) + 1) * kGrain;
  Pools& pools = ThePools();
  std::lock_guard lock(pools.mutex);
  SizeClass& size = pools.classes[ClassOf(bytes)];
  if (FreeSlot* taken = size.free) {
    FORMICARY_POOL_UNPOISON(taken, slot);
    size.free = taken->next;
    return taken;
  }
  if (size.fresh == size.freshEnd) {
    const std::size_t count = kSlabBytes / slot < 8 ? 8 : kSlabBytes / slot;
    // Slabs start on a cache line, so that objects of a line's multiple fill whole lines.
    char* slab = static_cast<char*>(::operator new (count* slot, std::align_val_t{64}));
    size.slabs.push_back(slab);
    FORMICARY_POOL_POISON(slab, count * slot);
    size.fresh = slab;
    size.freshEnd = slab + count * slot;
  }
  char* at = size.fresh;
  size.fresh += slot;
  FORMICARY_POOL_UNPOISON(at, slot);
  return at;
}

void PoolFree(void* at, std::size_t bytes) noexcept {
  if (!at) return;
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) {
    ::operator delete(at);
    return;
  }
  const std::size_t slot = (ClassOf(bytes) + 1) * kGrain;
  Pools& pools = ThePools();
  std::lock_guard lock(pools.mutex);
  SizeClass& size = pools.classes[ClassOf(bytes)];
  auto* freed = static_cast<FreeSlot*>(at);
  freed->next = size.free;
  size.free = freed;
  FORMICARY_POOL_POISON(freed, slot);
}

}  // namespace engine
