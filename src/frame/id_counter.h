#pragma once
// Handing out the ids of a manager's objects (ants, food, enemies, buildings, enemy colonies).

#include <cstdint>
#include <limits>
#include <vector>

namespace frame {

/// The lowest id from `lowest` up that `held` lacks (the top of the range when every one below
/// is taken).
std::int32_t LowestFreeId(std::vector<std::int32_t> held, std::int32_t lowest);

/// The next id of a manager whose counter starts at `lowest` and counts up. Below the top of the
/// 32-bit range that is the counter itself, which moves on by one; a counter that has reached the
/// top stays there, and from then on the id is the lowest one from `lowest` up that no object
/// holds, so that two live objects never share an id however long a colony lives. `heldIds` is a
/// callable returning the ids in use; it is asked only at the top.
template <class HeldIds>
std::int32_t TakeId(std::int32_t& counter, std::int32_t lowest, const HeldIds& heldIds) {
  if (counter < std::numeric_limits<std::int32_t>::max()) return counter++;
  return LowestFreeId(heldIds(), lowest);
}

/// The ids of the live items of a manager's list (handles whose items have an `id`).
template <class List>
std::vector<std::int32_t> IdsOf(const List& list) {
  std::vector<std::int32_t> ids;
  ids.reserve(list.size());
  for (const auto& entry : list)
    if (const auto* item = entry.Get()) ids.push_back(item->id);
  return ids;
}

}  // namespace frame
