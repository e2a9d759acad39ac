// A press on a cell where an ant stands: in the selection mode it selects the ant; in every other
// command mode it goes to the cell under the ant, as though the ant were not there.

#include <gtest/gtest.h>

#include <string>

#include "ants/ant_manager.h"
#include "frame/nest_fixture.h"
#include "nest/food_manager.h"

namespace {

using ants::AntItem;
using frame_test::NestGame;
using frame_test::State;

// The queen held still on (30, 24), and a worker further along the surface.
class TapUnderAnt : public ::testing::Test {
 protected:
  TapUnderAnt() {
    game.user().SetSoilCount(3);
    queen().StopAction();
    queen().SetMovePassivle(false);
    queen().X = 30;
    queen().Y = 24;
    queen().gameObject().SetLocalPosition(terrain::CellPosition(30, 24));
    worker = game.roster().AddAnt(ants::AntTypeS::Worker, 36, 24, 50, 100, false);
  }
  AntItem& queen() { return *game.roster().GetAntByID(1); }
  // A player's press and release on the queen's cell, through the hit test.
  void PressOnTheQueensCell() {
    const engine::Rect r =
        game.Cell(30, 24).gameObject().GetComponent<engine::TouchItem>()->CanvasRect();
    ASSERT_TRUE(queen().gameObject().GetComponent<engine::TouchItem>()->Contains({r.x, r.y}));
    game.runtime.HandleInput({engine::InputEvent::Kind::Press, r.x, r.y, 0});
    game.runtime.HandleInput({engine::InputEvent::Kind::Release, r.x, r.y, 0});
  }
  NestGame game;
  AntItem* worker = nullptr;
};

TEST_F(TapUnderAnt, OutsideTheSelectionModeThePressGoesToTheCellUnderTheAnt) {
  enum class Mode { Food, Fill, Move, Focus };
  struct Case {
    const char* what;
    Mode mode;
  } cases[] = {{"in the selection mode the queen is selected", Mode::Focus},
               {"the queen's cell is marked for filling", Mode::Fill},
               {"a selected worker is sent to the queen's cell", Mode::Move},
               {"food is dropped on the queen's cell", Mode::Food}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    switch (c.mode) {
      case Mode::Food:
        ASSERT_TRUE(game.Click("StatusBtn.Food"));
        PressOnTheQueensCell();
        ASSERT_EQ(nest::FoodManager::Require().foods.size(), 1u);
        EXPECT_EQ(nest::FoodManager::Require().foods[0]->X, 30);
        EXPECT_FALSE(queen().choiceFlag());
        break;
      case Mode::Fill:
        ASSERT_TRUE(game.Click("StatusBtn.Fill"));
        PressOnTheQueensCell();
        EXPECT_EQ(game.Cell(30, 24).state, State::fill);
        EXPECT_EQ(game.user().soilCount(), 2);
        ASSERT_TRUE(game.Click("StatusBtn.Reset"));
        PressOnTheQueensCell();  // and the mark is withdrawn the same way
        EXPECT_EQ(game.Cell(30, 24).state, State::diged);
        EXPECT_EQ(game.user().soilCount(), 3);
        break;
      case Mode::Move:
        ASSERT_TRUE(game.Click("StatusBtn.FocusAnt"));
        worker->ChoiceAnt();
        ASSERT_TRUE(game.Click("StatusBtn.QueneMove"));
        PressOnTheQueensCell();
        EXPECT_TRUE(worker->working);
        for (int i = 0; i < 600 && worker->working; ++i) game.Frames(1);
        EXPECT_EQ(worker->X, 30);
        break;
      case Mode::Focus:
        ASSERT_TRUE(game.Click("StatusBtn.FocusAnt"));
        PressOnTheQueensCell();
        EXPECT_TRUE(queen().choiceFlag());
        EXPECT_EQ(game.Cell(30, 24).state, State::diged);
        break;
    }
  }
}

}  // namespace
