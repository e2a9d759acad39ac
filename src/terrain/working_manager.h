#pragma once
// The two queues of marked cells that wait for an ant.

#include <cstddef>
#include <vector>

#include "engine/object.h"
#include "engine/singleton_behaviour.h"
#include "terrain/soil_item.h"

namespace terrain {

/// A queue of marked cells, oldest first (a cell may appear more than once). Taking from the
/// front moves a head index instead of shifting every later entry, so a colony of thousands of
/// ants taking and handing back jobs costs the same per job as a small one.
class WorkQueue {
 public:
  using Entry = engine::Ref<SoilItem>;
  using const_iterator = std::vector<Entry>::const_iterator;

  bool empty() const { return head_ == entries_.size(); }
  std::size_t size() const { return entries_.size() - head_; }
  const Entry& operator[](std::size_t i) const { return entries_[head_ + i]; }
  const_iterator begin() const { return entries_.begin() + static_cast<std::ptrdiff_t>(head_); }
  const_iterator end() const { return entries_.end(); }
  /// Queues a cell at the end.
  void emplace_back(SoilItem* cell) { entries_.emplace_back(cell); }
  void clear() {
    entries_.clear();
    head_ = 0;
  }
  /// Removes every entry for which `drop(entry)` holds, keeping the others in order.
  template <class Drop>
  void EraseIf(Drop&& drop) {
    Compact();
    std::erase_if(entries_, drop);
  }
  /// Takes the oldest entry whose cell is in `state`; entries before it whose cell has left
  /// that state (or is gone) are dropped. Null when none is left.
  SoilItem* TakeFirst(SoilItem::SoilState state);

 private:
  void Compact();
  std::vector<Entry> entries_;
  std::size_t head_ = 0;  // entries before it have been taken
};

/// Holds the cells marked for digging and for filling that no ant has taken yet, oldest first.
class WorkingManager : public engine::SingletonBehaviour<WorkingManager> {
 public:
  /// Cells marked for digging, oldest first (a cell may appear more than once).
  WorkQueue DigWorkings;
  /// Cells marked for filling, oldest first.
  WorkQueue FillWorkings;

  /// Takes the oldest dig entry whose cell is still marked `dig`; entries before it whose cell
  /// has changed state (or is gone) are dropped. Null when none is left.
  SoilItem* TakeDig() { return DigWorkings.TakeFirst(SoilItem::SoilState::dig); }
  /// The same for the fill queue and the state `fill`.
  SoilItem* TakeFill() { return FillWorkings.TakeFirst(SoilItem::SoilState::fill); }
  /// Removes every entry of the cell from both queues (a withdrawn mark).
  void RemoveAll(const SoilItem& soil);
  /// Empties both queues.
  void Clear();
};

}  // namespace terrain
