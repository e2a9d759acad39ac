// A pinned ant given a mark that is not next to it works the mark from where it stands: its walk
// ends before the first step and starts the dig or fill at once. Whatever stops the ant later (the
// player's reset, a move command, an enemy, food) must stop that very work, so that the mark goes
// back to its queue and the cell is paid for once.

#include <gtest/gtest.h>

#include <string>

#include "ants/ant_manager.h"
#include "frame/nest_fixture.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"

namespace {

using ants::AntItem;
using frame_test::NestGame;
using frame_test::State;

enum class Stop { Reset, ResetAndMarkAgain, Move, Enemy, Food };

const char* Name(Stop stop) {
  switch (stop) {
    case Stop::Reset:
      return "reset";
    case Stop::ResetAndMarkAgain:
      return "reset then mark again";
    case Stop::Move:
      return "move command";
    case Stop::Enemy:
      return "enemy contact";
    case Stop::Food:
      return "food contact";
  }
  return "?";
}

constexpr int kSoilAtStart = 5;

// The new colony's queen, pinned at (30, 24), with a mark four columns away.
class PinnedFarWork {
 public:
  explicit PinnedFarWork(bool dig) : dig(dig), cell(game.Cell(34, dig ? 25 : 24)) {
    game.user().SetSoilCount(kSoilAtStart);
    queen().SetMovePassivle(false);
    Mark();
  }

  AntItem& queen() { return *game.roster().GetAntByID(1); }
  void Mark() {
    ASSERT_TRUE(game.Click(dig ? "StatusBtn.Dig" : "StatusBtn.Fill"));
    game.Tap(cell);
    ASSERT_EQ(cell.state, dig ? State::dig : State::fill);
  }
  void Reset() {
    ASSERT_TRUE(game.Click("StatusBtn.Reset"));
    game.Tap(cell);
  }
  int InQueue() {
    return NestGame::Count(dig ? game.working().DigWorkings : game.working().FillWorkings, cell);
  }
  State Marked() const { return dig ? State::dig : State::fill; }
  State Done() const { return dig ? State::diged : State::filled; }
  State Withdrawn() const { return dig ? State::filled : State::diged; }
  // The soil the colony holds once the mark has been carried out exactly once: a dig earns one,
  // a fill was paid when it was marked.
  int SoilWhenDone() const { return dig ? kSoilAtStart + 1 : kSoilAtStart - 1; }

  template <class F>
  bool RunUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game.Frames(1);
    }
    return done();
  }

  NestGame game;
  bool dig;
  terrain::SoilItem& cell;
};

TEST(PinnedAntFarWork, WhateverStopsTheAntStopsTheWorkAndTheCellIsPaidOnce) {
  for (bool dig : {true, false}) {
    for (Stop stop : {Stop::Reset, Stop::ResetAndMarkAgain, Stop::Move, Stop::Enemy, Stop::Food}) {
      SCOPED_TRACE(std::string(dig ? "far dig, " : "far fill, ") + Name(stop));
      PinnedFarWork nest(dig);
      AntItem& queen = nest.queen();
      ASSERT_TRUE(nest.RunUntil([&] { return nest.cell.workProgress() < 100; }, 120));
      ASSERT_EQ(queen.workSoil(), nest.cell.id);
      EXPECT_EQ(queen.X, 30) << "pinned, she works from where she stands";
      EXPECT_TRUE(nest.game.runtime.IsRoutineRunning(queen.wokingAction))
          << "her current action is the work she is doing";

      switch (stop) {
        case Stop::Reset:
        case Stop::ResetAndMarkAgain:
          nest.Reset();
          EXPECT_EQ(nest.cell.state, nest.Withdrawn());
          EXPECT_EQ(nest.InQueue(), 0);
          break;
        case Stop::Move:
          ASSERT_TRUE(nest.game.Click("StatusBtn.FocusAnt"));
          queen.ChoiceAnt();
          ASSERT_TRUE(nest.game.Click("StatusBtn.QueneMove"));
          nest.game.Tap(nest.game.Cell(28, 24));
          EXPECT_TRUE(queen.movePassivle()) << "a move command unpins";
          break;
        case Stop::Enemy: {
          nest::EnemyItem* enemy =
              nest::EnemyManager::Require().AddEnemy(nest::EnemyType::larva, 10, 24, 50, 150);
          ASSERT_NE(enemy, nullptr);
          queen.OnContactBegin(enemy->gameObject());
          ASSERT_NE(queen.attackEnemyId, 0);
          break;
        }
        case Stop::Food: {
          nest::FoodItem* food = nest::FoodManager::Require().AddFood(20, 24);
          ASSERT_NE(food, nullptr);
          ASSERT_TRUE(nest.RunUntil([&] { return !food->working; }, 600));
          queen.OnContactBegin(food->gameObject());
          ASSERT_NE(queen.attackFoodId, 0);
          break;
        }
      }
      EXPECT_EQ(queen.workSoil(), 0);
      if (stop != Stop::Reset && stop != Stop::ResetAndMarkAgain) {
        EXPECT_EQ(nest.cell.state, nest.Marked());
        EXPECT_EQ(nest.InQueue(), 1) << "the mark is back in its queue";
      }
      // Nobody holds the mark now: its progress stands still.
      const float left = nest.cell.workProgress();
      nest.game.Frames(45);
      EXPECT_EQ(nest.cell.workProgress(), left) << "the work was stopped";

      if (stop == Stop::Reset) {
        nest.game.Frames(1200);
        EXPECT_EQ(nest.cell.state, nest.Withdrawn());
        EXPECT_EQ(nest.cell.workProgress(), 100);
        EXPECT_EQ(nest.game.user().soilCount(), kSoilAtStart);
        continue;
      }
      if (stop == Stop::ResetAndMarkAgain) nest.Mark();
      if (stop == Stop::Enemy)
        if (auto* enemy = nest::EnemyManager::Require().GetEnemyByID(50)) enemy->SetHp(1);
      ASSERT_TRUE(nest.RunUntil([&] { return nest.cell.state == nest.Done(); }, 4000));
      // Pinned and idle, she walks no more, so any work still running on the cell would have
      // the game time to itself.
      queen.SetMovePassivle(false);
      nest.game.Frames(900);
      EXPECT_EQ(nest.cell.state, nest.Done());
      EXPECT_EQ(nest.cell.workProgress(), 100) << "nothing works the finished cell";
      EXPECT_EQ(nest.game.user().soilCount(), nest.SoilWhenDone()) << "paid once";
      EXPECT_EQ(nest.InQueue(), 0);
      EXPECT_EQ(queen.workSoil(), 0);
    }
  }
}

}  // namespace
