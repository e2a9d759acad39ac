#pragma once
// The nearest cell an ant can stand on, for things found where no ant can be.

#include <optional>
#include <utility>

#include "terrain/soil_manager.h"

namespace terrain {

/// The walkable cell nearest to (x, y) in steps across the grid (the cell itself when it is
/// walkable; a point outside the grid starts from the nearest cell inside); none when no cell
/// of the grid is walkable.
std::optional<std::pair<int, int>> NearestWalkable(const WalkableMap& map, int x, int y);

/// The walkable cells an ant on (x, y) can walk to, through walkable side neighbours (its own
/// cell counts when it is walkable); empty outside the grid.
WalkableMap WalkableReachedFrom(const WalkableMap& map, int x, int y);

}  // namespace terrain
