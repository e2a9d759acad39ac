#include "ants/ant_path.h"

#include <cstdlib>

namespace ants {

namespace {

bool Walkable(const terrain::SoilManager& grid, int x, int y) {
  if (x < 0 || x >= terrain::kSoilWidth || y < 0 || y >= terrain::kSoilHeight) return false;
  return grid.map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// The search reaches the end only by taking it off the heap of a node it expands: the start, or
// a walkable node. So an end that is not walkable in the search's map, or that lies next to
// neither the start nor any walkable cell, is never reached; such a search would only explore
// the whole reachable nest and fail, which most of the idle ants' tries do.
bool CanReach(const terrain::SoilManager& grid, const terrain::SoilItem& start,
              const terrain::SoilItem& end, bool isEnding) {
  if (&start == &end) return false;
  if (!isEnding && !Walkable(grid, end.X, end.Y)) return false;
  if (std::abs(start.X - end.X) + std::abs(start.Y - end.Y) == 1) return true;
  return Walkable(grid, end.X - 1, end.Y) || Walkable(grid, end.X, end.Y + 1) ||
         Walkable(grid, end.X + 1, end.Y) || Walkable(grid, end.X, end.Y - 1);
}

AntPathStats stats;

}  // namespace

const AntPathStats& PathStats() {
  return stats;
}

Astar::Path FindAntPath(const terrain::SoilManager& grid, terrain::SoilItem* start,
                        terrain::SoilItem* end, bool isEnding) {
  ++stats.asked;
  if (!start || !end || !CanReach(grid, *start, *end, isEnding)) return {};
  ++stats.searched;
  return Astar::PathFinder(grid, start, end, isEnding).FindPath();
}

}  // namespace ants
