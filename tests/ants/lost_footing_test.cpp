// An ant whose footing is dug away beside her is not left hanging in the open: at her next look
// for work she steps to the nearest walkable cell (the one rule for the nearest walkable cell),
// while an ant whose cell keeps its footing stays where she is.

#include <gtest/gtest.h>

#include "queenless_nest.h"

namespace {

using ants::AntItem;
using ants::AntTypeS;
using terrain::CellPosition;
using terrain::SoilItem;
using State = SoilItem::SoilState;

class LostFootingTest : public ants_test::QueenlessNest {};

TEST_F(LostFootingTest, AnAntLeftInTheOpenByADigStepsToTheNearestWalkableCell) {
  // The surface cell (30, 24) holds on to the three cells under it. Two are dug beforehand; the
  // third goes last and leaves the cell hanging in the open.
  struct Case {
    const char* what;
    int x;
    bool mayMove;
    bool digsItself;  // she digs the last cell under her as her own job
    int toX, toY;     // where she stands in the end
    bool walks;       // she walks the step (else she is put there at once)
  } cases[] = {
      // Up is open air; left, (29, 24), still has soil at (28, 25).
      {"an idle worker", 30, true, false, 29, 24, true},
      {"a pinned worker keeps her pin", 30, false, false, 29, 24, false},
      {"the worker who dug it", 30, true, true, 29, 24, true},
      // (32, 24) keeps the soil at (33, 25): nothing moves her.
      {"a pinned worker whose cell keeps its footing", 32, false, false, 32, 24, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cell(29, 25).SetState(State::diged);
    Cell(31, 25).SetState(State::diged);
    AntItem& ant = Add(AntTypeS::Worker, c.x, 24, c.mayMove);
    SoilItem& last = Cell(30, 25);
    if (c.digsItself) {
      last.SetState(State::dig);
      ant.SearchWork();
      ASSERT_EQ(ant.workSoil(), last.id) << "she digs the cell under her from where she stands";
      for (int i = 0; i < 600 && last.state != State::diged; ++i) nest.Frames(1);
    } else {
      last.SetState(State::diged);
    }
    ASSERT_EQ(last.state, State::diged);
    if (c.x == 30) {
      ASSERT_FALSE(Walkable(30, 24));
    }

    // Her next look for work: within 0.2 s of real time, or 0.4 s when she was still busy
    // with the dig as the wait began.
    nest.Frames(25);
    EXPECT_EQ(ant.X, c.toX);
    EXPECT_EQ(ant.Y, c.toY);
    EXPECT_TRUE(Walkable(ant.X, ant.Y));
    EXPECT_EQ(ant.movePassivle(), c.mayMove) << "the pin stays as it was";
    if (c.walks) {
      EXPECT_NE(ant.gameObject().localPosition(), CellPosition(c.toX, c.toY)) << "on her way";
    }
    nest.Frames(30);  // a worker's step takes 0.4 s
    EXPECT_EQ(ant.gameObject().localPosition(), CellPosition(c.toX, c.toY));

    nest.roster().RemoveAnt(ant);
    for (int x = 29; x <= 31; ++x) Cell(x, 25).SetState(State::filled);
    nest.working().DigWorkings.clear();
    nest.Frames(1);
  }
}

TEST_F(LostFootingTest, AnAntOverAWideRoomIsPutOnItsFloor) {
  // A room five wide under the surface: the pinned ant over its middle hangs two cells from
  // either side that still holds on to soil.
  for (int x = 28; x <= 32; ++x) Cell(x, 25).SetState(State::diged);
  AntItem& ant = Add(AntTypeS::Worker, 30, 24, false);
  nest.Frames(13);
  // (30, 25), the room's floor straight under her, is one step away: nearer than either side.
  EXPECT_EQ(ant.X, 30);
  EXPECT_EQ(ant.Y, 25);
  EXPECT_TRUE(Walkable(30, 25));
}

}  // namespace
