#pragma once
// A nest with nothing but the soil grid, laid out and ready.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "scenes/nest_soil.h"
#include "support/fake_backend.h"
#include "terrain/soil_manager.h"
#include "terrain/working_manager.h"

namespace terrain_test {

using State = terrain::SoilItem::SoilState;

/// Notes the id of every cell the player taps, in order.
class TapNotes : public terrain::CellTaps {
 public:
  void TouchSoilItem(terrain::SoilItem& cell) override { tapped.push_back(cell.id); }
  std::vector<int> tapped;
};

/// Owns a runtime whose scene "nest" holds only the grid's objects, laid out by its start step.
class SoilNest {
 public:
  SoilNest() : runtime(backend, &store, std::make_unique<engine::ManualWallClock>(0)) {
    engine::Log::SetEcho(false);
    runtime.RegisterScene("nest", [](engine::Runtime& rt) { scenes::BuildSoil(rt); });
    runtime.LoadSceneNow("nest");
  }
  terrain::SoilManager& grid() { return *terrain::SoilManager::Instance(); }
  terrain::WorkingManager& working() { return *terrain::WorkingManager::Instance(); }
  terrain::SoilItem& Cell(int x, int y) { return *grid().getSoil(x, y); }
  bool Walkable(int x, int y) {
    return grid().map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  }
  /// Sets every listed cell to a state, one change at a time, as the game does.
  void Set(std::initializer_list<std::pair<int, int>> cells, State state) {
    for (auto [x, y] : cells) Cell(x, y).SetState(state);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
  }

  testing_support::FakeBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
};

/// The walkable map as the invariant defines it, computed from the cell states alone.
inline bool ExpectedWalkable(terrain::SoilManager& grid, int x, int y) {
  const terrain::SoilItem* cell = grid.getSoil(x, y);
  if (!terrain::SoilItem::IsOpen(cell->state)) return false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      const terrain::SoilItem* n = grid.getSoil(x + dx, y + dy);
      if (n && terrain::SoilItem::IsSolid(n->state)) return true;
    }
  return false;
}

}  // namespace terrain_test
