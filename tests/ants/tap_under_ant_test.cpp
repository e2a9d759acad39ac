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

// In the selection mode an ant takes a fingertip at every zoom and on every screen: its touch
// area is at least 48 canvas units and 44 screen points across; where the areas of a crowd
// overlap, a tap picks the ant nearest to it, whichever came first.
TEST_F(TapUnderAnt, AnAntTakesAFingertipAtEveryZoomAndTheNearestOfACrowdIsPicked) {
  struct Case {
    const char* screen;
    float points;  // screen points per canvas unit
    float zoom;
  };
  const Case cases[] = {{"desktop window, nearest zoom", 0.75f, 1.25f},
                        {"desktop window, normal zoom", 0.75f, 1},
                        {"desktop window, zoomed out", 0.75f, 0.3f},
                        {"small phone, normal zoom", 0.5f, 1},
                        {"small phone, zoomed far out", 0.5f, 0.12f}};
  ASSERT_TRUE(game.Click("StatusBtn.FocusAnt"));
  game.speed().StopTime();
  const auto press = [&](engine::Vec2 at) {
    game.runtime.HandleInput({engine::InputEvent::Kind::Press, at.x, at.y, 0});
    game.runtime.HandleInput({engine::InputEvent::Kind::Release, at.x, at.y, 0});
  };
  const auto clear = [&] {
    for (AntItem* ant : {&queen(), worker})
      if (ant->choiceFlag()) game.roster().ChancelChoiceOne();
    ASSERT_FALSE(queen().choiceFlag() || worker->choiceFlag());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    game.backend.pointsPerCanvasUnit = c.points;
    game.runtime.camera().zoom = c.zoom;
    // The worker stands a little to the right of the queen, a quarter of a cell away.
    const engine::Vec3 cell = terrain::CellPosition(30, 24);
    worker->gameObject().SetLocalPosition({cell.x + 24, cell.y, cell.z});
    game.runtime.camera().center = queen().gameObject().WorldPosition();
    const float least = std::max(48.0f, 44.0f / c.points);
    for (AntItem* ant : {&queen(), worker}) {
      const engine::Rect r = ant->gameObject().GetComponent<engine::TouchItem>()->CanvasRect();
      EXPECT_GE(r.width, least - 0.01f);
      EXPECT_GE(r.height, least - 0.01f);
    }
    // A tap just inside the queen's area, on her far side from the worker, picks her; one just
    // past the middle towards the worker picks the worker, though the queen's area covers it.
    const engine::Rect q = queen().gameObject().GetComponent<engine::TouchItem>()->CanvasRect();
    const engine::Rect w = worker->gameObject().GetComponent<engine::TouchItem>()->CanvasRect();
    press({q.x - least / 2 + 1, q.y + least / 2 - 1});
    EXPECT_TRUE(queen().choiceFlag());
    EXPECT_FALSE(worker->choiceFlag());
    clear();
    const float middle = (q.x + w.x) / 2;
    press({middle - 1, q.y});
    EXPECT_TRUE(queen().choiceFlag()) << "nearer the queen, though the worker came later";
    EXPECT_FALSE(worker->choiceFlag());
    clear();
    press({middle + 1, q.y});
    EXPECT_TRUE(worker->choiceFlag());
    EXPECT_FALSE(queen().choiceFlag());
    clear();
  }
}

}  // namespace
