#include <gtest/gtest.h>

#include <random>

#include "soil_fixture.h"

namespace {

using terrain_test::ExpectedWalkable;
using terrain_test::SoilNest;
using terrain_test::State;

class WalkableMapTest : public ::testing::Test {
 protected:
  /// Digs every cell of a rectangle, one after another.
  void Dig(int x0, int y0, int x1, int y1) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) nest.Cell(x, y).SetState(State::diged);
  }
  void ExpectInvariant() {
    for (int x = 0; x < 61; ++x)
      for (int y = 0; y < 70; ++y)
        ASSERT_EQ(nest.Walkable(x, y), ExpectedWalkable(nest.grid(), x, y)) << x << "," << y;
  }
  SoilNest nest;
};

TEST_F(WalkableMapTest, ANewGridIsWalkableOnRow24Only) {
  for (int x = 0; x < 61; ++x)
    for (int y = 0; y < 70; ++y) EXPECT_EQ(nest.Walkable(x, y), y == 24) << x << "," << y;
}

TEST_F(WalkableMapTest, ASingleOpenCellDeepInTheSoilIsWalkableDugOrMarkedForFilling) {
  nest.Cell(30, 50).SetState(State::diged);
  EXPECT_TRUE(nest.Walkable(30, 50));
  nest.Cell(30, 50).SetState(State::fill);
  EXPECT_TRUE(nest.Walkable(30, 50));
  nest.Cell(30, 50).SetState(State::dig);
  EXPECT_FALSE(nest.Walkable(30, 50));
  ExpectInvariant();
}

TEST_F(WalkableMapTest, ARoomOfThreeByThreeIsWalkableAroundItsBorderButNotInTheMiddle) {
  Dig(20, 40, 22, 42);
  for (int x = 20; x <= 22; ++x)
    for (int y = 40; y <= 42; ++y)
      EXPECT_EQ(nest.Walkable(x, y), !(x == 21 && y == 41)) << x << "," << y;
  ExpectInvariant();
}

TEST_F(WalkableMapTest, FootingAtACornerIsEnough) {
  // Every neighbour of (30, 40) is dug but the lower right one.
  Dig(29, 39, 31, 41);
  nest.Cell(31, 41).SetState(State::filled);
  EXPECT_TRUE(nest.Walkable(30, 40));
  nest.Cell(31, 41).SetState(State::diged);
  EXPECT_FALSE(nest.Walkable(30, 40));
  ExpectInvariant();
}

TEST_F(WalkableMapTest, MarkingForDiggingChangesNothingButDiggingOutDoes) {
  // A room over columns 38 to 41: the footing of (41, 40) is column 42 alone.
  Dig(38, 38, 41, 42);
  ASSERT_TRUE(nest.Walkable(41, 40));  // footing: column 42
  const terrain::WalkableMap before = nest.grid().map;
  nest.Cell(42, 40).SetState(State::dig);
  EXPECT_EQ(nest.grid().map, before);
  EXPECT_FALSE(nest.Walkable(42, 40));

  // Digging out the column beside (41, 40) takes its last footing away...
  Dig(42, 39, 42, 41);
  EXPECT_FALSE(nest.Walkable(41, 40));
  // ...while the cells just dug stand on the soil further right.
  EXPECT_TRUE(nest.Walkable(42, 40));
  ExpectInvariant();
}

TEST_F(WalkableMapTest, FillingMakesTheCellUnwalkableAndGivesFootingAround) {
  nest.Cell(30, 20).SetState(State::fill);
  EXPECT_FALSE(nest.Walkable(29, 19));  // marked for filling: still open, no footing yet
  nest.Cell(30, 20).SetState(State::filled);
  EXPECT_FALSE(nest.Walkable(30, 20));
  for (int x = 29; x <= 31; ++x)
    for (int y = 19; y <= 21; ++y)
      EXPECT_EQ(nest.Walkable(x, y), x != 30 || y != 20) << x << "," << y;
  EXPECT_FALSE(nest.Walkable(30, 18));
  ExpectInvariant();
}

TEST_F(WalkableMapTest, CellsOnTheGridEdgesCountOnlyNeighboursInsideTheGrid) {
  EXPECT_TRUE(nest.Walkable(0, 24));
  EXPECT_TRUE(nest.Walkable(60, 24));
  EXPECT_FALSE(nest.Walkable(0, 0));
  // Columns 0 and 1 dug out over rows 39 to 41: (0, 40) has only open neighbours in the grid.
  Dig(0, 39, 1, 41);
  EXPECT_FALSE(nest.Walkable(0, 40));
  EXPECT_TRUE(nest.Walkable(0, 39));
  Dig(59, 60, 60, 69);
  EXPECT_FALSE(nest.Walkable(60, 69));
  EXPECT_TRUE(nest.Walkable(59, 60));
  ExpectInvariant();
}

TEST_F(WalkableMapTest, EveryChangeKeepsTheMapTrueToTheCells) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> column(0, 60), row(0, 69), state(0, 3);
  for (int round = 0; round < 40; ++round) {
    for (int change = 0; change < 60; ++change)
      nest.Cell(column(random), row(random)).SetState(static_cast<State>(state(random)));
    ExpectInvariant();
  }
}

}  // namespace
