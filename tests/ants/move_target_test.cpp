// Where the move command sends the selected ants: a tap in the open air lands on the floor below
// it; a tap that leads nowhere the ants can stand on, or that no selected ant can reach, is
// refused with a message and changes nothing.

#include <gtest/gtest.h>

#include <string>

#include "ants/ant_manager.h"
#include "frame/nest_fixture.h"

namespace {

using ants::AntItem;
using frame_test::NestGame;
using frame_test::State;

TEST(MoveTarget, ATapLandsOnTheWalkableCellAtOrBelowItInItsColumn) {
  NestGame game;
  terrain::SoilManager& grid = terrain::SoilManager::Require();
  game.Cell(10, 40).SetState(State::diged);  // a sealed pocket: walkable, reachable or not
  // Columns 49 to 51 open from row 25 to the bottom: column 50 has footing nowhere.
  for (int x = 49; x <= 51; ++x)
    for (int y = 25; y < 70; ++y) game.Cell(x, y).SetState(State::diged);
  struct Case {
    int x, y;
    int toX, toY;  // -1: no cell
  } cases[] = {{35, 24, 35, 24}, {35, 23, 35, 24}, {35, 0, 35, 24},  {10, 39, -1, -1},
               {10, 40, 10, 40}, {35, 30, -1, -1}, {49, 30, 49, 30}, {50, 10, -1, -1},
               {-1, 24, -1, -1}, {61, 24, -1, -1}, {35, -1, -1, -1}, {35, 70, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const terrain::SoilItem* landing = grid.LandingCell(c.x, c.y);
    if (c.toX < 0) {
      EXPECT_EQ(landing, nullptr);
    } else {
      ASSERT_NE(landing, nullptr);
      EXPECT_EQ(landing->X, c.toX);
      EXPECT_EQ(landing->Y, c.toY);
    }
  }
}

class MoveCommand : public ::testing::Test {
 protected:
  MoveCommand() {
    game.Cell(10, 40).SetState(State::diged);  // walkable, but no way leads in
    EXPECT_TRUE(game.Click("StatusBtn.FocusAnt"));
    queen().ChoiceAnt();
    EXPECT_TRUE(game.Click("StatusBtn.QueneMove"));
  }
  AntItem& queen() { return *game.roster().GetAntByID(1); }
  NestGame game;
};

TEST_F(MoveCommand, ATapInTheOpenAirSendsTheAntsToTheFloorBelowIt) {
  game.Tap(game.Cell(34, 23));
  EXPECT_TRUE(queen().working);
  EXPECT_FALSE(game.WarningShown());
  for (int i = 0; i < 900 && queen().working; ++i) game.Frames(1);
  EXPECT_EQ(queen().X, 34);
  EXPECT_EQ(queen().Y, 24) << "she stands on the soil, not in the air above it";
  EXPECT_EQ(queen().gameObject().localPosition(), terrain::CellPosition(34, 24));
}

TEST_F(MoveCommand, ATapThatLeadsNowhereIsRefusedWithAMessageAndChangesNothing) {
  struct Case {
    const char* what;
    int x, y;
  } cases[] = {{"solid soil", 34, 30}, {"a pocket no way leads to", 10, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    queen().SetMovePassivle(false);  // pinned, as the player left her
    const int x = queen().X, y = queen().Y;
    ASSERT_FALSE(game.WarningShown());
    game.Tap(game.Cell(c.x, c.y));
    EXPECT_FALSE(queen().movePassivle()) << "still pinned";
    EXPECT_FALSE(queen().working);
    game.Frames(10);  // the box opens 0.1 s after the message
    EXPECT_TRUE(game.WarningShown());
    EXPECT_EQ(game.WarningText(), game.Language()->GetText("MOVE_NO_WAY"));
    game.Frames(240);  // and closes by itself
    EXPECT_EQ(queen().X, x);
    EXPECT_EQ(queen().Y, y);
  }
}

}  // namespace
