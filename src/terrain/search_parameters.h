#pragma once
// What one path search is asked: from where, to where, over which walkable map.

#include "terrain/soil_grid.h"

namespace terrain {
class SoilItem;
}

namespace Astar {

/// Start, end and the search's own copy of the walkable map.
struct SearchParameters {
  terrain::SoilItem* StartLocation = nullptr;
  terrain::SoilItem* EndLocation = nullptr;
  /// The map copy owned by the path finder that made these parameters.
  const terrain::WalkableMap* Map = nullptr;
};

}  // namespace Astar
