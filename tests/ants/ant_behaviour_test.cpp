// The live ant at work: the search for work and its order, walking, digging and filling, the
// pin, the hit points and death.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ant_fixture.h"
#include "ants/ant_path.h"
#include "app/runner/dump.h"
#include "engine/json.h"
#include "frame/nest_fixture.h"
#include "frame/user_manager.h"
#include "terrain/path_finder.h"
#include "terrain/unreachable_badges.h"

namespace {

using ants::AntItem;
using ants::AntTypeS;
using Assets::GameScript::Items::AntType::FiguresOf;
using terrain::CellPosition;
using terrain::SoilItem;
using State = SoilItem::SoilState;

/// Records the game-over calls together with whether the queen was still in the roster.
class DeathEvents : public ants_test::RecordingEvents {
 public:
  explicit DeathEvents(ants::AntManager& roster) : roster(roster) {}
  void ShowEnding() override { calls.push_back(Note("ShowEnding")); }
  void ResetSaveData() override { calls.push_back(Note("ResetSaveData")); }
  ants::AntManager& roster;

 private:
  std::string Note(const char* what) {
    return std::string(what) + (roster.GetAntByType(AntTypeS::Quene).empty() ? " gone" : " queen");
  }
};

/// The nest without its founding queen (each test places its own ants), with the colony's
/// resources and the unreachable badges.
class AntBehaviourTest : public ::testing::Test {
 protected:
  AntBehaviourTest() {
    engine::GameObject& colony = nest.runtime.CreateObject("colony");
    user = &colony.AddComponent<frame::UserManager>();
    badges = &colony.AddComponent<terrain::UnreachableBadges>();
    events = std::make_shared<DeathEvents>(nest.roster());
    nest.roster().events = events;
    nest.roster().RemoveAnt(*nest.roster().GetAntByID(1));
  }

  AntItem& Add(AntTypeS type, int x, int y, bool mayMove = true) {
    return *nest.roster().AddAnt(type, x, y, nextId++, FiguresOf(type).maxHp, mayMove);
  }
  SoilItem& Cell(int x, int y) { return *nest.grid().getSoil(x, y); }
  std::vector<int> DigQueue() { return Ids(nest.working().DigWorkings); }
  std::vector<int> FillQueue() { return Ids(nest.working().FillWorkings); }
  template <class Cells>  // a work queue or a path
  static std::vector<int> Ids(const Cells& queue) {
    std::vector<int> ids;
    for (const auto& cell : queue) ids.push_back(cell->id);
    return ids;
  }
  /// Runs frames until `done` holds; the number of frames it took, or -1 after `limit`.
  template <class F>
  int RunUntil(F done, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      nest.Frames(1);
      if (done()) return i;
    }
    return -1;
  }
  /// Seeds the game's random numbers so that the next stroll heads for direction r (1 up,
  /// 2 down, 3 left, 4 right).
  void NextStroll(int r) {
    for (std::uint64_t seed = 1;; ++seed)
      if (engine::Random(seed).RandomInt(1, 5) == r) return nest.runtime.random().Seed(seed);
  }
  static std::string Clip(AntItem& ant) {
    return ant.backImg->GetComponent<engine::SpriteAnimator>()->Playing();
  }

  /// The colony's soil count.
  int Soil() const { return user->soilCount(); }

  ants_test::AntNest nest;
  frame::UserManager* user = nullptr;
  terrain::UnreachableBadges* badges = nullptr;
  std::shared_ptr<DeathEvents> events;
  int nextId = 10;
};

TEST_F(AntBehaviourTest, AMarkedCellNextToTheAntIsDugWithoutAWalk) {
  AntItem& ant = Add(AntTypeS::Worker, 30, 24);
  SoilItem& below = Cell(30, 25);
  below.SetState(State::dig);
  const engine::Vec3 stand = ant.gameObject().localPosition();

  // The idle routine looks for work 0.2 s of real time after the ant was started.
  const int woke = RunUntil([&] { return ant.working; }, 30);
  EXPECT_EQ(woke, 12);
  EXPECT_EQ(below.workAnt, ant.id);
  EXPECT_EQ(ant.workSoil(), below.id);
  EXPECT_TRUE(DigQueue().empty());
  EXPECT_EQ(Clip(ant), "Action");
  EXPECT_EQ(engine::WriteJson(app::DumpState(nest.runtime)["ants"][0]["working"]), "true");

  // 100 progress at 22.5 a second of game time: about 4.4 s, in steps of at least 0.1 s.
  int frames = 0;
  while (below.state == State::dig && frames < 400) {
    nest.Frames(1);
    ++frames;
    ASSERT_EQ(ant.gameObject().localPosition(), stand) << "the ant never walks";
    ASSERT_EQ(ant.X, 30);
    if (below.state == State::dig) {
      ASSERT_GT(below.workProgress(), 0);
    }
  }
  EXPECT_NEAR(frames, 100.0 / 22.5 * 60, 8);
  EXPECT_EQ(below.state, State::diged);
  EXPECT_EQ(Soil(), 1);
  EXPECT_EQ(ant.workSoil(), 0);
  EXPECT_FALSE(ant.working);
  EXPECT_EQ(Clip(ant), "Idle");
  EXPECT_TRUE(nest.grid().map[30][25]) << "the dug cell is walkable now";
}

TEST_F(AntBehaviourTest, AFarMarkIsWorkedFromTheCellBeforeItAfterAWalk) {
  AntItem& ant = Add(AntTypeS::Worker, 30, 24);
  SoilItem& target = Cell(34, 25);
  target.SetState(State::dig);
  ASSERT_GT(RunUntil([&] { return target.state == State::diged; }), 0);
  // The path (31,24) .. (34,24), (34,25) is walked without its last cell.
  EXPECT_EQ(ant.X, 34);
  EXPECT_EQ(ant.Y, 24);
  EXPECT_EQ(ant.gameObject().localPosition(), CellPosition(34, 24));
  EXPECT_EQ(Soil(), 1);
}

TEST_F(AntBehaviourTest, AMarkWithNoPathGoesToTheBackOfItsQueueAndTheAntLooksFurther) {
  AntItem& ant = Add(AntTypeS::Worker, 30, 24);
  SoilItem& deep = Cell(30, 40);    // solid all around
  SoilItem& sealed = Cell(10, 30);  // footing around it, but no way in from the surface
  SoilItem& near = Cell(33, 25);
  SoilItem& toFill = Cell(28, 24);
  deep.SetState(State::dig);
  sealed.SetState(State::diged);
  Cell(10, 31).SetState(State::dig);
  near.SetState(State::dig);
  toFill.SetState(State::fill);
  ASSERT_EQ(DigQueue(), (std::vector<int>{deep.id, Cell(10, 31).id, near.id}));

  ant.SearchWork();
  EXPECT_EQ(DigQueue(), (std::vector<int>{Cell(10, 31).id, near.id, deep.id}));
  EXPECT_EQ(deep.workAnt, 0);
  nest.Frames(1);
  EXPECT_TRUE(badges->Shown(deep)) << "the mark shows it was found unreachable";
  EXPECT_FALSE(badges->Shown(near));
  // The fill queue came next in the same search.
  EXPECT_EQ(toFill.workAnt, ant.id);
  EXPECT_EQ(ant.workSoil(), toFill.id);
  EXPECT_TRUE(FillQueue().empty());

  ant.StopAction();  // the fill job goes back to its queue
  EXPECT_EQ(FillQueue(), (std::vector<int>{toFill.id}));
  ant.SearchWork();  // (10, 31) has a walkable neighbour that no walk reaches
  EXPECT_EQ(DigQueue(), (std::vector<int>{near.id, deep.id, Cell(10, 31).id}));
  EXPECT_EQ(Cell(10, 31).workAnt, 0);
  ant.StopAction();
  ant.SearchWork();
  EXPECT_EQ(near.workAnt, ant.id);
  EXPECT_EQ(ant.workSoil(), near.id);
  EXPECT_EQ(DigQueue(), (std::vector<int>{deep.id, Cell(10, 31).id}));
}

TEST_F(AntBehaviourTest, AFillMarkIsFilledWithoutTouchingTheSoilCount) {
  AntItem& ant = Add(AntTypeS::WorkerUp, 30, 24);
  SoilItem& target = Cell(33, 24);
  target.SetState(State::fill);
  ASSERT_GT(RunUntil([&] { return target.state == State::filled; }), 0);
  EXPECT_EQ(ant.X, 32);
  EXPECT_EQ(Soil(), 0);
  EXPECT_EQ(ant.workSoil(), 0);
  EXPECT_TRUE(FillQueue().empty());
  EXPECT_FALSE(nest.grid().map[33][24]);
}

TEST_F(AntBehaviourTest, APinnedAntDigsFromWhereItStandsAndNeverStrolls) {
  AntItem& ant = Add(AntTypeS::Worker, 30, 24, false);
  SoilItem& far = Cell(34, 25);
  far.SetState(State::dig);
  const engine::Vec3 stand = ant.gameObject().localPosition();
  ASSERT_GT(RunUntil([&] { return far.state == State::diged; }), 0);
  EXPECT_EQ(Soil(), 1);
  // Idle again, it keeps looking for work every 0.2 s but every walk ends before its first step.
  for (int i = 0; i < 600; ++i) {
    nest.Frames(1);
    ASSERT_EQ(ant.gameObject().localPosition(), stand);
    ASSERT_EQ(ant.X, 30);
    ASSERT_EQ(ant.Y, 24);
    ASSERT_FALSE(ant.working);
  }
}

TEST_F(AntBehaviourTest, PinningAWalkingAntLeavesItOnTheCellItWasSteppingInto) {
  AntItem& ant = Add(AntTypeS::Worker, 30, 24);
  ant.WorkMove(35, 24);
  ASSERT_TRUE(ant.working);
  nest.Frames(30);  // one step of 0.4 s and a bit of the next
  EXPECT_EQ(ant.X, 31);
  const float between = ant.gameObject().localPosition().x;
  EXPECT_GT(between, CellPosition(31, 24).x);
  EXPECT_LT(between, CellPosition(32, 24).x);
  ant.SetMovePassivle(false);
  nest.Frames(3);
  EXPECT_EQ(ant.X, 32);
  EXPECT_FALSE(ant.working);
  EXPECT_FLOAT_EQ(ant.gameObject().localPosition().x, between);
}

TEST_F(AntBehaviourTest, AStrollOffTheGridOrIntoSoilLeavesTheAntIdle) {
  struct Case {
    int x, y, r;
  } cases[] = {{0, 24, 3}, {60, 24, 4}, {20, 1, 1}, {20, 68, 2}, {20, 24, 2}};
  for (const Case& c : cases) {
    AntItem& ant = Add(AntTypeS::Worker, c.x, c.y);
    NextStroll(c.r);
    ant.SearchWork();
    EXPECT_FALSE(ant.working) << c.x << "," << c.y;
    EXPECT_FALSE(ant.wokingAction && nest.runtime.IsRoutineRunning(ant.wokingAction));
    EXPECT_TRUE(ant.wokingActions.empty());
    nest.roster().RemoveAnt(ant);
  }
}

TEST_F(AntBehaviourTest, AStrollWalksTwoCellsSmoothlyFacingTheWayItGoes) {
  struct Case {
    AntTypeS type;
    int r, toX, toY;
    float facing;
  } cases[] = {{AntTypeS::Worker, 4, 32, 24, 180},
               {AntTypeS::Quene, 3, 28, 24, 0},
               {AntTypeS::Ninja, 4, 32, 24, 180}};
  for (const Case& c : cases) {
    AntItem& ant = Add(c.type, 30, 24);
    NextStroll(c.r);
    ant.SearchWork();
    ASSERT_TRUE(ant.working);
    const float startX = ant.gameObject().localPosition().x;
    float lastX = startX;
    int lastCell = ant.X;
    int frames = 0;
    while (ant.working && frames < 300) {
      nest.Frames(1);
      ++frames;
      const float x = ant.gameObject().localPosition().x;
      // At most three frames' worth of walking at a time: the step waits for 0.02 s of game time.
      ASSERT_LE(std::abs(x - lastX), 96 * 2.5f * ant.antType->moveSpeed / 60 * 3 + 0.01f);
      if (x != startX) {
        ASSERT_FLOAT_EQ(ant.backImg->localRotation(), c.facing);
      }
      // The ant's cell changes the frame after a step has brought it onto the next cell.
      if (ant.X != lastCell) {
        ASSERT_EQ(ant.gameObject().localPosition(), CellPosition(ant.X, 24));
        ASSERT_EQ(std::abs(ant.X - lastCell), 1);
        lastCell = ant.X;
      }
      lastX = x;
    }
    EXPECT_EQ(ant.X, c.toX);
    EXPECT_EQ(ant.Y, c.toY);
    EXPECT_EQ(ant.gameObject().localPosition(), CellPosition(c.toX, c.toY));
    // Two steps of 1 / (2.5 x moveSpeed) s of game time each, plus the last part-steps.
    const double expected = 2 / (2.5 * ant.antType->moveSpeed) * 60;
    EXPECT_GE(frames, expected);
    EXPECT_LE(frames, expected + 8);
    nest.roster().RemoveAnt(ant);
  }
}

TEST_F(AntBehaviourTest, AStepDownOrUpTurnsTheBodyAQuarter) {
  AntItem& ant = Add(AntTypeS::Ninja, 30, 24);
  Cell(30, 25).SetState(State::diged);  // a walk never steps into soil
  ant.working = true;
  ant.wokingActions.push_back(ant.WorkMoveSoil({&Cell(30, 24), &Cell(30, 25)}));
  ant.StartAction();
  nest.Frames(3);
  EXPECT_FLOAT_EQ(ant.backImg->localRotation(), 90);
  EXPECT_LT(ant.gameObject().localPosition().y, CellPosition(30, 24).y);
  ant.StopAction();
  ant.wokingActions.push_back(ant.WorkMoveSoil({&Cell(30, 24), &Cell(30, 23)}));
  ant.StartAction();
  nest.Frames(3);
  EXPECT_FLOAT_EQ(ant.backImg->localRotation(), -90);
}

TEST_F(AntBehaviourTest, AMoveCommandWalksOnlyToAnOpenCellThatAPathReaches) {
  AntItem& ant = Add(AntTypeS::Worker, 30, 24);
  Cell(33, 24).SetState(State::fill);  // open while marked for filling
  ant.WorkMove(33, 24);
  EXPECT_TRUE(ant.working);
  ASSERT_GT(RunUntil([&] { return !ant.working; }), 0);
  EXPECT_EQ(ant.X, 33);

  for (auto [x, y] : {std::pair{30, 30}, {33, 25}, {33, 10}, {99, 24}}) {
    if (x == 33 && y == 25) Cell(33, 25).SetState(State::dig);
    ant.WorkMove(x, y);
    EXPECT_FALSE(ant.working) << x << "," << y;
    EXPECT_TRUE(ant.wokingActions.empty());
  }
}

TEST_F(AntBehaviourTest, NoWorkIsDoneWhilePausedAndDoubleSpeedDoublesIt) {
  AntItem& ant = Add(AntTypeS::Worker, 30, 24);
  SoilItem& below = Cell(30, 25);
  below.SetState(State::dig);
  ASSERT_GT(RunUntil([&] { return below.workProgress() < 100; }), 0);
  nest.runtime.clock().timeScale = 0;
  const float before = below.workProgress();
  nest.Frames(300);
  EXPECT_EQ(below.workProgress(), before);
  EXPECT_TRUE(ant.working);

  nest.runtime.clock().timeScale = 2;
  const int frames = RunUntil([&] { return below.state == State::diged; });
  EXPECT_NEAR(frames, before / 22.5f * 60 / 2, 6);
}

TEST_F(AntBehaviourTest, TwoAntsOnOneMarkPayItOnce) {
  // A mark given twice stands twice in the queue; the second ant to take it holds its order.
  AntItem& first = Add(AntTypeS::WorkerUp, 30, 24);
  AntItem& second = Add(AntTypeS::Worker, 30, 24);
  SoilItem& below = Cell(30, 25);
  below.SetState(State::dig);
  below.SetState(State::dig);
  first.SearchWork();
  second.SearchWork();
  EXPECT_EQ(below.workAnt, second.id);
  // Both dig the one progress down; the first to finish does not hold the order, and its job
  // does not go back to the queue.
  ASSERT_GT(RunUntil([&] { return !first.working || !second.working; }), 0);
  EXPECT_EQ(first.workSoil(), 0);
  EXPECT_TRUE(DigQueue().empty());
  ASSERT_GT(RunUntil([&] { return below.state == State::diged; }), 0);
  first.StopAction();
  second.StopAction();
  nest.Frames(120);
  EXPECT_EQ(Soil(), 1);
  EXPECT_TRUE(DigQueue().empty());
}

TEST_F(AntBehaviourTest, HitPointsShowOnTheBarAndZeroOrLessKills) {
  struct Case {
    float hp;
    float width;
    bool backShown, alive;
  } cases[] = {{100, 64, false, true},         {150, 96, true, true}, {50, 32, true, true},
               {0.001f, 0.00064f, true, true}, {0, 0, true, false},   {-7, -4.48f, true, false}};
  for (const Case& c : cases) {
    AntItem& ant = Add(AntTypeS::Worker, 30, 24);
    const int id = ant.id;
    // Read through pointers taken before: a dead ant's handles read null at once.
    const engine::SpriteRenderer* bar = ant.hpImg.Get();
    const engine::GameObject* back = ant.hpBackImg.Get();
    ant.SetHp(c.hp);
    EXPECT_EQ(nest.roster().GetAntByID(id) != nullptr, c.alive) << c.hp;
    EXPECT_EQ(ant.gameObject().IsAlive(), c.alive) << c.hp;
    EXPECT_EQ(ant.hp(), c.hp);
    EXPECT_FLOAT_EQ(bar->size.x, c.width) << c.hp;
    EXPECT_FLOAT_EQ(bar->size.y, 21);
    EXPECT_EQ(back->activeSelf(), c.backShown) << c.hp;
    if (c.alive) nest.roster().RemoveAnt(ant);
    nest.Frames(1);
  }
  EXPECT_TRUE(events->calls.empty()) << "a worker's death ends no game";
}

TEST_F(AntBehaviourTest, TheQueensDeathShowsTheEndingAndResetsTheSaveBeforeSheLeaves) {
  AntItem& queen = Add(AntTypeS::Quene, 30, 24);
  Cell(30, 25).SetState(State::dig);
  ASSERT_GT(RunUntil([&] { return queen.workSoil() != 0; }), 0);
  queen.SetHp(0);
  EXPECT_EQ(events->calls, (std::vector<std::string>{"ShowEnding queen", "ResetSaveData queen"}));
  EXPECT_TRUE(nest.roster().GetAntByType(AntTypeS::Quene).empty());
  EXPECT_EQ(DigQueue(), (std::vector<int>{Cell(30, 25).id})) << "her job goes back to the queue";
  queen.SetHp(-1);  // a second blow in the same frame
  EXPECT_EQ(events->calls.size(), 2u);
  nest.Frames(2);
}

TEST_F(AntBehaviourTest, TheAntsSearchGivesThePathFindersPaths) {
  // Random nests of open pockets and tunnels; every pair of cells, both kinds of end.
  for (std::uint64_t seed : {3u, 17u, 42u}) {
    engine::Random random(seed);
    for (int i = 0; i < 260; ++i) {
      const int x = random.RandomInt(0, 61), y = random.RandomInt(20, 50);
      Cell(x, y).SetState(random.RandomInt(0, 3) == 0 ? State::filled : State::diged);
    }
    for (int i = 0; i < 400; ++i) {
      SoilItem* start = &Cell(random.RandomInt(0, 61), random.RandomInt(18, 52));
      SoilItem* end = &Cell(random.RandomInt(0, 61), random.RandomInt(18, 52));
      if (i % 5 == 0) end = &Cell(std::min(start->X + 1, 60), start->Y);
      for (bool isEnding : {false, true}) {
        const Astar::Path expected = Astar::PathFinder(start, end, isEnding).FindPath();
        const Astar::Path found = ants::FindAntPath(nest.grid(), start, end, isEnding);
        ASSERT_EQ(Ids(found), Ids(expected))
            << seed << ": " << start->X << "," << start->Y << " to " << end->X << "," << end->Y
            << " ending " << isEnding;
      }
    }
  }
}

}  // namespace

namespace {

TEST(AntBehaviourInTheGame, TheQueenDigsOutAMarkedCellAndTheColonyGainsItsSoil) {
  frame_test::NestGame game;
  ASSERT_TRUE(game.Click("StatusBtn.Dig"));
  terrain::SoilItem& cell = game.Cell(30, 25);
  game.Tap(cell);
  ASSERT_EQ(cell.state, State::dig);
  int frames = 0;
  while (cell.state != State::diged && frames < 1500) {
    game.Frames(1);
    ++frames;
  }
  EXPECT_EQ(cell.state, State::diged);
  EXPECT_EQ(cell.workAnt, 1);
  EXPECT_EQ(game.user().soilCount(), 1);
  EXPECT_TRUE(game.working().DigWorkings.empty());
}

}  // namespace
