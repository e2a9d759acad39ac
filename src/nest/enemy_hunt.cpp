#include "nest/enemy_hunt.h"

#include <algorithm>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"

namespace nest {

namespace {

using terrain::kSoilHeight;
using terrain::kSoilWidth;

bool OnGrid(int x, int y) {
  return x >= 0 && y >= 0 && x < kSoilWidth && y < kSoilHeight;
}

std::vector<std::pair<int, int>> Trace(
    const std::array<std::array<std::int16_t, kSoilHeight>, kSoilWidth>& from, int x, int y) {
  std::vector<std::pair<int, int>> path;
  while (x >= 0) {
    path.emplace_back(x, y);
    const std::int16_t back = from[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    if (back < 0) break;
    x = back / kSoilHeight;
    y = back % kSoilHeight;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

AntCells CollectAntCells(const ants::AntManager& roster) {
  AntCells cells;
  for (const auto& entry : roster.ants) {
    const ants::AntItem* ant = entry.Get();
    if (!ant || !OnGrid(ant->X, ant->Y)) continue;
    cells.any = true;
    if (ant->kind() == ants::AntTypeS::Quene) {
      if (!cells.queen) {
        cells.queen = std::pair{ant->X, ant->Y};
        cells.queenId = ant->id;
      }
      continue;
    }
    std::int32_t& slot =
        cells.ant[static_cast<std::size_t>(ant->X)][static_cast<std::size_t>(ant->Y)];
    if (slot == 0) slot = ant->id;
  }
  return cells;
}

namespace {

// One breadth-first search; with `pastQueen` false the queen's cell ends the way through it.
std::optional<Prey> Search(const terrain::WalkableMap& map, const AntCells& cells, int x, int y,
                           bool pastQueen) {
  // Each cell remembers the cell it was reached from (column x 70 + row; -1 for the start,
  // -2 for a cell not reached yet).
  std::array<std::array<std::int16_t, kSoilHeight>, kSoilWidth> from;
  for (auto& column : from) column.fill(-2);
  std::vector<std::pair<int, int>> queue;
  queue.reserve(static_cast<std::size_t>(kSoilWidth * kSoilHeight));
  queue.emplace_back(x, y);
  from[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = -1;
  std::optional<std::pair<int, int>> queenReached;
  constexpr int kSteps[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const auto [cx, cy] = queue[next];
    const auto ux = static_cast<std::size_t>(cx), uy = static_cast<std::size_t>(cy);
    const bool queensCell = cells.queen && *cells.queen == std::pair{cx, cy};
    // An ant sharing the queen's cell is met only with her (she is touched there first), so it
    // counts as being behind her.
    if (const std::int32_t id = cells.ant[ux][uy]; id != 0 && (pastQueen || !queensCell))
      return Prey{id, false, Trace(from, cx, cy)};
    if (queensCell) {
      if (!queenReached) queenReached = std::pair{cx, cy};
      if (!pastQueen && next != 0) continue;
    }
    // The enemy's own cell is left even when it cannot be stood on (it may hang in open air).
    if (next != 0 && !map[ux][uy]) continue;
    for (const auto& step : kSteps) {
      const int nx = cx + step[0], ny = cy + step[1];
      if (!OnGrid(nx, ny)) continue;
      const auto vx = static_cast<std::size_t>(nx), vy = static_cast<std::size_t>(ny);
      if (from[vx][vy] != -2) continue;
      const bool holdsAnt =
          cells.ant[vx][vy] != 0 || (cells.queen && *cells.queen == std::pair{nx, ny});
      if (!map[vx][vy] && !holdsAnt) continue;
      from[vx][vy] = static_cast<std::int16_t>(cx * kSoilHeight + cy);
      queue.emplace_back(nx, ny);
    }
  }
  if (!queenReached) return std::nullopt;
  return Prey{cells.queenId, true, Trace(from, queenReached->first, queenReached->second)};
}

}  // namespace

std::optional<Prey> FindPrey(const terrain::WalkableMap& map, const AntCells& cells, int x, int y) {
  if (!OnGrid(x, y) || !cells.any) return std::nullopt;
  // A hunter goes round the queen to reach another ant; only where she stands in the one way
  // through does it pass her cell (and meet her there).
  std::optional<Prey> prey = Search(map, cells, x, y, false);
  if (prey && prey->queen) {
    if (std::optional<Prey> beyond = Search(map, cells, x, y, true); beyond && !beyond->queen)
      return beyond;
  }
  return prey;
}

}  // namespace nest
