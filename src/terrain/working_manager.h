#pragma once
// The two queues of marked cells that wait for an ant.

#include <vector>

#include "engine/object.h"
#include "frame/singleton_behaviour.h"
#include "terrain/soil_item.h"

namespace terrain {

/// Holds the cells marked for digging and for filling that no ant has taken yet, oldest first.
class WorkingManager : public frame::SingletonBehaviour<WorkingManager> {
 public:
  /// Cells marked for digging, oldest first (a cell may appear more than once).
  std::vector<engine::Ref<SoilItem>> DigWorkings;
  /// Cells marked for filling, oldest first.
  std::vector<engine::Ref<SoilItem>> FillWorkings;

  /// Takes the oldest dig entry whose cell is still marked `dig`; entries before it whose cell
  /// has changed state (or is gone) are dropped. Null when none is left.
  SoilItem* TakeDig() { return TakeFirst(DigWorkings, SoilItem::SoilState::dig); }
  /// The same for the fill queue and the state `fill`.
  SoilItem* TakeFill() { return TakeFirst(FillWorkings, SoilItem::SoilState::fill); }
  /// Removes every entry of the cell from both queues (a withdrawn mark).
  void RemoveAll(const SoilItem& soil);
  /// Empties both queues.
  void Clear();

 private:
  static SoilItem* TakeFirst(std::vector<engine::Ref<SoilItem>>& queue, SoilItem::SoilState state);
};

}  // namespace terrain
