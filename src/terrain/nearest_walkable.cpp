#include "terrain/nearest_walkable.h"

#include <algorithm>
#include <deque>

namespace terrain {

std::optional<std::pair<int, int>> NearestWalkable(const WalkableMap& map, int x, int y) {
  x = std::clamp(x, 0, kSoilWidth - 1);
  y = std::clamp(y, 0, kSoilHeight - 1);
  std::array<std::array<bool, kSoilHeight>, kSoilWidth> seen{};
  std::deque<std::pair<int, int>> queue{{x, y}};
  seen[x][y] = true;
  // Breadth first, neighbours in a fixed order, so the same grid always gives the same cell.
  constexpr int kSteps[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
  while (!queue.empty()) {
    const auto [cx, cy] = queue.front();
    queue.pop_front();
    if (map[cx][cy]) return std::pair{cx, cy};
    for (const auto& step : kSteps) {
      const int nx = cx + step[0], ny = cy + step[1];
      if (nx < 0 || ny < 0 || nx >= kSoilWidth || ny >= kSoilHeight || seen[nx][ny]) continue;
      seen[nx][ny] = true;
      queue.emplace_back(nx, ny);
    }
  }
  return std::nullopt;
}

WalkableMap WalkableReachedFrom(const WalkableMap& map, int x, int y) {
  WalkableMap reached{};
  if (x < 0 || y < 0 || x >= kSoilWidth || y >= kSoilHeight) return reached;
  std::array<std::array<bool, kSoilHeight>, kSoilWidth> seen{};
  std::deque<std::pair<int, int>> queue{{x, y}};
  seen[x][y] = true;
  while (!queue.empty()) {
    const auto [cx, cy] = queue.front();
    queue.pop_front();
    reached[cx][cy] = map[cx][cy];
    // The start is left even when it cannot be stood on (an ant in a cell being dug).
    if (!map[cx][cy] && (cx != x || cy != y)) continue;
    for (const auto& [dx, dy] : {std::pair{0, -1}, {-1, 0}, {1, 0}, {0, 1}}) {
      const int nx = cx + dx, ny = cy + dy;
      if (nx < 0 || ny < 0 || nx >= kSoilWidth || ny >= kSoilHeight || seen[nx][ny]) continue;
      seen[nx][ny] = true;
      if (map[nx][ny]) queue.emplace_back(nx, ny);
    }
  }
  return reached;
}

}  // namespace terrain
