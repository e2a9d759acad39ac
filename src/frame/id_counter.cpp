/*
 * Finds the first gap in a list of ids by sorting a copy and walking up from the lowest allowed
 * one.
 */
#include "frame/id_counter.h"

#include <algorithm>
#include <limits>

namespace frame {

std::int32_t LowestFreeId(std::vector<std::int32_t> held, std::int32_t lowest) {
  std::sort(held.begin(), held.end());
  std::int32_t next = lowest;
  for (const std::int32_t id : held) {
    if (id < next) continue;  // below the range, or a repeat
    if (id > next) return next;
    // Stops before the increment would overflow.
    if (next == std::numeric_limits<std::int32_t>::max()) break;
    ++next;
  }
  return next;
}

}  // namespace frame
