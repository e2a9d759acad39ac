#include "terrain/working_manager.h"

#include <algorithm>

namespace terrain {

SoilItem* WorkingManager::TakeFirst(std::vector<engine::Ref<SoilItem>>& queue,
                                    SoilItem::SoilState state) {
  // An entry whose cell has left the queue's state since it was queued (withdrawn, or done by
  // another ant through a duplicate entry) is dropped here, so that no cell is worked twice.
  std::size_t taken = 0;
  SoilItem* found = nullptr;
  while (taken < queue.size() && !found) {
    SoilItem* cell = queue[taken].Get();
    ++taken;
    if (cell && cell->state == state) found = cell;
  }
  queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(taken));
  return found;
}

void WorkingManager::RemoveAll(const SoilItem& soil) {
  auto same = [&soil](const engine::Ref<SoilItem>& entry) { return entry.Get() == &soil; };
  std::erase_if(DigWorkings, same);
  std::erase_if(FillWorkings, same);
}

void WorkingManager::Clear() {
  DigWorkings.clear();
  FillWorkings.clear();
}

}  // namespace terrain
