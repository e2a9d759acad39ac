#pragma once
// What a tap on a soil cell does. The nest answers it from the player's command mode; until it
// is attached, and in a scene without the commands, a tap does nothing.

namespace terrain {

class SoilItem;

/// Where the grid hands the player's taps on its cells.
class CellTaps {
 public:
  virtual ~CellTaps() = default;
  /// The player tapped `cell`.
  virtual void TouchSoilItem(SoilItem& cell) { (void)cell; }
};

}  // namespace terrain
