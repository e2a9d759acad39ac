/*
 * Checks what the command buttons and a tap on a cell do to the colony. Each test builds its own
 * NestGame, picks a command mode by a button click or directly through ChangeStatus, and then
 * looks at the results. The cell tests tap a cell and compare its state, the soil count and the
 * dig and fill queues, which have to agree with one another. The ant tests check that selection,
 * pinning and a running action follow the mode. Commands reach buildings and food through a
 * replaceable targets object, which some tests swap for a recording one before they tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ants/ant_item.h"
#include "engine/routine.h"
#include "frame/nest_fixture.h"

namespace frame_test {
namespace {

using ants::AntTypeS;

// The commands' view of the nest: one building on `building`, and every food drop noted.
class NoteTargets : public terrain::CommandTargets {
 public:
  // Matches one exact cell. The default of -1, -1 equals no cell tapped here, so a test that
  // leaves `building` alone has no building in the way.
  bool BuildingAt(int x, int y) const override { return std::pair{x, y} == building; }
  // Records the position and creates no food, so a test can count drops and check where they
  // landed.
  void AddFood(int x, int y) override { drops.emplace_back(x, y); }
  std::pair<int, int> building{-1, -1};
  std::vector<std::pair<int, int>> drops;
};

// Which highlights are shown, in button order: "dig fill reset food move focus".
std::string Highlighted(ants::StatusBtn& c) {
  // The names come out in the order of the table, not the order of clicks, so an expected string
  // such as "move focus" is the same whichever was lit first.
  std::string shown;
  const std::pair<const engine::Ref<engine::GameObject>*, const char*> backs[] = {
      {&c.digBack, "dig"},   {&c.fillBack, "fill"},      {&c.resetBack, "reset"},
      {&c.foodBack, "food"}, {&c.queneMoveBack, "move"}, {&c.focusBack, "focus"}};
  for (auto [back, name] : backs)
    if (NestGame::Shown(*back)) shown += shown.empty() ? name : std::string(" ") + name;
  return shown;
}

TEST(StatusBtn, EachCommandButtonSetsItsModeAndShowsItsHighlightAlone) {
  NestGame game;
  // A new game shows the food highlight before any button is clicked.
  EXPECT_EQ(Highlighted(game.commands()), "food");
  const struct {
    const char* click;
    ControlStatus mode;
    const char* highlight;
  } steps[] = {{"StatusBtn.Dig", ControlStatus::dig, "dig"},
               {"StatusBtn.Fill", ControlStatus::fill, "fill"},
               {"StatusBtn.Reset", ControlStatus::reset, "reset"},
               {"StatusBtn.Food", ControlStatus::food, "food"},
               {"StatusBtn.FocusAnt", ControlStatus::focus, "focus"},
               {"StatusBtn.QueneMove", ControlStatus::quene_move, "move focus"},
               {"StatusBtn.QueneMove", ControlStatus::quene_move, "move focus"},
               {"StatusBtn.Dig", ControlStatus::dig, "dig"},
               {"StatusBtn.QueneMove", ControlStatus::quene_move, "move"}};
  // The steps share one game, so their order matters. After FocusAnt, QueneMove shows "move
  // focus", and a second click leaves it so; once Dig has come between, the same button shows
  // "move" alone. No ant is selected here, so the kept focus highlight follows from the earlier
  // clicks and not from a selection.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.click);
    ASSERT_TRUE(game.Click(step.click));
    EXPECT_EQ(game.user().status, step.mode);
    EXPECT_EQ(Highlighted(game.commands()), step.highlight);
    // The panel belongs to focus mode alone: it is hidden in move mode even while the focus
    // highlight stays lit.
    EXPECT_EQ(NestGame::Shown(game.commands().choicePanel), step.mode == ControlStatus::focus);
  }
}

// Selecting in focus mode, then moving, keeps the selection; a cell-work mode drops it.
TEST(StatusBtn, TheMoveButtonKeepsTheSelectionAndTheDigButtonClearsIt) {
  NestGame game;
  ants::AntItem* worker = game.roster().AddAnt(AntTypeS::Worker);
  ants::AntItem* queen = game.roster().GetAntByID(1);
  ASSERT_TRUE(worker && queen);
  ASSERT_TRUE(game.Click("StatusBtn.FocusAnt"));
  EXPECT_TRUE(NestGame::Shown(game.commands().choicePanel));
  queen->ChoiceAnt();
  worker->ChoiceAnt();
  ASSERT_EQ(game.roster().choiceAnt.size(), 2u);

  ASSERT_TRUE(game.Click("StatusBtn.QueneMove"));
  EXPECT_EQ(Highlighted(game.commands()), "move focus");
  EXPECT_EQ(game.roster().choiceAnt.size(), 2u);
  EXPECT_TRUE(queen->choiceFlag() && worker->choiceFlag());

  ASSERT_TRUE(game.Click("StatusBtn.Dig"));
  EXPECT_EQ(Highlighted(game.commands()), "dig");
  // A selection is recorded twice, in the roster's list and as a flag on each ant, and both
  // records have to be cleared together.
  EXPECT_TRUE(game.roster().choiceAnt.empty());
  EXPECT_FALSE(queen->choiceFlag() || worker->choiceFlag());
}

TEST(StatusBtn, PinAndUnpinActOnTheSelectedAntsOnly) {
  NestGame game;
  ants::AntItem* worker = game.roster().AddAnt(AntTypeS::Worker);
  ants::AntItem* queen = game.roster().GetAntByID(1);
  ASSERT_TRUE(game.Click("StatusBtn.FocusAnt"));
  worker->ChoiceAnt();
  ASSERT_TRUE(game.Click("StatusBtn.FixedAnt"));
  EXPECT_FALSE(worker->movePassivle());
  // The unselected queen is the control: she shows that the button did not pin the whole roster.
  EXPECT_TRUE(queen->movePassivle());
  // The selection has to outlast the pin click, since the cancel button acts on the same selected
  // worker.
  ASSERT_TRUE(game.Click("StatusBtn.FixedCancelAnt"));
  EXPECT_TRUE(worker->movePassivle());
}

// Every command mode on every state of a cell. An open cell (10, 10) and a solid one (10, 40);
// the colony holds 5 soil.
TEST(StatusBtn, EveryModeOnEveryCellState) {
  struct Case {
    ControlStatus mode;
    State before;
    State after;
    int soilAfter;
    // The queue fields count how often the tapped cell itself occurs in a queue, so 1 also rules
    // out a duplicate, as when a cell already marked for digging is tapped in dig mode.
    int digQueued;
    int fillQueued;
    int foodDropped;
  };
  // Filling an open cell pays one soil at the tap, 5 to 4. Resetting a fill gives one back, 5 to
  // 6, while resetting a dig leaves 5 because marking it cost nothing. A tap in dig or fill mode
  // never turns one mark into the other. The last row casts a bare number to a mode and expects no
  // effect.
  const Case cases[] = {
      {ControlStatus::dig, State::diged, State::diged, 5, 0, 0, 0},
      {ControlStatus::dig, State::filled, State::dig, 5, 1, 0, 0},
      {ControlStatus::dig, State::dig, State::dig, 5, 1, 0, 0},
      {ControlStatus::dig, State::fill, State::fill, 5, 0, 1, 0},
      {ControlStatus::fill, State::diged, State::fill, 4, 0, 1, 0},
      {ControlStatus::fill, State::filled, State::filled, 5, 0, 0, 0},
      {ControlStatus::fill, State::dig, State::dig, 5, 1, 0, 0},
      {ControlStatus::fill, State::fill, State::fill, 5, 0, 1, 0},
      {ControlStatus::reset, State::diged, State::diged, 5, 0, 0, 0},
      {ControlStatus::reset, State::filled, State::filled, 5, 0, 0, 0},
      {ControlStatus::reset, State::dig, State::filled, 5, 0, 0, 0},
      {ControlStatus::reset, State::fill, State::diged, 6, 0, 0, 0},
      {ControlStatus::food, State::diged, State::diged, 5, 0, 0, 1},
      {ControlStatus::food, State::filled, State::filled, 5, 0, 0, 0},
      {ControlStatus::food, State::dig, State::dig, 5, 1, 0, 0},
      {ControlStatus::food, State::fill, State::fill, 5, 0, 1, 0},
      {ControlStatus::quene_move, State::diged, State::diged, 5, 0, 0, 0},
      {ControlStatus::quene_move, State::filled, State::filled, 5, 0, 0, 0},
      {ControlStatus::quene_move, State::dig, State::dig, 5, 1, 0, 0},
      {ControlStatus::quene_move, State::fill, State::fill, 5, 0, 1, 0},
      {ControlStatus::focus, State::diged, State::diged, 5, 0, 0, 0},
      {ControlStatus::focus, State::filled, State::filled, 5, 0, 0, 0},
      {ControlStatus::focus, State::dig, State::dig, 5, 1, 0, 0},
      {ControlStatus::focus, State::fill, State::fill, 5, 0, 1, 0},
      {static_cast<ControlStatus>(9), State::filled, State::filled, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " on " +
                 terrain::SoilStateName(c.before));
    // A fresh game for each row keeps marks, soil and drops from leaking into the next one.
    NestGame game;
    auto targets = std::make_shared<NoteTargets>();
    game.commands().targets = targets;
    const std::vector<std::pair<int, int>>& drops = targets->drops;
    terrain::SoilItem& cell =
        terrain::SoilItem::IsOpen(c.before) ? game.Cell(10, 10) : game.Cell(10, 40);
    // SetState has to queue a mark by itself: the rows that tap a dig or fill cell in food mode
    // expect one entry, though that tap adds none.
    if (cell.state != c.before) cell.SetState(c.before);
    // Set after the state, so that each row starts from exactly 5 whatever the setup did to the
    // count.
    game.user().SetSoilCount(5);
    game.user().ChangeStatus(c.mode);
    game.Tap(cell);
    EXPECT_EQ(cell.state, c.after);
    EXPECT_EQ(game.user().soilCount(), c.soilAfter);
    // The label has to follow the count, including in the rows where the soil changes.
    EXPECT_EQ(game.LabelText("soilText"), std::to_string(c.soilAfter));
    EXPECT_EQ(NestGame::Count(game.working().DigWorkings, cell), c.digQueued);
    EXPECT_EQ(NestGame::Count(game.working().FillWorkings, cell), c.fillQueued);
    EXPECT_EQ(drops.size(), static_cast<std::size_t>(c.foodDropped));
    if (c.foodDropped) {
      EXPECT_EQ(drops[0], std::make_pair(10, 10));
    }
    EXPECT_EQ(cell.workProgress(), 100);
  }
}

TEST(StatusBtn, FillingWithoutSoilWarnsAndChangesNothing) {
  NestGame game;
  terrain::SoilItem& cell = game.Cell(12, 10);
  game.user().ChangeStatus(ControlStatus::fill);
  game.Tap(cell);
  // The warning box opens a little after the message, so time must pass before it can be seen.
  game.Seconds(0.2);
  EXPECT_EQ(cell.state, State::diged);
  EXPECT_EQ(game.user().soilCount(), 0);
  EXPECT_TRUE(game.working().FillWorkings.empty());
  EXPECT_TRUE(game.WarningShown());
  EXPECT_EQ(game.WarningText(), "Not enough soil. Dig some out first.");

  // The same cell accepts the fill once there is one soil, so the refusal left nothing behind that
  // blocks it.
  game.user().SetSoilCount(1);
  game.Tap(cell);
  EXPECT_EQ(cell.state, State::fill);
  EXPECT_EQ(game.LabelText("soilText"), "0");
}

TEST(StatusBtn, NoCellUnderABuildingIsFilledAndNoSoilIsSpent) {
  NestGame game;
  auto targets = std::make_shared<NoteTargets>();
  targets->building = {12, 10};
  game.commands().targets = targets;
  game.user().SetSoilCount(3);
  game.user().ChangeStatus(ControlStatus::fill);
  game.Tap(game.Cell(12, 10));
  game.Tap(game.Cell(13, 10));
  EXPECT_EQ(game.Cell(12, 10).state, State::diged);
  EXPECT_EQ(game.Cell(13, 10).state, State::fill);
  // Two taps but one payment: 3 becomes 2, because the cell under the building was refused before
  // any soil was taken.
  EXPECT_EQ(game.user().soilCount(), 2);
}

TEST(StatusBtn, DigResetDigQueuesTheCellOnce) {
  NestGame game;
  terrain::SoilItem& cell = game.Cell(20, 30);
  for (ControlStatus mode : {ControlStatus::dig, ControlStatus::reset, ControlStatus::dig}) {
    game.user().ChangeStatus(mode);
    game.Tap(cell);
  }
  EXPECT_EQ(cell.state, State::dig);
  // A count of 1 shows that the first mark's entry does not linger beside the second one's.
  EXPECT_EQ(NestGame::Count(game.working().DigWorkings, cell), 1);
}

TEST(StatusBtn, ResetOnAFillNoAntTookGivesTheSoilBackAndTakesItOutOfTheQueue) {
  NestGame game;
  terrain::SoilItem& cell = game.Cell(14, 10);
  game.user().SetSoilCount(1);
  game.user().ChangeStatus(ControlStatus::fill);
  game.Tap(cell);
  ASSERT_EQ(NestGame::Count(game.working().FillWorkings, cell), 1);
  game.user().ChangeStatus(ControlStatus::reset);
  game.Tap(cell);
  EXPECT_EQ(cell.state, State::diged);
  EXPECT_EQ(game.user().soilCount(), 1);
  EXPECT_EQ(NestGame::Count(game.working().FillWorkings, cell), 0);
  // The queue is also asked the way a worker would ask it: with the mark withdrawn there is
  // nothing to hand out.
  EXPECT_EQ(game.working().TakeFill(), nullptr);
}

// Stands in for a walk or a job. It never ends by itself, so when it is no longer running,
// something must have stopped it. The wait inside the loop is what hands control back to the game.
engine::Routine Forever() {
  for (;;) co_await engine::WaitGame(1);
}

// The ant that took the cell is on its way (its walk is its current action) when the player
// withdraws the mark.
TEST(StatusBtn, ResetStopsTheAntThatTookTheCell) {
  NestGame game;
  ants::AntItem& ant = *game.roster().GetAntByID(1);
  terrain::SoilItem& cell = game.Cell(30, 27);
  game.user().ChangeStatus(ControlStatus::dig);
  game.Tap(cell);
  ASSERT_EQ(game.working().TakeDig(), &cell);
  // Makes sure the cell is out of the queue, as it is once an ant holds it. The count of 0 at the
  // end then shows that the reset did not put it back.
  game.working().DigWorkings.EraseIf([&](const auto& entry) { return entry == &cell; });
  // The link between cell and ant is kept on both sides, here and in SetWorkSoil below, and the
  // reset has to clear both. The progress of 60 makes the return to 100 visible.
  cell.workAnt = ant.id;
  cell.SetWorkProgress(60);
  ant.SetWorkSoil(cell.id);
  ant.wokingActions.push_back(Forever());
  ant.StartAction();
  ant.working = true;
  // A copy of the handle, so that the later check is about this very routine even if the ant's own
  // field changes when it is stopped.
  const engine::RoutineHandle walk = ant.wokingAction;
  ASSERT_TRUE(game.runtime.IsRoutineRunning(walk));

  game.user().ChangeStatus(ControlStatus::reset);
  game.Tap(cell);
  EXPECT_EQ(cell.state, State::filled);
  EXPECT_EQ(cell.workProgress(), 100);
  EXPECT_FALSE(cell.hpBack->activeSelf()) << "an unmarked cell shows no bar";
  EXPECT_EQ(cell.workAnt, 0);
  EXPECT_FALSE(ant.working);
  EXPECT_EQ(ant.workSoil(), 0);
  EXPECT_FALSE(game.runtime.IsRoutineRunning(walk));
  EXPECT_EQ(NestGame::Count(game.working().DigWorkings, cell), 0) << "not handed out again";
}

// The ant recorded on a cell is stopped even on a cell that was never marked.
TEST(StatusBtn, ResetOnAnUnmarkedCellStillStopsTheRecordedAnt) {
  NestGame game;
  ants::AntItem& ant = *game.roster().GetAntByID(1);
  terrain::SoilItem& cell = game.Cell(30, 20);
  // Only the cell's side of the link is set and there is no mark, so the reset has to find the ant
  // through `workAnt` and not through the cell's state.
  cell.workAnt = ant.id;
  ant.wokingActions.push_back(Forever());
  ant.StartAction();
  ant.working = true;
  game.user().ChangeStatus(ControlStatus::reset);
  game.Tap(cell);
  EXPECT_EQ(cell.state, State::diged);
  EXPECT_EQ(cell.workAnt, 0);
  EXPECT_FALSE(ant.working);
  EXPECT_FALSE(game.runtime.IsRoutineRunning(ant.wokingAction));
}

TEST(StatusBtn, MoveModeWithoutASelectionChangesNothing) {
  NestGame game;
  ants::AntItem& queen = *game.roster().GetAntByID(1);
  // She is pinned first because a move command unpins the ants it sends; still being pinned shows
  // that no command reached her.
  queen.SetMovePassivle(false);
  game.user().ChangeStatus(ControlStatus::quene_move);
  game.Tap(game.Cell(25, 20));
  EXPECT_FALSE(queen.movePassivle());
  EXPECT_FALSE(queen.working);
  EXPECT_EQ(queen.X, 30);
  EXPECT_EQ(queen.Y, 24);
}

TEST(StatusBtn, MoveModeSendsTheSelectedAntsWhereAWalkCanEnd) {
  // The open air lands on the floor below; solid soil is refused and changes nothing.
  for (auto [x, y, sent] : {std::tuple{25, 20, true}, std::tuple{25, 40, false}}) {
    NestGame game;
    ants::AntItem& queen = *game.roster().GetAntByID(1);
    ASSERT_TRUE(game.Click("StatusBtn.FocusAnt"));
    queen.ChoiceAnt();
    // Pinned beforehand so the two cases differ: the tap at (25, 20) unpins her and sets her
    // working, while the refused one at (25, 40) leaves her pinned and idle.
    queen.SetMovePassivle(false);
    ASSERT_TRUE(game.Click("StatusBtn.QueneMove"));
    game.Tap(game.Cell(x, y));
    EXPECT_EQ(queen.movePassivle(), sent) << "a sent ant may move again";
    EXPECT_EQ(queen.working, sent);
  }
}

}  // namespace
}  // namespace frame_test
