/*
 * Checks the ant roster from the outside: founding the colony, adding, restoring and removing
 * ants, selecting up to two of them, pinning, the action queue of a single ant and the bobbing
 * marker of a selected one. The tests call the roster, tap ants or step the runtime by frames,
 * then compare three things: the ants' own state, the id lists from the nest, and the calls
 * recorded by its events object. Founding already records a call, so a test that compares the
 * record after its own steps clears it first. Ids are handed out in order from a counter, which is
 * why many expectations name ants by plain numbers.
 */
#include "ants/ant_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ant_fixture.h"
#include "ants/choice_icon_animation.h"
#include "art/ant_sprites.h"

namespace {

using ants_test::AntItem;
using ants_test::AntNest;
using ants_test::AntTypeS;
using Strings = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so every test begins with just the queen, id 1,
// and the counter at 2. The first ant added without an id is therefore 2, the next 3, and so on.
class AntRosterTest : public ::testing::Test {
 protected:
  AntNest nest;
  // Looks the queen up by id on each call and dereferences the result unchecked, so it may be used
  // only while ant 1 is in the roster.
  AntItem& Queen() { return *nest.roster().GetAntByID(1); }
};

TEST_F(AntRosterTest, ANewColonyIsOneQueenAtTheCentreWithSevenKindsKnown) {
  auto& roster = nest.roster();
  EXPECT_EQ(nest.Ids(), (std::vector<int>{1}));
  // The counter holds the next id to give out, not the number of ants.
  EXPECT_EQ(roster.antIdCount, 2);
  EXPECT_EQ(roster.discoveryAnts,
            (std::vector<AntTypeS>{AntTypeS::Quene, AntTypeS::Worker, AntTypeS::Soldier,
                                   AntTypeS::WorkerUp, AntTypeS::SoldierUp, AntTypeS::White,
                                   AntTypeS::Ninja}));
  // The library shows the queen; no kind was new, so no discovery panel.
  EXPECT_EQ(nest.events->calls, Strings{"ChangeLibraryItem 0"});

  AntItem& queen = Queen();
  EXPECT_EQ(queen.kind(), AntTypeS::Quene);
  EXPECT_EQ(queen.X, 30);
  EXPECT_EQ(queen.Y, 24);
  EXPECT_EQ(queen.gameObject().localPosition(), (engine::Vec3{0, -480, 0}));
  EXPECT_EQ(queen.gameObject().parent(), roster.antRoot.Get());
  EXPECT_EQ(queen.gameObject().tag, "Ant");
  // 50 is the queen's full value: the bar's background, which shows when hit points differ from
  // the maximum, is hidden below.
  EXPECT_EQ(queen.hp(), 50);
  EXPECT_TRUE(queen.movePassivle());
  EXPECT_FALSE(queen.moveNonPassivleIcon->activeSelf());
  EXPECT_FALSE(queen.hpBackImg->activeSelf());
  EXPECT_FALSE(queen.choiceFlag());
  EXPECT_FALSE(queen.choiceIcon->activeSelf());
  EXPECT_FALSE(queen.working);
  // Both labels are created with empty text, so these prices were written while the colony was
  // being set up.
  EXPECT_EQ(nest.Text("workerPayText"), "Food 50");
  EXPECT_EQ(nest.Text("soldierPayText"), "Food 60");
}

TEST_F(AntRosterTest, EachAntDrawsItsKindAndPlaysItsOwnClips) {
  struct Case {
    AntTypeS kind;
    // Index of the kind's first sprite. Its clips are built from it: for Aphid, 24 gives idle
    // frames 24 and 25 and action frames 24 and 26.
    int v;
  };
  for (const Case& c :
       {Case{AntTypeS::Quene, 0}, Case{AntTypeS::Aphid, 24}, Case{AntTypeS::Angel, 84}}) {
    // The queen is already there from the founding; the other kinds have to be added.
    AntItem& ant = c.kind == AntTypeS::Quene ? Queen() : *nest.roster().AddAnt(c.kind);
    SCOPED_TRACE(c.v);
    auto& body = *ant.backImg;
    auto& animator = *body.GetComponent<engine::SpriteAnimator>();
    EXPECT_EQ(body.GetComponent<engine::SpriteRenderer>()->index, c.v);
    EXPECT_EQ(animator.clips["Idle"].frames, (std::vector<int>{c.v, c.v + 1}));
    EXPECT_EQ(animator.clips["Action"].frames, (std::vector<int>{c.v, c.v + 2}));
    EXPECT_EQ(animator.Playing(), "Idle");
    // The ant keeps its own copy of the animation set under it; the template is untouched.
    const engine::GameObject* copy = ant.gameObject().Find("antAnimation");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<engine::SpriteAnimator>()->clips.at("Idle").frames,
              (std::vector<int>{c.v, c.v + 1}));
    // The template must still hold frames 0 and 1. If an ant wrote its indices into it instead of
    // into a copy, the kinds would overwrite each other's clips.
    EXPECT_EQ(
        ant.originalAntAnimation->GetComponent<engine::SpriteAnimator>()->clips.at("Idle").frames,
        (std::vector<int>{0, 1}));
  }
  // 0.5 s x 3 frames a second is 1.5 clip frames, so the queen is in the middle of her second idle
  // frame, index 1, well away from a change.
  nest.Frames(30);  // half a second at three frames a second: the idle clip has moved on
  EXPECT_EQ(Queen().backImg->GetComponent<engine::SpriteRenderer>()->index, 1);
}

TEST_F(AntRosterTest, ANewKindIsDiscoveredOnceAndAKnownOneShowsNothing) {
  auto& roster = nest.roster();
  nest.events->calls.clear();
  AntItem* fire = roster.AddAnt(AntTypeS::Fire);
  ASSERT_NE(fire, nullptr);
  roster.AddAnt(AntTypeS::Fire);
  roster.AddAnt(AntTypeS::Worker);
  // Three ants are added but one call is recorded: the second Fire is known by then, and Worker is
  // among the seven kinds known from the start. The number is the kind's enum value, not an ant
  // id.
  EXPECT_EQ(nest.events->calls, Strings{"ShowDiscoveryAntPanel 39"});
  EXPECT_EQ(roster.discoveryAnts.size(), 8u);
  EXPECT_EQ(roster.discoveryAnts.back(), AntTypeS::Fire);
  EXPECT_TRUE(roster.haveDiscovery(AntTypeS::Fire));
  EXPECT_EQ(nest.Ids(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(roster.antIdCount, 5);
  EXPECT_EQ(fire->hp(), 200);
  EXPECT_EQ(roster.GetAntCountByType(AntTypeS::Fire), 2);
  EXPECT_EQ(roster.GetAntByType(AntTypeS::Fire).size(), 2u);
  // Ants of one kind come back in roster order, so the one added first is in front.
  EXPECT_EQ(roster.GetAntByType(AntTypeS::Fire).front(), fire);
  EXPECT_TRUE(roster.GetAntByType(AntTypeS::Angel).empty());
  EXPECT_EQ(roster.GetAntByID(3)->kind(), AntTypeS::Fire);
  EXPECT_EQ(roster.GetAntByID(99), nullptr);
}

TEST_F(AntRosterTest, ARestoredAntKeepsItsIdCellHitPointsAndPin) {
  auto& roster = nest.roster();
  nest.events->calls.clear();
  // The arguments after the kind are the cell's x and y, the id, the hit points and whether the
  // ant may move; false restores it pinned.
  AntItem* ant = roster.AddAnt(AntTypeS::Fire, 12, 20, 7, 37.5f, false);
  ASSERT_NE(ant, nullptr);
  EXPECT_EQ(ant->id, 7);
  EXPECT_EQ(roster.antIdCount, 2);  // a stored id takes nothing from the counter
  EXPECT_EQ(ant->X, 12);
  EXPECT_EQ(ant->Y, 20);
  EXPECT_EQ(ant->gameObject().localPosition(), terrain::CellPosition(12, 20));
  EXPECT_EQ(ant->hp(), 37.5f);
  // The bar is 64 wide at full hit points: 64 x 37.5 / 200 = 12.
  EXPECT_EQ(ant->hpImg->size, (engine::Vec2{64 * 37.5f / 200, 21}));
  EXPECT_TRUE(ant->hpBackImg->activeSelf());
  EXPECT_FALSE(ant->movePassivle());
  EXPECT_TRUE(ant->moveNonPassivleIcon->activeSelf());
  // No discovery for a put-back ant, even of a kind the colony has not known.
  EXPECT_FALSE(roster.haveDiscovery(AntTypeS::Fire));
  EXPECT_TRUE(nest.events->calls.empty());
}

// The width is 64 x hp / 100 for a worker and is not capped, so 150 gives 96. The background shows
// for any value other than the maximum, above it as well as below. The last case returns to 100 to
// check that the background is hidden again.
TEST_F(AntRosterTest, TheHitPointBarFollowsHitPointsAndShowsWhenNotFull) {
  AntItem& worker = *nest.roster().AddAnt(AntTypeS::Worker);
  struct Case {
    float hp, width;
    bool back;
  };
  for (const Case& c :
       {Case{100, 64, false}, Case{25, 16, true}, Case{150, 96, true}, Case{100, 64, false}}) {
    worker.SetHp(c.hp);
    EXPECT_EQ(worker.hp(), c.hp);
    EXPECT_EQ(worker.hpImg->size, (engine::Vec2{c.width, 21})) << c.hp;
    EXPECT_EQ(worker.hpBackImg->activeSelf(), c.back) << c.hp;
  }
}

TEST_F(AntRosterTest, TappingAnAntSelectsItOnlyInSelectionModeAndAtMostTwo) {
  auto& roster = nest.roster();
  AntItem& worker = *roster.AddAnt(AntTypeS::Worker);
  AntItem& soldier = *roster.AddAnt(AntTypeS::Soldier);
  nest.events->calls.clear();

  // The selection mode object keeps a reference to this flag, so changing it takes effect on the
  // next tap.
  nest.focus = false;
  nest.Tap(Queen());
  EXPECT_TRUE(nest.Chosen().empty());
  EXPECT_FALSE(Queen().choiceFlag());

  nest.focus = true;
  nest.Tap(worker);
  nest.Tap(worker);  // already selected: nothing
  nest.Tap(soldier);
  nest.Tap(Queen());  // a third: nothing
  EXPECT_EQ(nest.Chosen(), (std::vector<int>{worker.id, soldier.id}));
  EXPECT_TRUE(worker.choiceFlag());
  EXPECT_TRUE(soldier.choiceFlag());
  EXPECT_FALSE(Queen().choiceFlag());
  EXPECT_FALSE(Queen().choiceIcon->activeSelf());
  // The numbers are kinds, Worker 3 and Soldier 6. They are easy to mistake for ids, which are 2
  // and 3 here. The ignored taps leave no call at all.
  EXPECT_EQ(nest.events->calls, (Strings{"ChoiceOne 3", "ChoiceTwo 6"}));

  // The roster itself also refuses a third selection.
  roster.ChoiceAntPut(Queen());
  EXPECT_EQ(nest.Chosen().size(), 2u);
}

TEST_F(AntRosterTest, RemovingTheFirstOfTwoSelectedMovesTheSecondUp) {
  auto& roster = nest.roster();
  AntItem* first = roster.AddAnt(AntTypeS::Worker);
  AntItem* second = roster.AddAnt(AntTypeS::Soldier);
  // The ids are copied while both ants live, because the pointers must not be followed once their
  // ants have been removed and freed.
  const int firstId = first->id, secondId = second->id;
  nest.Tap(*first);
  nest.Tap(*second);
  nest.events->calls.clear();

  roster.RemoveAnt(*first);
  EXPECT_EQ(nest.Chosen(), (std::vector<int>{secondId}));
  EXPECT_TRUE(second->choiceFlag());
  EXPECT_EQ(roster.GetAntByID(firstId), nullptr);
  // One call covers the removal: the panel hears that the first place was cancelled, and the 1
  // says an ant had been in it. The second ant's move up is not announced as a new choice.
  EXPECT_EQ(nest.events->calls, Strings{"OnChancelOne 1"});
  EXPECT_EQ(nest.Text("workerPayText"), "Food 50");

  roster.RemoveAnt(*second);
  EXPECT_TRUE(nest.Chosen().empty());
  EXPECT_EQ(nest.Ids(), (std::vector<int>{1}));
  // The soldier was tapped second, yet its removal is reported for place one, since it had moved
  // up by then.
  EXPECT_EQ(nest.events->calls, (Strings{"OnChancelOne 1", "OnChancelOne 1"}));
  nest.Frames(1);  // destroyed objects are freed; handles to them read null
  EXPECT_EQ(roster.GetAntByID(secondId), nullptr);
}

TEST_F(AntRosterTest, RemovingTheSecondSelectedKeepsTheFirst) {
  auto& roster = nest.roster();
  AntItem& first = *roster.AddAnt(AntTypeS::Worker);
  AntItem& second = *roster.AddAnt(AntTypeS::Worker);
  nest.Tap(first);
  nest.Tap(second);
  nest.events->calls.clear();
  roster.RemoveAnt(second);
  EXPECT_EQ(nest.Chosen(), (std::vector<int>{first.id}));
  EXPECT_TRUE(first.choiceFlag());
  // Here the second place is reported, and the first ant keeps both its place and its flag.
  EXPECT_EQ(nest.events->calls, Strings{"OnChancelTwo 1"});
}

TEST_F(AntRosterTest, CancellingClearsTheFlagsAndTellsThePanelEvenWithNothingSelected) {
  auto& roster = nest.roster();
  AntItem& first = *roster.AddAnt(AntTypeS::Worker);
  AntItem& second = *roster.AddAnt(AntTypeS::Soldier);
  nest.Tap(first);
  nest.Tap(second);
  nest.events->calls.clear();
  // Each cancel is called twice. The first call finds an ant and reports 1, the repeat finds the
  // place empty and still reports, with 0.
  roster.ChancelChoiceTwo();
  roster.ChancelChoiceTwo();
  roster.ChancelChoiceOne();
  roster.ChancelChoiceOne();
  EXPECT_TRUE(nest.Chosen().empty());
  EXPECT_FALSE(first.choiceFlag());
  EXPECT_FALSE(second.choiceFlag());
  EXPECT_FALSE(first.choiceIcon->activeSelf());
  EXPECT_EQ(nest.events->calls,
            (Strings{"OnChancelTwo 1", "OnChancelTwo 0", "OnChancelOne 1", "OnChancelOne 0"}));
  EXPECT_EQ(nest.Ids().size(), 3u);  // cancelling removes no ant
}

TEST_F(AntRosterTest, ChoiceAntRemoveTakesBothSelectedAntsOutOfTheColony) {
  auto& roster = nest.roster();
  AntItem& a = *roster.AddAnt(AntTypeS::Worker);
  roster.AddAnt(AntTypeS::Soldier);
  AntItem& c = *roster.AddAnt(AntTypeS::Worker);
  // Tapped against roster order, ids 4 and then 2, so the removal has to follow the selection.
  // Both must go even though removing the first moves the other up; soldier 3 stays.
  nest.Tap(c);
  nest.Tap(a);
  roster.ChoiceAntRemove();
  EXPECT_EQ(nest.Ids(), (std::vector<int>{1, 3}));
  EXPECT_TRUE(nest.Chosen().empty());
}

TEST_F(AntRosterTest, RemoveWorkerFirstTakesTheOldestWorkerOrNothing) {
  auto& roster = nest.roster();
  // With only the queen present there is nothing to take: both calls return false, and neither the
  // roster nor the id counter changes.
  EXPECT_FALSE(roster.RemoveWorkerFirst());
  EXPECT_FALSE(roster.RemoveSoldierFirst());
  EXPECT_EQ(nest.Ids(), (std::vector<int>{1}));
  EXPECT_EQ(roster.antIdCount, 2);

  roster.AddAnt(AntTypeS::Soldier);  // 2
  roster.AddAnt(AntTypeS::Worker);   // 3
  roster.AddAnt(AntTypeS::Worker);   // 4
  roster.AddAnt(AntTypeS::Soldier);  // 5
  EXPECT_TRUE(roster.RemoveWorkerFirst());
  // Worker 3 was added before worker 4, so it goes first; the older soldier 2 is passed over
  // because of its kind.
  EXPECT_EQ(nest.Ids(), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_TRUE(roster.RemoveSoldierFirst());
  EXPECT_EQ(nest.Ids(), (std::vector<int>{1, 4, 5}));
}

TEST_F(AntRosterTest, PinningAndUnpinningReachOnlyTheSelectedAnts) {
  auto& roster = nest.roster();
  AntItem& worker = *roster.AddAnt(AntTypeS::Worker);
  AntItem& soldier = *roster.AddAnt(AntTypeS::Soldier);
  nest.Tap(worker);
  roster.FixedChoiceAnt();
  EXPECT_FALSE(worker.movePassivle());
  EXPECT_TRUE(worker.moveNonPassivleIcon->activeSelf());
  EXPECT_TRUE(soldier.movePassivle());
  EXPECT_TRUE(Queen().movePassivle());

  roster.FixedCancelChoiceAnt();
  EXPECT_TRUE(worker.movePassivle());
  EXPECT_FALSE(worker.moveNonPassivleIcon->activeSelf());
  roster.FixedChoiceAnt();
  // This unpins too. The worker has to stay selected through it, since the pin and the move
  // command below act on the selection.
  roster.CancelChoiceAntAll();
  EXPECT_TRUE(worker.movePassivle());

  // The move command unpins and stops the selected ants, then sends them off.
  roster.FixedChoiceAnt();
  worker.working = true;
  // A leftover target, set so that the reset to 0 below shows the old job was really dropped.
  worker.attackFoodId = 4;
  // The target must be an open cell that a path reaches; otherwise no walk starts and the worker
  // would not be working afterwards.
  roster.MoveQuen(33, 24);
  EXPECT_TRUE(worker.movePassivle());
  EXPECT_EQ(worker.attackFoodId, 0);
  EXPECT_TRUE(worker.working);
  EXPECT_TRUE(soldier.movePassivle());
}

TEST_F(AntRosterTest, StoppingAnAntPutsItsStillMarkedCellBackInItsQueue) {
  AntItem& worker = *nest.roster().AddAnt(AntTypeS::Worker);
  terrain::SoilItem& marked = *nest.grid().getSoil(30, 25);
  terrain::SoilItem& unmarked = *nest.grid().getSoil(31, 25);
  marked.SetState(terrain::SoilItem::SoilState::dig);
  // Marking the cell queued it. Left there, that entry would be counted together with the one
  // StopAction puts back.
  nest.working().DigWorkings.clear();  // the ant has taken it off the queue

  worker.SetWorkSoil(marked.id);
  worker.attackEnemyId = 3;
  worker.working = true;
  worker.StopAction();
  EXPECT_EQ(worker.workSoil(), 0);
  EXPECT_EQ(worker.attackEnemyId, 0);
  EXPECT_FALSE(worker.working);
  ASSERT_EQ(nest.working().DigWorkings.size(), 1u);
  EXPECT_EQ(nest.working().DigWorkings[0].Get(), &marked);

  // A job on a cell that is no longer marked is simply let go.
  worker.SetWorkSoil(unmarked.id);
  worker.StopAction();
  // The count stays at 1, the entry from the first half, so the unmarked cell was added to neither
  // queue.
  EXPECT_EQ(nest.working().DigWorkings.size(), 1u);
  EXPECT_TRUE(nest.working().FillWorkings.empty());
}

TEST_F(AntRosterTest, QueuedActionsRunOneAfterAnotherAndStopActionDropsThem) {
  AntItem& worker = *nest.roster().AddAnt(AntTypeS::Worker);
  std::vector<int> ran;
  // The coroutine reaches `ran` through the lambda object, so `step` must outlive every routine
  // made from it; `n` is a parameter and is copied into the routine. A positive number records a
  // start, a negative one an end.
  auto step = [&ran](int n) -> engine::Routine {
    ran.push_back(n);
    co_await engine::WaitGame(0.1f);
    ran.push_back(-n);
  };
  worker.wokingActions.push_back(step(1));
  worker.wokingActions.push_back(step(2));
  EXPECT_TRUE(ran.empty());  // queued routines do not run by themselves
  worker.StartAction();
  EXPECT_EQ(ran, (std::vector<int>{1}));  // the first step runs inside the call
  // Starting took the first routine off the queue; the second waits for the first to finish.
  EXPECT_EQ(worker.wokingActions.size(), 1u);
  worker.StopAction();
  // 20 frames are a third of a second, well past the 0.1 s wait, so a routine that was still alive
  // would have added -1, and the next one 2.
  nest.Frames(20);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_TRUE(worker.wokingActions.empty());
  worker.StartAction();  // an empty queue starts nothing
  EXPECT_EQ(ran, (std::vector<int>{1}));
}

TEST_F(AntRosterTest, TheAccumulatorGathersGameTimeAndStandsStillWhilePaused) {
  AntItem& worker = *nest.roster().AddAnt(AntTypeS::Worker);
  worker.working = true;  // busy, so that no stroll starts and consumes the gathered time
  worker.deltaTimeForIEnumerator = 0;
  nest.Frames(6);
  // 6 frames x 1/60 s = 0.1 s; the tolerance allows for float rounding.
  EXPECT_NEAR(worker.deltaTimeForIEnumerator, 0.1f, 1e-6f);
  nest.runtime.clock().timeScale = 0;
  nest.Frames(6);
  EXPECT_NEAR(worker.deltaTimeForIEnumerator, 0.1f, 1e-6f);
}

TEST_F(AntRosterTest, ASelectedAntsMarkerBobsBetweenItsTwoHeightsInGameTime) {
  AntItem& queen = Queen();
  nest.Tap(queen);
  engine::GameObject& icon = *queen.choiceIcon;
  ASSERT_TRUE(icon.activeSelf());
  // Both start outside the marker's range, so the first frame replaces them.
  float low = 1000, high = -1000;
  // 120 frames are 2 s, about three sweeps of two thirds of a second, enough to reach both ends.
  // The exact comparisons below hold only if the marker stops precisely at each end.
  for (int i = 0; i < 120; ++i) {
    nest.Frames(1);
    low = std::min(low, icon.localPosition().y);
    high = std::max(high, icon.localPosition().y);
    EXPECT_EQ(icon.localPosition().z, -1);
  }
  EXPECT_EQ(low, ants::kChoiceIconLow);
  EXPECT_EQ(high, ants::kChoiceIconHigh);

  nest.runtime.clock().timeScale = 0;
  const float frozen = icon.localPosition().y;
  nest.Frames(30);
  EXPECT_EQ(icon.localPosition().y, frozen);
  // Time runs again before the selection is cancelled, so the standstill checked below comes from
  // the hidden marker and not from the pause.
  nest.runtime.clock().timeScale = 1;

  nest.roster().ChancelChoiceOne();
  EXPECT_FALSE(icon.activeSelf());
  const float moveFloat = icon.GetComponent<ants::ChoiceIconAnimation>()->moveFloat;
  nest.Frames(10);
  EXPECT_EQ(icon.GetComponent<ants::ChoiceIconAnimation>()->moveFloat, moveFloat);
}

TEST_F(AntRosterTest, OneSweepOfTheMarkerTakesTwoThirdsOfASecond) {
  nest.Tap(Queen());  // the first step runs at once, with the last frame's time
  auto& bob = *Queen().choiceIcon->GetComponent<ants::ChoiceIconAnimation>();
  EXPECT_GT(bob.moveFloat, 0.0f);
  // 39 steps x 0.025 = 0.975, just short of 1.
  nest.Frames(38);  // 39 steps of 1/60 s x 1.5: not yet at the far end
  EXPECT_LT(bob.moveFloat, 1.0f);
  EXPECT_EQ(bob.v, 1);
  // 46 steps in all would make 1.15, so the turn at about step 40 is past, with a few frames to
  // spare for rounding; `v` is the direction and has changed sign.
  nest.Frames(7);  // past it: on the way back
  EXPECT_EQ(bob.v, -1);
  EXPECT_LT(bob.moveFloat, 1.0f);
}

}  // namespace
