#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "reference_path_finder.h"
#include "soil_fixture.h"
#include "terrain/path_finder.h"

namespace {

using Astar::PathFinder;
using terrain_test::SoilNest;
using terrain_test::State;
using Cells = std::vector<std::pair<int, int>>;

class PathFinderTest : public ::testing::Test {
 protected:
  Cells Find(std::pair<int, int> from, std::pair<int, int> to, bool isEnding) {
    PathFinder finder(&nest.Cell(from.first, from.second), &nest.Cell(to.first, to.second),
                      isEnding);
    Cells cells;
    for (const auto& cell : finder.FindPath()) cells.emplace_back(cell->X, cell->Y);
    return cells;
  }
  void Dig(int x0, int y0, int x1, int y1) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) nest.Cell(x, y).SetState(State::diged);
  }
  static Cells Line(int x0, int y0, int x1, int y1) {
    Cells cells;
    const int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
    for (int x = x0, y = y0;; x += dx, y += dy) {
      cells.emplace_back(x, y);
      if (x == x1 && y == y1) break;
    }
    return cells;
  }
  SoilNest nest;
};

// On the new grid only row 24 is walkable. From (10, 24) the left neighbour (H 5) and the right
// one (H 3) are queued; the right comes off first, and from there each cell has one untested
// walkable side neighbour, the next one to the right, until (14, 24) comes off a heap.
TEST_F(PathFinderTest, AlongTheSurfaceRowThePathIsEveryCellAfterTheStart) {
  for (bool isEnding : {false, true}) {
    EXPECT_EQ(Find({10, 24}, {14, 24}, isEnding), Line(11, 24, 14, 24)) << isEnding;
    EXPECT_EQ(Find({10, 24}, {11, 24}, isEnding), (Cells{{11, 24}})) << isEnding;
    EXPECT_EQ(Find({14, 24}, {10, 24}, isEnding), Line(13, 24, 10, 24)) << isEnding;
  }
}

// With isEnding the copy counts (10, 25) as walkable: from (10, 24) it is queued with F 1,
// before the side cells with F 1 + sqrt 2, and comes off first: the path is that one cell.
// Without it the cell is never queued; the search runs out along row 24 and finds nothing.
TEST_F(PathFinderTest, TheEndMayBeSolidOnlyWhenTheSearchIsForWork) {
  EXPECT_EQ(Find({10, 24}, {10, 25}, true), (Cells{{10, 25}}));
  EXPECT_EQ(Find({10, 24}, {10, 25}, false), Cells{});
  EXPECT_FALSE(nest.Walkable(10, 25));  // the real map is left alone
}

TEST_F(PathFinderTest, StartEqualToEndFindsNothing) {
  EXPECT_EQ(Find({10, 24}, {10, 24}, true), Cells{});
  EXPECT_EQ(Find({10, 24}, {10, 24}, false), Cells{});
}

TEST_F(PathFinderTest, AnEndThatCannotBeReachedOverWalkableCellsFindsNothing) {
  nest.Cell(30, 50).SetState(State::diged);  // a pocket deep in the soil
  ASSERT_TRUE(nest.Walkable(30, 50));
  for (bool isEnding : {false, true}) {
    EXPECT_EQ(Find({10, 24}, {30, 50}, isEnding), Cells{}) << isEnding;
    EXPECT_EQ(Find({10, 24}, {30, 60}, isEnding), Cells{}) << isEnding;
    EXPECT_EQ(Find({30, 50}, {10, 24}, isEnding), Cells{}) << isEnding;
  }
}

// (30, 40) and (31, 41) are dug and walkable but touch at a corner only: the side neighbours
// of either are solid, so the search has nowhere to go.
TEST_F(PathFinderTest, MovesAreSideStepsSoADiagonalGapCannotBeCrossed) {
  nest.Cell(30, 40).SetState(State::diged);
  nest.Cell(31, 41).SetState(State::diged);
  for (bool isEnding : {false, true}) {
    EXPECT_EQ(Find({30, 40}, {31, 41}, isEnding), Cells{}) << isEnding;
    EXPECT_EQ(Find({31, 41}, {30, 40}, isEnding), Cells{}) << isEnding;
  }
}

// Two shafts lead from the surface row down to a tunnel along row 30: one at column 15, one at
// column 40. From (30, 24) to (30, 30) the left and right neighbours tie (F 1 + sqrt 37) and the
// left one, queued first, comes off first; everything below it succeeds, so the search takes the
// long way by column 15 (36 steps) although the way by column 40 takes 26. At (15, 24) the shaft
// (H sqrt 250) beats going on left (H sqrt 292), and along row 30 each cell has one way on.
TEST_F(PathFinderTest, ATieSendsTheSearchLeftEvenWhereTheRightIsShorter) {
  Dig(15, 25, 15, 30);
  Dig(40, 25, 40, 30);
  Dig(16, 30, 39, 30);
  Cells expected = Line(29, 24, 15, 24);
  for (const auto& cell : Line(15, 25, 15, 30)) expected.push_back(cell);
  for (const auto& cell : Line(16, 30, 30, 30)) expected.push_back(cell);
  EXPECT_EQ(Find({30, 24}, {30, 30}, false), expected);
}

// Digging out the three cells under (12, 24) takes its footing away. A search set up before
// still walks row 24; one set up after goes down round the gap: from (11, 24) the only walkable
// way on is (11, 25), then along row 25 and up at (13, 24), the only way on from (13, 25).
TEST_F(PathFinderTest, TheSearchKeepsTheMapAsItWasWhenItWasSetUp) {
  PathFinder finder(&nest.Cell(10, 24), &nest.Cell(14, 24), false);
  Dig(11, 25, 13, 25);
  ASSERT_FALSE(nest.Walkable(12, 24));
  Cells cells;
  for (const auto& cell : finder.FindPath()) cells.emplace_back(cell->X, cell->Y);
  EXPECT_EQ(cells, Line(11, 24, 14, 24));
  EXPECT_EQ(Find({10, 24}, {14, 24}, false),
            (Cells{{11, 24}, {11, 25}, {12, 25}, {13, 25}, {13, 24}, {14, 24}}));
}

TEST_F(PathFinderTest, NoCellForStartOrEndGivesAnEmptyPath) {
  terrain::SoilItem* cell = &nest.Cell(10, 24);
  EXPECT_TRUE(PathFinder(nullptr, cell, true).FindPath().empty());
  EXPECT_TRUE(PathFinder(cell, nullptr, true).FindPath().empty());
  EXPECT_TRUE(PathFinder(nullptr, nullptr, false).FindPath().empty());
}

TEST(PathFinderWithoutGrid, NoGridGivesAnEmptyPath) {
  engine::Log::SetEcho(false);
  EXPECT_TRUE(PathFinder(nullptr, nullptr, true).FindPath().empty());
}

TEST_F(PathFinderTest, AReusedListIsClearedAndRefilled) {
  Astar::Path path;
  PathFinder(&nest.Cell(10, 24), &nest.Cell(14, 24), false).FindPath(path);
  EXPECT_EQ(path.size(), 4u);
  PathFinder(&nest.Cell(10, 24), &nest.Cell(11, 24), false).FindPath(path);
  ASSERT_EQ(path.size(), 1u);
  EXPECT_EQ(path[0].Get(), &nest.Cell(11, 24));
  PathFinder(&nest.Cell(10, 24), &nest.Cell(10, 24), false).FindPath(path);
  EXPECT_TRUE(path.empty());
}

// A tunnel that winds down and up through the whole depth of the soil, shaft after shaft, and
// opens to the surface only at its first shaft: a search along it goes some 1300 cells deep,
// which a recursive search would hold on the call stack.
TEST_F(PathFinderTest, ASearchThroughTheWholeNestNeedsNoDeepCallStack) {
  nest.Cell(1, 25).SetState(State::diged);
  for (int x = 1; x <= 59; x += 2) {
    Dig(x, 26, x, 68);
    if (x < 59) nest.Cell(x + 1, x % 4 == 1 ? 68 : 26).SetState(State::diged);
  }
  const Cells far = Find({0, 24}, {60, 26}, true);
  ASSERT_FALSE(far.empty());
  EXPECT_EQ(far.back(), (std::pair{60, 26}));
  EXPECT_GT(far.size(), 1300u);
  for (std::size_t i = 1; i < far.size(); ++i)
    ASSERT_EQ(
        std::abs(far[i].first - far[i - 1].first) + std::abs(far[i].second - far[i - 1].second), 1);
  EXPECT_EQ(Find({0, 24}, {60, 26}, false), Cells{});  // the end is solid
}

// The shipped search against the plain transcription, on grids dug at random: the same path,
// cell for cell, every time.
TEST(PathFinderAgainstReference, RandomNestsGiveTheSamePathsAsThePlainSearch) {
  SoilNest nest;
  std::mt19937 random(20240501);
  auto pick = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  std::vector<std::pair<int, int>> dug;
  int searches = 0, found = 0;
  for (int grid = 0; grid < 2000; ++grid) {
    if (grid % 200 == 0) {
      // Back to solid soil below the surface.
      for (auto [x, y] : dug) nest.Cell(x, y).SetState(y > 24 ? State::filled : State::diged);
      dug.clear();
    }
    // A worm tunnel from somewhere on the surface or a tunnel already dug.
    auto [x, y] = dug.empty() || pick(0, 2) == 0
                      ? std::pair{pick(0, 60), 24}
                      : dug[static_cast<std::size_t>(pick(0, static_cast<int>(dug.size()) - 1))];
    for (int step = pick(3, 30); step > 0; --step) {
      switch (pick(0, 3)) {
        case 0:
          x = std::max(0, x - 1);
          break;
        case 1:
          x = std::min(60, x + 1);
          break;
        case 2:
          y = std::min(69, y + 1);
          break;
        default:
          y = std::max(25, y - 1);
          break;
      }
      if (y > 24) {
        nest.Cell(x, y).SetState(State::diged);
        dug.emplace_back(x, y);
      }
    }
    // Now and then a mark or a filled cell.
    if (pick(0, 3) == 0 && !dug.empty()) {
      auto [mx, my] = dug[static_cast<std::size_t>(pick(0, static_cast<int>(dug.size()) - 1))];
      nest.Cell(mx, my).SetState(static_cast<State>(pick(1, 3)));
    }
    nest.working().Clear();
    for (int query = 0; query < 2; ++query) {
      auto anyCell = [&] { return &nest.Cell(pick(0, 60), pick(0, 69)); };
      auto openCell = [&]() {
        if (dug.empty() || pick(0, 3) == 0) return &nest.Cell(pick(0, 60), 24);
        auto [cx, cy] = dug[static_cast<std::size_t>(pick(0, static_cast<int>(dug.size()) - 1))];
        return &nest.Cell(cx, cy);
      };
      terrain::SoilItem* start = openCell();
      terrain::SoilItem* end = pick(0, 4) == 0 ? anyCell() : openCell();
      for (bool isEnding : {false, true}) {
        std::vector<terrain::SoilItem*> shipped;
        for (const auto& cell : PathFinder(start, end, isEnding).FindPath())
          shipped.push_back(cell.Get());
        terrain_test::ReferencePathFinder reference(nest.grid(), start, end, isEnding);
        ASSERT_EQ(shipped, reference.FindPath())
            << "grid " << grid << " from " << start->X << "," << start->Y << " to " << end->X << ","
            << end->Y << (isEnding ? " for work" : "");
        ++searches;
        found += shipped.empty() ? 0 : 1;
      }
    }
  }
  // The comparison means something only if it covered both outcomes often.
  EXPECT_GT(found, searches / 5);
  EXPECT_LT(found, searches * 4 / 5);
}

}  // namespace
