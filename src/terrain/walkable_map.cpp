// The walkable map's upkeep: an open cell is walkable exactly when one of its eight neighbours
// is solid. The neighbour orders are the game's own; with early stops they decide nothing but
// the amount of work, yet they are kept so the upkeep reads as the game describes it.

#include "terrain/soil_manager.h"

namespace terrain {

namespace {

struct Offset {
  int dx, dy;
};

// Around a cell, starting at the upper left and going down the left side first.
constexpr Offset kNeighbours[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                                  {1, 1},   {1, 0},  {1, -1}, {0, -1}};
// The cell itself, then the same ring.
constexpr Offset kAround[] = {{0, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                              {1, 1}, {1, 0},   {1, -1}, {0, -1}};

}  // namespace

bool SoilManager::IsSolidAt(int x, int y) const {
  const SoilItem* cell = getSoil(x, y);
  return cell && SoilItem::IsSolid(cell->state);
}

void SoilManager::SetMapBySoilState(const SoilItem& soil) {
  if (soil.X < 0 || soil.X >= soilWidth || soil.Y < 0 || soil.Y >= soilHeight) return;
  bool& entry = map[static_cast<std::size_t>(soil.X)][static_cast<std::size_t>(soil.Y)];
  switch (soil.state) {
    case SoilItem::SoilState::diged:
      entry = true;
      break;
    case SoilItem::SoilState::filled:
    case SoilItem::SoilState::dig:
    case SoilItem::SoilState::fill:
      entry = false;
      break;
  }
}

void SoilManager::SetMapAroundHardCheck(const SoilItem& soil) {
  if (soil.X < 0 || soil.X >= soilWidth || soil.Y < 0 || soil.Y >= soilHeight) return;
  bool& entry = map[static_cast<std::size_t>(soil.X)][static_cast<std::size_t>(soil.Y)];
  entry = true;
  for (const Offset& o : kNeighbours)
    if (IsSolidAt(soil.X + o.dx, soil.Y + o.dy)) return;
  entry = false;
}

SoilItem* SoilManager::LandingCell(int x, int y) const {
  for (int row = y; row < soilHeight; ++row) {
    SoilItem* cell = getSoil(x, row);
    if (!cell || SoilItem::IsSolid(cell->state)) return nullptr;
    if (map[static_cast<std::size_t>(x)][static_cast<std::size_t>(row)]) return cell;
  }
  return nullptr;
}

void SoilManager::RecomputeMap() {
  for (int x = 0; x < soilWidth; ++x)
    for (int y = 0; y < soilHeight; ++y)
      if (const SoilItem* cell = getSoil(x, y)) SetMapBySoilState(*cell);
  for (int x = 0; x < soilWidth; ++x)
    for (int y = 0; y < soilHeight; ++y)
      if (const SoilItem* cell = getSoil(x, y); cell && SoilItem::IsOpen(cell->state))
        SetMapAroundHardCheck(*cell);
}

void SoilManager::SetMapAroundCheck(const SoilItem& soil) {
  if (!isInit) return;
  SetMapBySoilState(soil);
  for (const Offset& o : kAround) {
    const SoilItem* cell = getSoil(soil.X + o.dx, soil.Y + o.dy);
    if (cell && SoilItem::IsOpen(cell->state)) SetMapAroundHardCheck(*cell);
  }
}

}  // namespace terrain
