/*
 * Keeps a grid entry's count and its label in step, and on a touch fills the library's detail view
 * before showing it.
 */
#include "ants/library_item.h"

#include <string>

#include "ants/library_manager.h"

namespace ants {

void LibraryItem::SetCount(std::int32_t value) {
  _count = value;
  if (engine::Label* label = countText.Get()) label->text = std::to_string(value);
}

void LibraryItem::LibraryItemClick() {
  LibraryManager& library = LibraryManager::Require();
  library.ChangeLibraryItem(static_cast<AntTypeS>(antType));
  library.ShowLibraryDetail();
}

}  // namespace ants
