#pragma once
// The nest without its queen and with the colony's counters, for tests that place every ant by
// hand (ids from 10) and watch where she stands.

#include <gtest/gtest.h>

#include <cstddef>

#include "ant_fixture.h"
#include "frame/user_manager.h"

namespace ants_test {

class QueenlessNest : public ::testing::Test {
 protected:
  QueenlessNest() {
    nest.runtime.CreateObject("colony").AddComponent<frame::UserManager>();
    nest.roster().RemoveAnt(*nest.roster().GetAntByID(1));
  }
  AntItem& Add(AntTypeS type, int x, int y, bool mayMove = true) {
    return *nest.roster().AddAnt(
        type, x, y, nextId++, Assets::GameScript::Items::AntType::FiguresOf(type).maxHp, mayMove);
  }
  terrain::SoilItem& Cell(int x, int y) { return *nest.grid().getSoil(x, y); }
  /// Whether an ant can stand on the cell at (x, y), as the grid's walkable map says.
  bool Walkable(int x, int y) {
    return nest.grid().map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  }

  AntNest nest;
  int nextId = 10;
};

}  // namespace ants_test
