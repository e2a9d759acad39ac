#pragma once
// One entry of the ant library's grid: a kind and how many live ants are of it.

#include <cstdint>

#include "engine/components.h"
#include "engine/object.h"

namespace ants {

/// A grid entry of the library; touching it shows its kind in the detail view.
class LibraryItem : public engine::Cloneable<LibraryItem> {
 public:
  /// The kind, as its value.
  std::int32_t antType = 0;
  /// The label that shows the count.
  engine::Ref<engine::Label> countText;

  /// How many live ants were of the kind when the grid was built.
  std::int32_t count() const { return _count; }
  /// Stores the count and shows it in decimal.
  void SetCount(std::int32_t value);

  /// The entry's touch action: shows its kind in the library's detail view, laid over the grid.
  void LibraryItemClick();

 private:
  std::int32_t _count = 0;
};

}  // namespace ants
