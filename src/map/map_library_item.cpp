/*
 * Keeps one ant kind's total and chosen numbers, shows them on its label, and passes a touch to
 * the party manager.
 */
#include "map/map_library_item.h"

#include "map/map_ant_manager.h"

namespace map {

void MapLibraryItem::Show(std::string text) {
  if (engine::Label* label = countText.Get()) label->text = std::move(text);
}

void MapLibraryItem::SetCount(std::int32_t value) {
  _count = value;
  Show("0/" + std::to_string(value));
}

// With 12 set through SetCount, a choice of 5 shows "5/12", so the total must be set first.
void MapLibraryItem::SetChoiceCount(std::int32_t value) {
  _choiceCount = value;
  Show(std::to_string(value) + "/" + std::to_string(_count));
}

void MapLibraryItem::LibraryItemClick() {
  MapAntManager::Require().ChangeLibraryItem(static_cast<AntTypeS>(antType));
}

}  // namespace map
