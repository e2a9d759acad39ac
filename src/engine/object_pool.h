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

}  // namespace engine
