// The first-hour goals: a chain done in order, kept by the player across Continue, the map and
// a retried day, started again by a new colony; the hint over the first goals holds the game.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ants/ant_item.h"
#include "engine/kvstore.h"
#include "engine/scene_type.h"
#include "frame/goal_chain.h"
#include "frame/nest_fixture.h"
#include "frame/save_load_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_item.h"
#include "nest/enemy_manager.h"
#include "nest/goal_manager.h"

namespace {

using frame::GoalId;
using frame_test::NestGame;
using frame_test::State;

// The chain is walked through a bare store, with no nest running, so only the counting rules are
// at work. A goal that needs 5 returns false for four notes while GoalStep shows 1 to 4; the fifth
// note returns true, raises GoalsDone by one and puts the step back to 0.
TEST(GoalChain, GoalsAreDoneInOrderAndOnlyTheCurrentOneCounts) {
  engine::MemoryStore store;
  ASSERT_EQ(frame::CurrentGoal(store), GoalId::markDig) << "a store without goals starts them";
  const std::vector<GoalId> order = {
      GoalId::markDig,     GoalId::hatchWorker, GoalId::hatchSoldier,
      GoalId::pinQueen,    GoalId::surviveWave, GoalId::foodEaten,
      GoalId::combineAnts, GoalId::aphidNest,   GoalId::discoverByCombining,
      GoalId::winRaid,     GoalId::reachDay5,   GoalId::reachDay10};
  // Ties the list above to the real chain: a goal added to the chain or taken out of it stops the
  // test here, before the loop compares goals that no longer line up.
  ASSERT_EQ(order.size(), frame::GoalChain().size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const GoalId goal = order[i];
    EXPECT_EQ(frame::CurrentGoal(store), goal);
    // The next goal, done out of turn, counts nothing.
    if (i + 1 < order.size()) {
      // Tried before any step of the current goal, so the counts checked below also show that the
      // refused note left no step behind.
      EXPECT_FALSE(frame::NoteGoal(store, order[i + 1]));
    }
    const int needed = frame::Goal(goal).needed;
    // Stops one short of the needed count. A goal that needs a single note skips this loop and is
    // finished by the note after it.
    for (int step = 1; step < needed; ++step) {
      EXPECT_FALSE(frame::NoteGoal(store, goal));
      EXPECT_EQ(frame::GoalStep(store), step);
    }
    EXPECT_TRUE(frame::NoteGoal(store, goal));
    EXPECT_EQ(frame::GoalsDone(store), static_cast<int>(i) + 1);
    EXPECT_EQ(frame::GoalStep(store), 0) << "the next goal starts from nothing";
  }
  EXPECT_FALSE(frame::CurrentGoal(store).has_value());
  EXPECT_FALSE(frame::NoteGoal(store, GoalId::reachDay10)) << "a finished chain stays finished";
  // A count no play can store is read as a chain not begun, never past its end.
  store.SetInt(frame::kGoalDoneKey, 40);
  EXPECT_EQ(frame::CurrentGoal(store), GoalId::markDig);
}

// Five soil cells marked to dig in the first rows, as the player taps them.
void MarkFiveCells(NestGame& game) {
  // A failed ASSERT leaves only this helper, not the test that called it. The caller therefore
  // checks the number of goals done before it goes on.
  ASSERT_TRUE(game.Click("StatusBtn.Dig"));
  for (int x = 28; x < 33; ++x) game.Tap(game.Cell(x, 25));
  game.Tap(game.Cell(28, 25));  // a cell marked already counts once
}

// Plays through buttons and taps instead of calling NoteGoal, so it shows that the nest itself
// reports what the player does.
TEST(GoalChain, TheNestNotesTheFirstGoalsAsThePlayerDoesThem) {
  NestGame game;
  ASSERT_TRUE(game.Click("StatusBtn.Dig"));
  // Marks four cells, 28 to 31, and leaves the goal one short. The second tap on 28 would finish
  // it if repeats counted; the step stays at 4 and the cell stays marked.
  for (int x = 28; x < 32; ++x) game.Tap(game.Cell(x, 25));
  game.Tap(game.Cell(28, 25));
  EXPECT_EQ(frame::GoalStep(game.store), 4);
  EXPECT_EQ(game.Cell(28, 25).state, State::dig);
  game.Tap(game.Cell(32, 25));
  game.Frames(1);
  EXPECT_EQ(frame::CurrentGoal(game.store), GoalId::hatchWorker);
  // The line says the goal is done, with its tick, before it names the next one.
  EXPECT_EQ(game.LabelText("goalLineText"), "Done: Tap Dig, then 5 soil cells (5/5)");
  // A reference to the manager's own field, so the second check below sees its state after the
  // wait. It holds only as long as this nest is loaded.
  const auto& tick = game.runtime.FindObjectOfType<nest::GoalManager>()->lineTick;
  EXPECT_TRUE(NestGame::Shown(tick));
  // The extra 0.1 s puts the check clearly past the moment the line changes.
  game.Seconds(nest::kGoalDoneLineTime + 0.1);
  EXPECT_EQ(game.LabelText("goalLineText"), "Tap Hatch, then Worker");
  EXPECT_FALSE(NestGame::Shown(tick));

  // A soldier first does not count for the worker's goal.
  ASSERT_TRUE(game.Click("PanelManager.ShowChildbirth"));
  ASSERT_TRUE(game.Click("ChildbirthBtn.CreateSolider"));
  EXPECT_EQ(frame::CurrentGoal(game.store), GoalId::hatchWorker);
  ASSERT_TRUE(game.Click("ChildbirthBtn.CreateWorker"));
  // With the worker hatched the soldier's goal is the current one, so the same button that counted
  // nothing before now finishes it, and the chain stands at pinQueen.
  ASSERT_TRUE(game.Click("ChildbirthBtn.CreateSolider"));
  EXPECT_EQ(frame::CurrentGoal(game.store), GoalId::pinQueen);
}

// Each case sets up a nest that lacks one condition, runs it to see that the goal waits, then adds
// that condition and expects the goal done a frame later. Pinning the queen takes two conditions,
// being underground and being kept from walking, so it has two cases, each leaving out a different
// one.
TEST(GoalChain, GoalsThatAreStatesOfTheNestAreSeenWhenTheyHold) {
  struct Case {
    const char* what;
    GoalId goal;
    std::function<void(NestGame&)> before;  // the nest just short of the goal
    std::function<void(NestGame&)> make;    // what does it
  };
  // The cases capture this lambda by reference, so it must be declared before them and live as
  // long as they do. It looks the queen up in the game it is given, since every case builds a new
  // one.
  const auto queen = [](NestGame& game) -> ants::AntItem& { return *game.roster().Queen(); };
  const std::vector<Case> cases = {
      {"the queen pinned on the surface is not yet underground", GoalId::pinQueen,
       [&](NestGame& game) { queen(game).SetMovePassivle(false); },
       [&](NestGame& game) { queen(game).Y = 27; }},
      {"the queen underground but free to walk", GoalId::pinQueen,
       [&](NestGame& game) { queen(game).Y = 27; },
       [&](NestGame& game) { queen(game).SetMovePassivle(false); }},
      {"day 4 is not day 5", GoalId::reachDay5, [](NestGame& game) { game.user().SetDayCount(4); },
       [](NestGame& game) { game.user().SetDayCount(5); }},
      {"day 9 is not day 10", GoalId::reachDay10,
       [](NestGame& game) { game.user().SetDayCount(9); },
       [](NestGame& game) { game.user().SetDayCount(10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NestGame game;
    // The enum's value serves as the number of goals done before it: pinQueen is fourth in the
    // chain, so its value 3 means three are done. This works only while the enum keeps the chain's
    // order.
    game.store.SetInt(frame::kGoalDoneKey, static_cast<int>(c.goal));
    c.before(game);
    // Gives the nest time to note the goal too early, which the next line would catch.
    game.Frames(2);
    EXPECT_EQ(frame::CurrentGoal(game.store), c.goal);
    c.make(game);
    game.Frames(1);
    EXPECT_EQ(frame::GoalsDone(game.store), static_cast<int>(c.goal) + 1);
  }
}

TEST(GoalChain, TheFirstWaveIsSurvivedWhenDayTwoHasSeenItGo) {
  NestGame game;
  game.store.SetInt(frame::kGoalDoneKey, static_cast<int>(GoalId::surviveWave));
  nest::DayManager::Require().StartDayTime();
  // One second is left on the day's clock, so the 1.5 s run below carries the nest into day 2.
  nest::DayManager::Require().SetLastDayTime(1);
  game.Seconds(1.5);
  ASSERT_EQ(game.user().dayCount(), 2);
  auto& enemies = nest::EnemyManager::Require().enemys;
  // Without an enemy in the nest, the check that the goal waits would have nothing to wait for.
  ASSERT_FALSE(enemies.empty());
  game.Frames(2);
  EXPECT_EQ(frame::CurrentGoal(game.store), GoalId::surviveWave) << "the wave is in the nest";
  // Walks a copy, because an enemy whose hit points reach 0 leaves the manager's list, and
  // changing that list during the loop would break the iteration.
  for (const auto& enemy : std::vector(enemies))
    if (enemy) enemy->SetHp(0);
  game.Frames(2);
  EXPECT_EQ(frame::CurrentGoal(game.store), GoalId::foodEaten);
}

// The goals belong to the player, not to the colony's saved generations.
TEST(GoalChain, ProgressSurvivesContinueTheMapAndARetryAndANewColonyStartsAgain) {
  struct Way {
    const char* what;
    std::function<void(NestGame&)> leaveAndReturn;
    int doneAfter;
  };
  const std::vector<Way> ways = {
      {"leaving for the title and Continue",
       [](NestGame& game) {
         // The colony is saved before the title loads, so that Continue has a save to open.
         frame::SaveLoadManager::Require().Save();
         game.runtime.LoadScene(engine::SceneType::START);
         game.Frames(2);
         ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
         game.Frames(2);
       },
       2},
      {"the map and home again",
       [](NestGame& game) {
         ASSERT_TRUE(game.Click("PanelManager.GoMap"));
         game.Frames(2);
         ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAP);
         ASSERT_TRUE(game.Click("MapMenuManager.GoHome"));
         game.Frames(2);
       },
       2},
      {"a day retried after the queen fell (the goals done in it stay done)",
       [](NestGame& game) {
         // The queen falls after both goals were done. Retrying takes the colony back, yet the
         // count is expected to stay at 2.
         game.roster().Queen()->SetHp(0);
         game.Frames(1);
         ASSERT_TRUE(game.Click("PanelManager.RetryDay"));
         game.Frames(2);
       },
       2},
      {"a new colony after the queen fell",
       [](NestGame& game) {
         game.roster().Queen()->SetHp(0);
         game.Frames(1);
         // The one way that expects 0: a new colony starts the chain again, while the other three
         // keep both goals.
         ASSERT_TRUE(game.Click("PanelManager.NewColony"));
         game.Frames(2);
       },
       0},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    NestGame game;
    MarkFiveCells(game);
    ASSERT_TRUE(game.Click("PanelManager.ShowChildbirth"));
    ASSERT_TRUE(game.Click("ChildbirthBtn.CreateWorker"));
    ASSERT_TRUE(game.Click("PanelManager.ShowChildbirth"));  // closes it
    // Five marked cells and one worker make two goals. This also stops the case if the helper
    // above gave up early.
    ASSERT_EQ(frame::GoalsDone(game.store), 2);
    // An ASSERT that fails inside the lambda ends only the lambda, so the checks below still run
    // and report where the game ended up.
    way.leaveAndReturn(game);
    EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
    EXPECT_EQ(frame::GoalsDone(game.store), way.doneAfter);
  }
}

TEST(GoalChain, TheHintHoldsANewcomersGameUntilTheFirstGoalOrUntilItIsClosed) {
  struct Case {
    const char* what;
    bool readCardBefore;
    bool closeHint;
  };
  const Case cases[] = {{"a newcomer who does the first goal", false, false},
                        {"a newcomer who closes the hint", false, true},
                        {"a player the card taught before", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The plain fixture lets the store be written before the nest comes up, which the case of the
    // player who has read the card depends on.
    testing_support::GameFixture game;
    if (c.readCardBefore) game.store.SetInt("HowToPlay", 1);
    game.BootInto(engine::SceneType::MAIN);
    if (!c.readCardBefore) {
      ASSERT_TRUE(game.Click("HowToPlay.Close"));
    }
    game.Frames(1);
    // The card is closed by now, so a clock still held is held by the hint. For the player taught
    // before, neither card nor hint stops the game.
    EXPECT_EQ(game.runtime.clock().held(), !c.readCardBefore);
    EXPECT_EQ(frame::GoalHintOpen(game.store), !c.readCardBefore);
    if (c.readCardBefore) continue;
    const auto* goals = game.runtime.FindObjectOfType<nest::GoalManager>();
    EXPECT_EQ(goals->ringTarget(), "StatusBtn.Dig");
    ASSERT_TRUE(game.Click("StatusBtn.Dig"));
    game.Frames(1);
    // The ring moves on with the player: first the Dig button, then, once Dig is chosen, a cell to
    // tap. Column 30 of row 25 is among the five tapped below.
    EXPECT_EQ(goals->ringTarget(), "cell 30 25") << "the cell under the queen";
    if (c.closeHint) {
      ASSERT_TRUE(game.Click("GoalManager.CloseHint"));
      game.Frames(1);
      EXPECT_FALSE(game.runtime.clock().held());
      // Closing the hint does both things at once: the clock runs again and nothing is ringed.
      EXPECT_EQ(goals->ringTarget(), "");
      continue;
    }
    auto& grid = terrain::SoilManager::Require();
    // Calls Tap on each cell's own touch item, without a hit test on the screen.
    for (int x = 28; x < 33; ++x)
      grid.getSoil(x, 25)->gameObject().GetComponent<engine::TouchItem>()->Tap();
    game.Seconds(nest::kGoalDoneLineTime + 0.1);
    EXPECT_FALSE(game.runtime.clock().held());
    // The next goals are still pointed at, without holding the game.
    EXPECT_EQ(goals->ringTarget(), "PanelManager.ShowChildbirth");
    ASSERT_TRUE(game.Click("PanelManager.ShowChildbirth"));
    game.Frames(1);
    // Opening the panel moves the ring from the button that opens it to the one inside it.
    EXPECT_EQ(goals->ringTarget(), "ChildbirthBtn.CreateWorker");
  }
}

}  // namespace
