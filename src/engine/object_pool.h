#pragma once
// Storage for the engine's objects and components. A crowd of thousands of ants is made of
// small objects that each frame's steps visit in turn (every ant's item, its contact volume,
// its animator); taken from the general heap, each ant's pieces lie between its neighbours'
// and every visit lands on another page. Here each size of object has its own slabs, so the
// pieces one step visits lie side by side, in the order they were made, and a freed slot is
// the next one of its size handed out.

#include <cstddef>

namespace engine {

/// Room for one object of `bytes` bytes (aligned as `operator new` aligns), from the slabs of
/// its size; larger objects come from the general heap.
void* PoolAllocate(std::size_t bytes);
/// Gives back what PoolAllocate gave for the same `bytes`.
void PoolFree(void* at, std::size_t bytes) noexcept;

/// An allocator over the slabs, for the shared records of objects (`std::allocate_shared`).
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* at, std::size_t n) noexcept { PoolFree(at, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine
