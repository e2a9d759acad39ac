#pragma once
// The path searches of an ant: the path finder's own answer, without running a search that the
// walkable map already rules out.

#include "terrain/path_finder.h"
#include "terrain/soil_item.h"
#include "terrain/soil_manager.h"

#include <cstdint>

namespace ants {

/// How many paths the ants have asked for, and how many of them needed a search.
struct AntPathStats {
  std::uint64_t asked = 0;
  std::uint64_t searched = 0;
};
/// The counts since the program started (read by the colony benchmark).
const AntPathStats& PathStats();

/// The path PathFinder(start, end, isEnding).FindPath() gives over the grid: the cells after
/// `start` up to `end`, or empty. A search is run only when the end can be reached at all: it
/// must be walkable (or `isEnding`), and next to the start or to a walkable cell.
Astar::Path FindAntPath(const terrain::SoilManager& grid, terrain::SoilItem* start,
                        terrain::SoilItem* end, bool isEnding);

}  // namespace ants
