// Where new ants are born: on (30, 24) while an ant can stand there, otherwise on the nearest
// walkable cell joined to the queen; with no such cell, hatching, combining and granting are
// refused and nothing changes.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "ants/childbirth_btn.h"
#include "ants/choice_manager.h"
#include "ants/library_manager.h"
#include "frame/nest_fixture.h"
#include "terrain/path_finder.h"

namespace {

using ants::AntItem;
using ants::AntTypeS;
using Spot = std::pair<int, int>;
using frame_test::NestGame;
using frame_test::State;

class BirthNest : public NestGame {
 public:
  terrain::SoilManager& grid() { return terrain::SoilManager::Require(); }
  /// The hatching buttons' component, on its panel (shown or not).
  ants::ChildbirthBtn& Hatchery() {
    return *runtime.FindObjectsOfType<ants::ChildbirthBtn>(true).at(0);
  }
  /// Picks an ant as the player does: the selection mode, then a tap on the ant.
  void Pick(AntItem& ant) {
    user().ChangeStatus(frame::ControlStatus::focus);
    ant.gameObject().GetComponent<engine::TouchItem>()->Tap();
  }
  AntItem& queen() { return *roster().GetAntByID(1); }
  void Dig(int x, int y) { Cell(x, y).SetState(State::diged); }
  void Fill(int x, int y) { Cell(x, y).SetState(State::filled); }
  void PutQueen(int x, int y) {
    queen().StopAction();
    queen().SetMovePassivle(false);
    queen().X = x;
    queen().Y = y;
    queen().gameObject().SetLocalPosition(terrain::CellPosition(x, y));
  }
  bool Walkable(Spot c) {
    return grid().map[static_cast<std::size_t>(c.first)][static_cast<std::size_t>(c.second)];
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& ant : roster().ants)
      if (ant) ids.push_back(ant->id);
    return ids;
  }
  /// Whether an ant on `from` finds a way to the queen's cell.
  bool JoinsQueen(Spot from) {
    if (from == Spot{queen().X, queen().Y}) return true;
    return !Astar::PathFinder(grid(), grid().getSoil(from.first, from.second),
                              grid().getSoil(queen().X, queen().Y), false)
                .FindPath()
                .empty();
  }
};

TEST(BirthCell, NewAntsAreBornWhereTheyCanStandAndReachTheQueen) {
  struct Case {
    const char* name;
    std::function<void(BirthNest&)> shape;
    Spot expected;
  };
  const Case cases[] = {
      {"a new nest: on the surface at (30, 24)", [](BirthNest&) {}, Spot{30, 24}},
      {"the two rows under the birth cell dug: the nearest floor joined to the queen",
       [](BirthNest& g) {
         g.PutQueen(20, 24);
         for (int x = 28; x <= 32; ++x) {
           g.Dig(x, 25);
           g.Dig(x, 26);
         }
       },
       Spot{28, 24}},
      {"the queen walled into a chamber of her own: born in her chamber, not on the surface",
       [](BirthNest& g) {
         // The surface beside the birth cell can be stood on, but no walk joins it to her.
         g.Dig(10, 50);
         g.Dig(11, 50);
         g.PutQueen(10, 50);
         for (int x = 29; x <= 31; ++x) g.Dig(x, 25);
       },
       Spot{11, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BirthNest game;
    c.shape(game);
    game.Frames(1);
    const auto birth = game.roster().BirthCell();
    ASSERT_TRUE(birth.has_value());
    EXPECT_EQ(*birth, c.expected);
    EXPECT_TRUE(game.Walkable(*birth));
    EXPECT_TRUE(game.JoinsQueen(*birth));

    game.user().SetFoodCount(500);
    game.Hatchery().CreateWorker();
    const AntItem* worker = game.roster().ants.back().Get();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->kind(), AntTypeS::Worker);
    EXPECT_EQ((Spot{worker->X, worker->Y}), *birth);
  }
}

TEST(BirthCell, WithNowhereToBeBornEveryWayToANewAntIsRefusedAndNothingChanges) {
  struct Case {
    const char* name;
    std::function<void(BirthNest&)> act;
  };
  const Case cases[] = {
      {"hatch a worker", [](BirthNest& g) { g.Hatchery().CreateWorker(); }},
      {"hatch a soldier", [](BirthNest& g) { g.Hatchery().CreateSolider(); }},
      {"combine the two selected workers",
       [](BirthNest&) { ants::ChoiceManager::Require().CombinationAnt(); }},
      {"create a veteran worker from the library",
       [](BirthNest& g) {
         g.roster().ChancelChoiceOne();
         g.roster().ChancelChoiceOne();
         ants::ChoiceManager::Require().CombinationForDiscoveryCreate(AntTypeS::WorkerUp);
       }},
      {"grant a soldier from the library",
       [](BirthNest&) {
         ants::LibraryManager::Require().librayChoiceAnt = AntTypeS::Soldier;
         ants::LibraryManager::Require().BuyLibraryAnt();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BirthNest game;
    game.user().SetFoodCount(500);
    // Two workers, picked, then the queen goes up into the open sky, where no cell around her
    // can be stood on, and the birth cell loses its floor.
    game.Pick(*game.roster().AddAnt(AntTypeS::Worker));
    game.Pick(*game.roster().AddAnt(AntTypeS::Worker));
    ASSERT_EQ(game.roster().choiceAnt.size(), 2u);
    game.PutQueen(45, 8);
    for (int x = 29; x <= 31; ++x) game.Dig(x, 25);
    game.Frames(1);
    ASSERT_FALSE(game.roster().BirthCell().has_value());
    const std::vector<int> ids = game.Ids();
    const int food = game.user().foodCount(), stars = game.user().starCount();

    c.act(game);
    game.Frames(30);
    EXPECT_EQ(game.Ids(), ids);
    EXPECT_EQ(game.user().foodCount(), food);
    EXPECT_EQ(game.user().starCount(), stars);
    EXPECT_TRUE(game.WarningShown());
    EXPECT_EQ(game.WarningText(), game.Language()->GetText("BIRTH_NO_ROOM"));
  }
}

}  // namespace
