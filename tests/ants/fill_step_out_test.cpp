// Filling a cell never buries an ant: whoever stands in it steps out to the nearest walkable cell
// when the fill is done, and a walk whose next cell has been filled in stops short of it.

#include <gtest/gtest.h>

#include <string>

#include "queenless_nest.h"

namespace {

using ants::AntItem;
using ants::AntTypeS;
using terrain::CellPosition;
using terrain::SoilItem;
using State = SoilItem::SoilState;

// The nest without its queen, with a shaft dug down column 40 from row 25 to row 30.
class FillStepOutTest : public ants_test::QueenlessNest {
 protected:
  FillStepOutTest() {
    for (int y = 25; y <= 30; ++y) Cell(40, y).SetState(State::diged);
  }
  // `filler` fills the cell from where it stands, as after taking the fill job.
  void Fill(AntItem& filler, SoilItem& cell) {
    cell.SetState(State::fill);
    nest.working().FillWorkings.clear();
    filler.working = true;
    cell.workAnt = filler.id;
    filler.SetWorkSoil(cell.id);
    filler.wokingActions.push_back(filler.WorkFill(&cell));
    filler.StartAction();
  }
  template <class F>
  bool RunUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      nest.Frames(1);
    }
    return done();
  }
  bool OnWalkableCell(const AntItem& ant) { return Walkable(ant.X, ant.Y); }
};

TEST_F(FillStepOutTest, AnAntInACellBeingFilledStepsOutToTheNearestWalkableCell) {
  struct Case {
    const char* what;
    bool mayMove;
    bool digsANeighbour;  // busy in the cell with a dig of the cell beside it
    bool filledFromInside;
  } cases[] = {{"a pinned ant", false, false, false},
               {"an ant digging the cell beside it", true, true, false},
               {"the filler itself, pinned in the cell", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoilItem& cell = Cell(40, 28);
    AntItem& filler = Add(AntTypeS::WorkerUp, 40, c.filledFromInside ? 28 : 29, false);
    AntItem* bystander = c.filledFromInside ? nullptr : &Add(AntTypeS::Worker, 40, 28, c.mayMove);
    SoilItem& beside = Cell(39, 28);
    if (c.digsANeighbour) {
      Cell(39, 27).SetState(State::diged);  // from where the mark stays within reach
      beside.SetState(State::dig);
      bystander->SearchWork();
      ASSERT_EQ(bystander->workSoil(), beside.id);
    }
    Fill(filler, cell);
    ASSERT_TRUE(RunUntil([&] { return cell.state == State::filled; }, 600));

    AntItem& ant = bystander ? *bystander : filler;
    // Up the shaft is as near as down it; the upper one is taken.
    EXPECT_EQ(ant.X, 40);
    EXPECT_EQ(ant.Y, 27);
    EXPECT_TRUE(OnWalkableCell(ant));
    EXPECT_EQ(ant.movePassivle(), c.filledFromInside ? false : c.mayMove) << "the pin stays";
    if (c.digsANeighbour) {
      EXPECT_EQ(beside.state, State::dig);
      EXPECT_EQ(ant.workSoil(), 0) << "its job went back to the queue";
    }
    nest.Frames(40);  // a step of a worker takes 0.4 s
    if (!c.digsANeighbour) {
      EXPECT_EQ(ant.gameObject().localPosition(), CellPosition(40, 27));
      EXPECT_FALSE(ant.working);
    }
    if (c.digsANeighbour) {
      ASSERT_TRUE(RunUntil([&] { return beside.state == State::diged; }, 900));
    }
    EXPECT_NE(Cell(ant.X, ant.Y).state, State::filled);

    if (bystander) nest.roster().RemoveAnt(*bystander);
    nest.roster().RemoveAnt(filler);
    for (int y = 25; y <= 30; ++y) Cell(40, y).SetState(State::diged);
    beside.SetState(State::filled);
    Cell(39, 27).SetState(State::filled);
    nest.working().DigWorkings.clear();
    nest.Frames(1);
  }
}

TEST_F(FillStepOutTest, AnAntInAClosedPocketIsPutOnTheNearestWalkableCell) {
  // An open pocket deep in the soil, where nothing could walk in: its only open cell is filled.
  SoilItem& pocket = Cell(10, 45);
  pocket.SetState(State::diged);
  AntItem& ant = Add(AntTypeS::Worker, 10, 45);
  AntItem& filler = Add(AntTypeS::WorkerUp, 10, 45, false);
  Fill(filler, pocket);
  ASSERT_TRUE(RunUntil([&] { return pocket.state == State::filled; }, 600));
  // The surface straight above (21 rows up) is nearer than the shaft's bottom (40, 30).
  for (const AntItem* one : {&ant, &filler}) {
    EXPECT_EQ(one->X, 10);
    EXPECT_EQ(one->Y, 24);
    EXPECT_EQ(one->gameObject().localPosition(), CellPosition(10, 24));
  }
}

TEST_F(FillStepOutTest, AWalkStopsShortOfACellFilledInAfterThePathWasFound) {
  AntItem& ant = Add(AntTypeS::Worker, 40, 25);
  ant.WorkMove(40, 30);
  ASSERT_TRUE(ant.working);
  ASSERT_TRUE(RunUntil([&] { return ant.Y == 26; }, 120));
  nest.Frames(5);  // on its way into (40, 27)
  Cell(40, 27).SetState(State::filled);
  ASSERT_TRUE(RunUntil([&] { return !ant.working; }, 10));
  EXPECT_EQ(ant.Y, 26);
  EXPECT_EQ(ant.gameObject().localPosition(), CellPosition(40, 26));
  for (int i = 0; i < 120; ++i) {
    nest.Frames(1);
    ASSERT_NE(Cell(ant.X, ant.Y).state, State::filled);
  }
}

}  // namespace
