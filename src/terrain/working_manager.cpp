#include "terrain/working_manager.h"

#include <algorithm>

namespace terrain {

SoilItem* WorkQueue::TakeFirst(SoilItem::SoilState state) {
  // An entry whose cell has left the queue's state since it was queued (withdrawn, or done by
  // another ant through a duplicate entry) is dropped here, so that no cell is worked twice.
  SoilItem* found = nullptr;
  while (head_ < entries_.size() && !found) {
    SoilItem* cell = entries_[head_].Get();
    entries_[head_] = nullptr;  // let go of the cell's lifetime token at once
    ++head_;
    if (cell && cell->state == state) found = cell;
  }
  // The taken entries' room is given back once they outnumber the waiting ones.
  if (head_ > 64 && head_ * 2 > entries_.size()) Compact();
  return found;
}

void WorkQueue::Compact() {
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(head_));
  head_ = 0;
}

void WorkingManager::RemoveAll(const SoilItem& soil) {
  auto same = [&soil](const engine::Ref<SoilItem>& entry) { return entry.Get() == &soil; };
  DigWorkings.EraseIf(same);
  FillWorkings.EraseIf(same);
}

void WorkingManager::Clear() {
  DigWorkings.clear();
  FillWorkings.clear();
}

}  // namespace terrain
