#pragma once
// What the player's commands need of the things that stand in the nest: the buildings and the
// food. The nest's managers answer once they have started; until then no cell holds a building
// and no food can be dropped.

namespace terrain {

/// Where the commands find the buildings and drop food.
class CommandTargets {
 public:
  virtual ~CommandTargets() = default;
  /// Whether a building stands on cell (x, y): such a cell is never filled.
  virtual bool BuildingAt(int x, int y) const {
    (void)x, (void)y;
    return false;
  }
  /// Drops a food item on cell (x, y).
  virtual void AddFood(int x, int y) { (void)x, (void)y; }
};

}  // namespace terrain
