// The nest's view: every nest start shows the queen where a finger can reach her, a button
// brings her (or the picked ants) back, the view can follow her, the widest zoom shows the whole
// nest and a tap there zooms in, and the joystick shows as the device and the player want.

#include "nest/nest_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ants/ant_manager.h"
#include "engine/components.h"
#include "engine/scene_type.h"
#include "frame/nest_fixture.h"
#include "frame/save_hooks.h"
#include "terrain/nest_bounds.h"
#include "terrain/soil_manager.h"
#include "ui/setting_popup.h"

namespace {

using Assets::GameScript::Items::AntType::AntTypeS;
using engine::Rect;
using engine::Vec2;
using frame_test::NestGame;

bool Overlap(const Rect& a, const Rect& b) {
  return std::abs(a.x - b.x) * 2 < a.width + b.width &&
         std::abs(a.y - b.y) * 2 < a.height + b.height;
}

ants::AntItem& Queen(NestGame& game) {
  for (const auto& ant : game.roster().ants)
    if (ant && ant->kind() == AntTypeS::Quene) return *ant.Get();
  throw std::runtime_error("no queen");
}

// Where an ant's touch area lies on the canvas now.
Rect TouchArea(NestGame& game, const ants::AntItem& ant) {
  const engine::Camera& camera = game.runtime.camera();
  const Vec2 at = camera.WorldToCanvas(ant.gameObject().WorldPosition());
  const float side = nest::NestView::kAntTouchSize * camera.zoom;
  return {at.x, at.y, side, side};
}

// Empty when the ant's touch area lies on the screen and under no shown control (the joystick,
// the bars, the buttons); otherwise what is in the way.
std::string InTheWay(NestGame& game, const ants::AntItem& ant) {
  const Rect area = TouchArea(game, ant);
  if (std::abs(area.x) * 2 > engine::kCanvasWidth - area.width ||
      std::abs(area.y) * 2 > engine::kCanvasHeight - area.height)
    return "the screen's edge at " + std::to_string(area.x) + ", " + std::to_string(area.y);
  for (engine::TouchItem* item : game.runtime.FindObjectsOfType<engine::TouchItem>())
    if (item->enabled && item->gameObject().layer() == engine::Layer::Canvas &&
        Overlap(item->CanvasRect(), area))
      return item->gameObject().name;
  return "";
}

// Puts the queen on a cell, saves the nest as leaving it does, and continues the colony.
void ContinueWithTheQueenAt(NestGame& game, int x, int y) {
  ants::AntItem& queen = Queen(game);
  queen.X = x;
  queen.Y = y;
  queen.gameObject().SetLocalPosition(terrain::CellPosition(x, y));
  frame::SaveNest(game.runtime);
  game.store.SetInt("StarMode", 1);
  game.runtime.LoadSceneNow(engine::SceneType::MAIN);
  game.Frames(1);
}

TEST(NestView, EveryNestStartShowsTheQueenClearOfEveryControl) {
  {
    SCOPED_TRACE("a new colony, once the how-to-play card is closed");
    NestGame game;
    game.Frames(1);
    EXPECT_EQ(InTheWay(game, Queen(game)), "");
    EXPECT_EQ(game.runtime.camera().zoom, 1);
  }
  {
    // The card holds the game, so the queen is still where the view put her once it closes.
    SCOPED_TRACE("a first colony, with the card open");
    testing_support::GameFixture fresh;
    fresh.BootInto(engine::SceneType::MAIN);
    fresh.Seconds(3);
    ASSERT_TRUE(fresh.Click("HowToPlay.Close"));
    NestGame& game = static_cast<NestGame&>(fresh);
    EXPECT_EQ(InTheWay(game, Queen(game)), "");
  }
  // Continued with the queen anywhere: on the surface, in the corners the view's limits keep
  // out of reach at the normal zoom, and deep down.
  const int cells[][2] = {{30, 24}, {0, 24}, {60, 24}, {0, 69}, {60, 69}, {30, 45}, {5, 0}};
  for (const auto& cell : cells) {
    SCOPED_TRACE("continued with the queen at " + std::to_string(cell[0]) + ", " +
                 std::to_string(cell[1]));
    NestGame game;
    ContinueWithTheQueenAt(game, cell[0], cell[1]);
    EXPECT_EQ(InTheWay(game, Queen(game)), "");
  }
  {
    SCOPED_TRACE("home from the map");
    NestGame game;
    game.runtime.camera().center = {1800, -4000};
    ASSERT_TRUE(game.Click("PanelManager.GoMap"));
    game.Frames(3);
    ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAP);
    ASSERT_TRUE(game.Click("MapMenuManager.GoHome"));
    game.Frames(3);
    ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
    EXPECT_EQ(InTheWay(game, Queen(game)), "");
  }
}

TEST(NestView, FindBringsTheQueenOrThePickedAntsBackIntoView) {
  NestGame game;
  game.Frames(1);
  terrain::SoilManager& grid = terrain::SoilManager::Require();
  grid.SoilMove(50000, -50000);  // dragged far away
  ASSERT_NE(InTheWay(game, Queen(game)), "");
  ASSERT_TRUE(game.Click("NestView.FindQueen"));
  EXPECT_EQ(InTheWay(game, Queen(game)), "");
  EXPECT_EQ(game.runtime.camera().zoom, 1);

  // Picking ants: the two picked ones, however far apart, zoomed out as they need.
  ants::AntItem* first = game.roster().AddAnt(AntTypeS::Worker);
  ants::AntItem* second = game.roster().AddAnt(AntTypeS::Soldier);
  first->gameObject().SetLocalPosition(terrain::CellPosition(8, 30));
  second->gameObject().SetLocalPosition(terrain::CellPosition(45, 50));
  ASSERT_TRUE(game.Click("StatusBtn.FocusAnt"));
  first->ChoiceAnt();
  second->ChoiceAnt();
  game.Frames(1);
  ASSERT_EQ(game.roster().choiceAnt.size(), 2u);
  ASSERT_TRUE(game.Click("NestView.FindQueen"));
  EXPECT_EQ(InTheWay(game, *first), "");
  EXPECT_EQ(InTheWay(game, *second), "");
  EXPECT_LT(game.runtime.camera().zoom, 1);
}

TEST(NestView, TheViewFollowsTheQueenUntilThePlayerDragsIt) {
  NestGame game;
  game.Frames(1);
  ASSERT_TRUE(game.Click("NestView.FollowQueen"));
  nest::NestView& view = nest::NestView::Require();
  EXPECT_TRUE(view.following);
  EXPECT_TRUE(NestGame::Shown(view.followBack));
  ants::AntItem& queen = Queen(game);
  queen.gameObject().SetLocalPosition(terrain::CellPosition(20, 40));
  game.Frames(2);
  const Rect area = TouchArea(game, queen);
  EXPECT_NEAR(area.x, nest::NestView::kQueenSpot.x, 0.01);
  EXPECT_NEAR(area.y, nest::NestView::kQueenSpot.y, 0.01);
  // The player's own drag takes the view back.
  game.runtime.onPan({40, 0});
  game.Frames(2);
  EXPECT_FALSE(view.following);
  EXPECT_FALSE(NestGame::Shown(view.followBack));
  queen.gameObject().SetLocalPosition(terrain::CellPosition(40, 40));
  const Vec2 centre = game.runtime.camera().center;
  game.Frames(2);
  EXPECT_EQ(game.runtime.camera().center, centre);
}

TEST(NestView, TheWidestZoomShowsTheWholeNestAndATapThereZoomsIn) {
  NestGame game;
  game.Frames(1);
  ASSERT_TRUE(game.Click("StatusBtn.Dig"));
  terrain::SoilManager& grid = terrain::SoilManager::Require();
  grid.Zoom(0.001f, {200, -300});
  const engine::Camera& camera = game.runtime.camera();
  ASSERT_EQ(camera.zoom, terrain::kNestCameraMinZoom);
  // Every corner of the grid lies in the band between the interface's rows.
  for (const Vec2 corner : {Vec2{terrain::kGridLeft, terrain::kGridTop},
                            Vec2{terrain::kGridRight, terrain::kGridBottom}}) {
    const Vec2 at = camera.WorldToCanvas(corner);
    EXPECT_LE(std::abs(at.x), engine::kCanvasWidth / 2);
    EXPECT_LE(at.y, terrain::kNestViewTop);
    EXPECT_GE(at.y, terrain::kNestViewBottom);
  }
  // A drag cannot move it off the nest.
  const Vec2 held = camera.center;
  grid.SoilMove(4000, 4000);
  EXPECT_EQ(camera.center, held);
  // A tap on the overview zooms in there and marks nothing.
  terrain::SoilItem& cell = game.Cell(45, 50);
  game.Tap(cell);
  EXPECT_EQ(camera.zoom, 1);
  EXPECT_EQ(cell.state, frame_test::State::filled);
  const Vec2 at = camera.WorldToCanvas(cell.gameObject().WorldPosition());
  EXPECT_NEAR(at.x, 0, 0.01);
  EXPECT_NEAR(at.y, 0, 0.01);
  // At the normal zoom the same tap is the command again.
  game.Tap(cell);
  EXPECT_EQ(cell.state, frame_test::State::dig);
}

TEST(NestView, AtTheNormalZoomTheViewKeepsItsLimits) {
  struct Case {
    Vec2 asked, got;
  };
  const Case cases[] = {{{0, 0}, {0, 0}},
                        {{-9000, 9000}, {-2000, 1050}},
                        {{9000, -9000}, {2000, -4400}},
                        {{1999, -4399}, {1999, -4399}}};
  for (const Case& c : cases) {
    const Vec2 got = terrain::SoilManager::LimitView(c.asked, 1);
    EXPECT_EQ(got, c.got) << c.asked.x << ", " << c.asked.y;
  }
  // Zoomed out, the view stops at the grid's far edges.
  const Vec2 wide = terrain::SoilManager::LimitView({9000, 9000}, 0.3f);
  EXPECT_FLOAT_EQ(wide.x, terrain::kGridRight - 360 / 0.3f);
  EXPECT_FLOAT_EQ(wide.y, terrain::kGridTop - terrain::kNestViewTop / 0.3f);
}

TEST(NestView, WithoutATouchScreenTheJoystickShowsOnlyWhenThePlayerTurnsItOn) {
  testing_support::GameFixture game;
  game.store.SetInt(ui::kHowToPlayKey, 1);
  game.backend.touchScreen = false;
  game.BootInto(engine::SceneType::MAIN);
  game.Frames(1);
  EXPECT_EQ(game.runtime.FindByName("joystick"), nullptr);
  ASSERT_TRUE(game.Click("PanelManager.ShowSettingPanel"));
  EXPECT_EQ(game.LabelText("joystickText"), "OFF");
  ASSERT_TRUE(game.Click("SettingPopup.OnOffJoystick"));
  EXPECT_EQ(game.LabelText("joystickText"), "ON");
  EXPECT_NE(game.runtime.FindByName("joystick"), nullptr);
  EXPECT_EQ(game.store.GetInt(ui::kJoystickKey), std::optional<std::int32_t>(1));
  // The choice holds in the next nest; on a phone the stick shows until turned off.
  game.runtime.LoadSceneNow(engine::SceneType::MAIN);
  game.Frames(1);
  EXPECT_NE(game.runtime.FindByName("joystick"), nullptr);
  testing_support::GameFixture phone;
  phone.store.SetInt(ui::kHowToPlayKey, 1);
  phone.BootInto(engine::SceneType::MAIN);
  EXPECT_NE(phone.runtime.FindByName("joystick"), nullptr);
}

}  // namespace
