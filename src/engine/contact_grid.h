#pragma once
// The broad phase of the contact step: which trigger boxes overlap this frame.
//
// Boxes are laid in a uniform grid of buckets as large as the largest box, so that each box
// lies in at most four buckets; within a bucket they are grouped by their contact layer and
// mask, and only groups whose layers meet are tested against each other. Ants, which never meet
// ants, are therefore never tested against one another, and a column crowded with them costs
// one test per ant and per thing that can touch it.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// A trigger box in world units, with the layer it is on and the layers it meets.
struct ContactBox {
  float minX, maxX, minY, maxY;
  std::uint32_t layer, mask;
};

class ContactGrid {
 public:
  using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  /// Fills `out` with every pair (i, j), i < j, of boxes that overlap (open intervals on both
  /// axes) and whose layers meet each other's masks, each pair once, in no particular order.
  /// Boxes with a coordinate that is not finite meet nothing.
  void Overlaps(const std::vector<ContactBox>& boxes, Pairs& out);

 private:
  struct Entry {
    std::uint32_t bucket;
    std::uint32_t group;
    std::uint32_t box;
  };
  struct Group {
    std::uint32_t layer, mask;
  };
  std::vector<Group> groups_;
  std::vector<std::uint32_t> groupOf_;
  std::vector<std::uint32_t> order_;
  std::vector<Entry> entries_, sorted_;
  std::vector<std::uint32_t> counts_;
};

}  // namespace engine
