#pragma once
// How an enemy left in the nest when its day starts over finds the colony: one breadth-first
// search from the enemy over the walkable map to the nearest ant it can reach, the queen only
// when no other ant is in reach.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "terrain/soil_manager.h"

namespace ants {
class AntManager;
}

namespace nest {

/// Where the colony's ants stand, cell by cell: the id of one ant other than the queen on each
/// cell (0: none), and the queen's cell. Made once a frame from the roster, however many enemies
/// look, so that a hunt costs one search per enemy and never one per ant.
struct AntCells {
  std::array<std::array<std::int32_t, terrain::kSoilHeight>, terrain::kSoilWidth> ant{};
  std::optional<std::pair<int, int>> queen;
  std::int32_t queenId = 0;
  /// Whether any ant at all stands on the grid.
  bool any = false;
};

/// The ants' cells as the roster stands now.
AntCells CollectAntCells(const ants::AntManager& roster);

/// The nearest ant an enemy at (x, y) can reach, and the way there.
struct Prey {
  std::int32_t antId = 0;
  bool queen = false;
  /// The cells from the enemy's own cell (first) to the ant's (last); one cell when the ant
  /// stands on the enemy's cell.
  std::vector<std::pair<int, int>> path;
};

/// A search from (x, y) over the walkable cells, side neighbours in the order up, left, right,
/// down: the first cell holding an ant other than the queen (by a way round the queen's cell
/// where there is one, else by a way through it; an ant on her very cell counts as beyond her),
/// else the queen's cell if it was reached, else none. An ant's cell is entered even when it is not
/// walkable itself (an ant may stand in a cell being dug), but the search goes on only from
/// walkable cells.
std::optional<Prey> FindPrey(const terrain::WalkableMap& map, const AntCells& cells, int x, int y);

}  // namespace nest
