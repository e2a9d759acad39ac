#pragma once
// The path search that ants and enemies walk by: a best-first depth-first search with
// backtracking over the four side neighbours of a cell, on a snapshot of the walkable map.

#include <vector>

#include "engine/object.h"
#include "terrain/search_parameters.h"
#include "terrain/soil_manager.h"

namespace Astar {

/// The cells to walk through after the start cell, ending with the end cell.
using Path = std::vector<engine::Ref<terrain::SoilItem>>;

/// One search: set up for a start and an end cell, run once, thrown away.
class PathFinder {
 public:
  /// Sets up a search over the live grid's walkable map. With `isEnding` the end cell counts as
  /// walkable in this search's copy (a solid cell to dig, a cell without footing).
  PathFinder(terrain::SoilItem* startLocation, terrain::SoilItem* endLocation, bool isEnding);
  /// The same over a given grid.
  PathFinder(const terrain::SoilManager& grid, terrain::SoilItem* startLocation,
             terrain::SoilItem* endLocation, bool isEnding);
  PathFinder(const PathFinder&) = delete;
  PathFinder& operator=(const PathFinder&) = delete;

  /// The path, or an empty list when there is none (also for a start equal to the end, and for a
  /// start or end that is no cell of the grid).
  Path FindPath();
  /// The same into a list whose room is reused: no allocation once it has grown.
  void FindPath(Path& path);

  /// First and second dimension of the map copy (61 and 70).
  int width = terrain::kSoilWidth;
  int height = terrain::kSoilHeight;
  SearchParameters searchParameters;
  /// The search's own copy of the walkable map.
  terrain::WalkableMap map{};

 private:
  PathFinder(const terrain::SoilManager* grid, terrain::SoilItem* startLocation,
             terrain::SoilItem* endLocation, bool isEnding);
  engine::Ref<const terrain::SoilManager> grid_;
};

}  // namespace Astar
