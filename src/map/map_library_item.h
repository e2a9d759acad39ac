#pragma once
// One entry of the map's party panel: an ant kind, how many the roster holds, how many go.

#include <cstdint>

#include "engine/components.h"
#include "engine/object.h"

namespace map {

/// A party entry; touching it puts its kind in focus.
class MapLibraryItem : public engine::Cloneable<MapLibraryItem> {
 public:
  /// The kind, as its value.
  std::int32_t antType = 0;
  /// The entry's label: chosen over total.
  engine::Ref<engine::Label> countText;

  /// How many ants of the kind the roster holds.
  std::int32_t count() const { return _count; }
  /// Stores it and shows "0/" and the number.
  void SetCount(std::int32_t value);
  /// How many of them are chosen.
  std::int32_t choiceCount() const { return _choiceCount; }
  /// Stores it and shows the chosen number, "/", and the count.
  void SetChoiceCount(std::int32_t value);

  /// The entry's touch action: puts its kind in focus.
  void LibraryItemClick();

 private:
  void Show(std::string text);
  std::int32_t _count = 0;
  std::int32_t _choiceCount = 0;
};

}  // namespace map
