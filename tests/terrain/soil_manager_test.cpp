/*
 * Checks the 61 by 70 soil grid from outside: tests change cells or feed input, then read back
 * states, pictures, bars, queues, camera and saved text. Cells change through SetState, which also
 * files marks in the work queues. The camera moves through SoilMove, the runtime's onPan and
 * onZoom hooks, or events queued on the fake backend, which take effect when a frame runs. Ids and
 * Picture turn queues and grids into plain values to compare. Expected numbers are written out, so
 * a new grid size, spacing or camera limit must be carried through here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/data_pack.h"
#include "soil_fixture.h"

namespace {

using terrain::SoilItem;
using terrain_test::SoilNest;
using terrain_test::State;
using terrain_test::TapNotes;

// GoogleTest makes a new fixture object for each test, so marks, camera moves and saved strings
// from one test don't reach the next.
class SoilGridTest : public ::testing::Test {
 protected:
  SoilNest nest;
};

// Keeps queue order and repeats, so a cell queued twice shows its id twice.
std::vector<int> Ids(const terrain::WorkQueue& queue) {
  std::vector<int> ids;
  for (const auto& entry : queue) ids.push_back(entry->id);
  return ids;
}

// Ids follow x * 70 + y + 1, so (30, 24) is 2100 + 24 + 1 = 2125. Positions follow -2880 + 96x and
// 1824 - 96y, which puts the same cell at (0, -480): rows go down as y grows.
TEST_F(SoilGridTest, LayoutNumbersCellsColumnByColumnAndPlacesThem96Apart) {
  struct Case {
    int x, y, id;
    float px, py;
  };
  for (const Case& c :
       {Case{0, 0, 1, -2880, 1824}, Case{0, 69, 70, -2880, -4800}, Case{1, 0, 71, -2784, 1824},
        Case{60, 69, 4270, 2880, -4800}, Case{30, 24, 2125, 0, -480}}) {
    SoilItem& cell = nest.Cell(c.x, c.y);
    EXPECT_EQ(cell.id, c.id) << c.x << "," << c.y;
    EXPECT_EQ(cell.X, c.x);
    EXPECT_EQ(cell.Y, c.y);
    EXPECT_EQ(cell.gameObject().localPosition(), (engine::Vec3{c.px, c.py, 0}));
    EXPECT_EQ(cell.gameObject().WorldPosition(), (engine::Vec2{c.px, c.py}));
    EXPECT_EQ(nest.grid().GetSoilByID(c.id), &cell);
  }
  // One more than the 4270 cells: after layout the counter stands at the next unused id.
  EXPECT_EQ(nest.grid().soilCount, 4271);
  EXPECT_TRUE(nest.grid().isInit);
  EXPECT_EQ(nest.grid().soils->children().size(), 4270u);
}

// Rows 0 to 24 are the open ones. Laying out the grid must leave both queues empty, or ants would
// find work the player never ordered.
TEST_F(SoilGridTest, TopTwentyFiveRowsStartOpenAndTheRestSolidWithNoQueuedWork) {
  for (int x = 0; x < 61; ++x)
    for (int y = 0; y < 70; ++y) {
      const SoilItem& cell = nest.Cell(x, y);
      ASSERT_EQ(cell.state, y <= 24 ? State::diged : State::filled) << x << "," << y;
      EXPECT_EQ(cell.workProgress(), 100);
      EXPECT_EQ(cell.workAnt, 0);
      EXPECT_FALSE(cell.hpBack->activeSelf());
      EXPECT_EQ(cell.sprite->index, y <= 24 ? 6 : 2);
    }
  EXPECT_TRUE(nest.working().DigWorkings.empty());
  EXPECT_TRUE(nest.working().FillWorkings.empty());
}

// Row 3 lies in the open part and keeps plain white, so the tint applies to depth below the
// surface.
TEST_F(SoilGridTest, DeeperSoilIsTintedDarker) {
  const engine::Color shallow = nest.Cell(5, 25).sprite->color;
  const engine::Color deep = nest.Cell(5, 69).sprite->color;
  EXPECT_LT(deep.r, shallow.r);
  EXPECT_EQ(nest.Cell(5, 3).sprite->color, (engine::Color{255, 255, 255, 255}));
}

// Both coordinates need their own range check. By the id formula alone (0, 70) would give 71,
// which is cell (1, 0), and (5, -1) would give 350, which is cell (4, 69).
TEST_F(SoilGridTest, LookupsOutsideTheGridFindNothing) {
  for (auto [x, y] : {std::pair{61, 0}, {0, 70}, {-1, 5}, {5, -1}, {-1, -1}, {61, 70}})
    EXPECT_EQ(nest.grid().getSoil(x, y), nullptr) << x << "," << y;
  for (int id : {0, -1, 4271, 100000}) EXPECT_EQ(nest.grid().GetSoilByID(id), nullptr) << id;
}

TEST_F(SoilGridTest, EachStateShowsItsPictureAndOnlyMarksShowTheBar) {
  struct Case {
    State state;
    int sprite;
    bool bar;
  };
  SoilItem& cell = nest.Cell(10, 40);
  for (const Case& c : {Case{State::dig, 7, true}, Case{State::diged, 6, false},
                        Case{State::fill, 5, true}, Case{State::filled, 2, false}}) {
    // Progress is moved off 100 first, so the checks below show that each change of state restores
    // full progress and the full bar width of 92.
    cell.SetWorkProgress(12);
    cell.SetState(c.state);
    EXPECT_EQ(cell.state, c.state);
    EXPECT_EQ(cell.sprite->index, c.sprite) << terrain::SoilStateName(c.state);
    EXPECT_EQ(cell.hpBack->activeSelf(), c.bar) << terrain::SoilStateName(c.state);
    EXPECT_EQ(cell.workProgress(), 100);
    EXPECT_EQ(cell.hp->size, (engine::Vec2{92, 21}));
  }
}

// The queues don't filter duplicates: marking a, b, a leaves three entries in that order. Code
// that takes work must therefore cope with repeats, as the TakeDig test below checks.
TEST_F(SoilGridTest, EveryMarkIsQueuedAgainEvenOnAMarkedCell) {
  SoilItem& a = nest.Cell(3, 30);
  SoilItem& b = nest.Cell(4, 30);
  a.SetState(State::dig);
  b.SetState(State::dig);
  a.SetState(State::dig);
  nest.Cell(5, 10).SetState(State::fill);
  EXPECT_EQ(Ids(nest.working().DigWorkings), (std::vector<int>{a.id, b.id, a.id}));
  EXPECT_EQ(Ids(nest.working().FillWorkings), (std::vector<int>{nest.Cell(5, 10).id}));
}

// Width is 92 * progress / 100, so 37.5 gives 34.5. Progress of -10 gives -9.2: work that
// overshoots zero is kept as it is in both the value and the bar.
TEST_F(SoilGridTest, TheBarFollowsTheWorkLeftWithoutClamping) {
  SoilItem& cell = nest.Cell(20, 30);
  cell.SetState(State::dig);
  for (auto [value, width] :
       {std::pair{37.5f, 34.5f}, {50.0f, 46.0f}, {0.0f, 0.0f}, {-10.0f, -9.2f}, {100.0f, 92.0f}}) {
    cell.SetWorkProgress(value);
    EXPECT_EQ(cell.workProgress(), value);
    EXPECT_FLOAT_EQ(cell.hp->size.x, width) << value;
    EXPECT_EQ(cell.hp->size.y, 21);
  }
}

// The fifth is added first and the limit applied afterwards: 1990 + 100 / 5 = 2010 stops at 2000,
// while 10 + 25 / 5 = 15 passes unchanged. The limits are -2000 to 2000 across and -4400 to 1050
// up and down.
TEST_F(SoilGridTest, SoilMoveMovesAFifthOfTheDisplacementWithinTheLimits) {
  struct Case {
    engine::Vec2 from, by, to;
  };
  for (const Case& c :
       {Case{{1990, 0}, {100, 0}, {2000, 0}}, Case{{0, 0}, {0, -50000}, {0, -4400}},
        Case{{0, 0}, {0, 50000}, {0, 1050}}, Case{{-1990, 1000}, {-100, 100}, {-2000, 1020}},
        Case{{10, 20}, {25, -50}, {15, 10}}}) {
    nest.runtime.camera().center = c.from;
    nest.grid().SoilMove(c.by.x, c.by.y);
    EXPECT_EQ(nest.runtime.camera().center, c.to);
    // The UI camera object has to follow the clamped centre, not the requested one, and stays at
    // depth -100.
    EXPECT_EQ(nest.grid().uiCamera->localPosition(), (engine::Vec3{c.to.x, c.to.y, -100}));
  }
}

// Unlike SoilMove, a drag moves the view by its whole length and in the opposite direction: (40,
// -30) takes the centre from (0, 0) to (-40, 30). The same limits hold, so 1990 + 500 stops at
// 2000.
TEST_F(SoilGridTest, DraggingOverTheNestPansTheViewAgainstTheFinger) {
  nest.runtime.camera().center = {0, 0};
  ASSERT_TRUE(nest.runtime.onPan);
  nest.runtime.onPan({40, -30});
  EXPECT_EQ(nest.runtime.camera().center, (engine::Vec2{-40, 30}));
  nest.runtime.camera().center = {1990, 0};
  nest.runtime.onPan({-500, 0});
  EXPECT_EQ(nest.runtime.camera().center.x, 2000);
}

TEST_F(SoilGridTest, APressDraggedOverTheCellsPansAndTapsNothing) {
  auto taps = std::make_shared<TapNotes>();
  nest.grid().cellTaps = taps;
  nest.runtime.camera().center = {0, 0};
  using Kind = engine::InputEvent::Kind;
  // All three events arrive in one frame, so the move has to cancel the tap even though press and
  // release are handled together.
  nest.backend.queued = {
      {Kind::Press, 0, 0, 0}, {Kind::Move, 100, 0, 0}, {Kind::Release, 100, 0, 0}};
  nest.Frames(1);
  EXPECT_EQ(nest.runtime.camera().center, (engine::Vec2{-100, 0}));
  EXPECT_TRUE(taps->tapped.empty());
  // A press released in place must still tap, which shows that the empty list above came from the
  // drag and not from a listener that hears nothing.
  nest.backend.queued = {{Kind::Press, 0, 0, 0}, {Kind::Release, 0, 0, 0}};
  nest.Frames(1);
  EXPECT_EQ(taps->tapped.size(), 1u);
}

TEST_F(SoilGridTest, HeldArrowKeysAndTheWheelPanTheNestWithinItsLimits) {
  using Kind = engine::InputEvent::Kind;
  const auto key = [](engine::PanKey k) { return static_cast<long long>(k); };
  const float zoom = nest.runtime.camera().zoom;
  nest.runtime.camera().center = {0, 0};
  // Right held for half a second of real time, up held over the last quarter of it.
  nest.backend.queued = {{Kind::KeyDown, 0, 0, key(engine::PanKey::Right)}};
  nest.Frames(15);
  nest.backend.queued = {{Kind::KeyDown, 0, 0, key(engine::PanKey::Up)}};
  nest.Frames(15);
  nest.backend.queued = {{Kind::KeyUp, 0, 0, key(engine::PanKey::Right)},
                         {Kind::KeyUp, 0, 0, key(engine::PanKey::Up)}};
  nest.Frames(5);
  const engine::Vec2 afterKeys = nest.runtime.camera().center;
  // Keys pan at 900 canvas units a second, divided by zoom to get world units. Right was held for
  // 30 frames, 0.5 s, giving 450 / zoom; up for 15 frames, giving 225 / zoom. The five frames
  // after release must add nothing.
  EXPECT_NEAR(afterKeys.x, 900 * 0.5f / zoom, 0.5f);
  EXPECT_NEAR(afterKeys.y, 900 * 0.25f / zoom, 0.5f);

  // One notch away from the player looks up the nest; the limits hold as for a drag.
  nest.backend.queued = {{Kind::Wheel, 0, 1, 0}};
  nest.Frames(1);
  EXPECT_NEAR(nest.runtime.camera().center.y, afterKeys.y + 120 / zoom, 0.5f);
  // Both moves are far larger than the room left: 500 notches of 120 units upwards, and ten
  // seconds of the left key, about 9000 units at zoom 1. The view must therefore end exactly in
  // the corner of its limits.
  nest.backend.queued = {{Kind::Wheel, 0, 500, 0},
                         {Kind::KeyDown, 0, 0, key(engine::PanKey::Left)}};
  nest.Frames(600);
  EXPECT_EQ(nest.runtime.camera().center, (engine::Vec2{-2000, 1050}));
}

TEST_F(SoilGridTest, ZoomKeepsThePlaceUnderTheFingerAndStopsWhereEveryCellCanBeSeen) {
  engine::Camera& camera = nest.runtime.camera();
  camera.center = {0, -480};
  camera.zoom = 1;
  ASSERT_TRUE(nest.runtime.onZoom);
  const engine::Vec2 finger{100, 200};
  // The world point under the finger is noted before zooming, since the centre has to shift to
  // keep that point in place. Comparing the centre instead would miss the rule being tested.
  const engine::Vec2 under = camera.CanvasToWorld(finger);
  nest.runtime.onZoom(0.5f, finger);
  EXPECT_FLOAT_EQ(camera.zoom, 0.5f);
  EXPECT_NEAR(camera.CanvasToWorld(finger).x, under.x, 0.01f);
  EXPECT_NEAR(camera.CanvasToWorld(finger).y, under.y, 0.01f);
  EXPECT_EQ(nest.grid().uiCamera->localPosition(),
            (engine::Vec3{camera.center.x, camera.center.y, -100}));

  // As far out as it goes, the view from the left limit shows the grid's first column whole,
  // and from the bottom limit its last row.
  nest.runtime.onZoom(0.01f, {0, 0});
  EXPECT_FLOAT_EQ(camera.zoom, terrain::kNestCameraMinZoom);
  // SoilMove takes a fifth of this, still far past the limits, so the view lands in the lower left
  // corner whatever the zoom is.
  nest.grid().SoilMove(-1e6f, -1e6f);
  const engine::Vec3 corner = terrain::CellPosition(0, terrain::kSoilHeight - 1);
  // CellPosition gives a cell's middle, so half the spacing, 48, is taken off to reach its outer
  // corner: -2880 - 48 = -2928. The canvas reaches 360 to either side and 640 up and down from its
  // middle.
  const engine::Vec2 outer = camera.WorldToCanvas({corner.x - 48, corner.y - 48});
  EXPECT_GE(outer.x, -360) << "column 0 shows whole";
  EXPECT_GE(outer.y, -640) << "the last row shows whole";
  nest.grid().SoilMove(1e6f, 1e6f);
  const engine::Vec3 top = terrain::CellPosition(terrain::kSoilWidth - 1, 0);
  const engine::Vec2 far = camera.WorldToCanvas({top.x + 48, top.y + 48});
  EXPECT_LE(far.x, 360) << "the last column shows whole";
  EXPECT_LE(far.y, 640) << "row 0 shows whole";
  // Zooming about a point near an edge never leaves the limits.
  nest.runtime.onZoom(100, {-360, -640});
  EXPECT_FLOAT_EQ(camera.zoom, terrain::kNestCameraMaxZoom);
  EXPECT_GE(camera.center.x, -2000);
  EXPECT_GE(camera.center.y, -4400);
}

// With the view centred on (0, -480), canvas point (96, -96) is world (96, -576), one column right
// and one row down: cell (31, 25). Both taps run in a single frame and must be reported in order.
TEST_F(SoilGridTest, ATapReachesTheCellUnderTheFinger) {
  auto taps = std::make_shared<TapNotes>();
  nest.grid().cellTaps = taps;
  nest.runtime.camera().center = {0, -480};  // cell (30, 24) in the middle
  using Kind = engine::InputEvent::Kind;
  nest.backend.queued = {{Kind::Press, 0, 0, 0},
                         {Kind::Release, 0, 0, 0},
                         {Kind::Press, 96, -96, 1},
                         {Kind::Release, 96, -96, 1}};
  nest.Frames(1);
  EXPECT_EQ(taps->tapped, (std::vector<int>{nest.Cell(30, 24).id, nest.Cell(31, 25).id}));
}

// The text is a leading "a" followed by triples of id, value and type letter, i for states and f
// for progress. Open soil is stored as 0 and solid as 1, so the change from id 25 to 26 is the
// step from row 24 to row 25 in column 0.
TEST_F(SoilGridTest, AFreshGridSavesStatesAndFullProgressPerCellId) {
  nest.grid().Save();
  const std::string states = nest.store.GetString("SoilManagerS");
  const std::string progress = nest.store.GetString("SoilManagerP");
  EXPECT_EQ(states.rfind("a,1,0,i,2,0,i,", 0), 0u);
  EXPECT_EQ(progress.rfind("a,1,100,f,2,100,f,", 0), 0u);
  EXPECT_NE(states.find(",25,0,i,26,1,i,"), std::string::npos);
  EXPECT_EQ(states.substr(states.size() - 9), ",4270,1,i");
  EXPECT_EQ(engine::DecodeDataPackString(states)->Size(), 4270u);
}

// Cell states, progress and walkable map of a whole grid, to compare two nests in turn.
struct GridPicture {
  std::vector<State> states;
  std::vector<float> progress;
  std::vector<bool> walkable;
  // Compares the three lists element by element, so a difference in a single cell makes two
  // pictures unequal.
  bool operator==(const GridPicture&) const = default;
};

// Walks the grid in id order, so index i of each list belongs to the cell with id i + 1 in both
// nests compared.
GridPicture Picture(SoilNest& nest) {
  GridPicture picture;
  for (int x = 0; x < 61; ++x)
    for (int y = 0; y < 70; ++y) {
      picture.states.push_back(nest.Cell(x, y).state);
      picture.progress.push_back(nest.Cell(x, y).workProgress());
      picture.walkable.push_back(nest.Walkable(x, y));
    }
  return picture;
}

TEST(SoilSave, SaveThenLoadRestoresCellsAndRequeuesMarksInIdOrder) {
  std::string states, progress;
  GridPicture saved;
  int early = 0, late = 0, fillEarly = 0, fillLate = 0;
  {
    // This nest lives in an inner block so that it is gone before the second is built: the grid
    // and the queues are reached through static Instance() calls.
    SoilNest nest;
    // The higher id is marked first, 2831 before 171, and likewise 3511 before 501 for filling.
    // The order expected after loading is thus the opposite of the marking order, which proves
    // that it comes from the ids.
    nest.Cell(40, 30).SetState(State::dig);
    nest.Cell(2, 30).SetState(State::dig);
    nest.Cell(2, 30).SetWorkProgress(37.5f);
    nest.Cell(2, 30).workAnt = 9;
    nest.Cell(50, 10).SetState(State::fill);
    nest.Cell(7, 10).SetState(State::fill);
    // A value with no short decimal form: the saved text must carry enough digits to give back the
    // identical float.
    nest.Cell(7, 10).SetWorkProgress(33.33333f);
    nest.Cell(20, 40).SetState(State::diged);
    nest.Cell(20, 20).SetState(State::filled);
    early = nest.Cell(2, 30).id, late = nest.Cell(40, 30).id;
    fillEarly = nest.Cell(7, 10).id, fillLate = nest.Cell(50, 10).id;
    nest.grid().Save();
    states = nest.store.GetString("SoilManagerS");
    progress = nest.store.GetString("SoilManagerP");
    saved = Picture(nest);
  }
  SoilNest other;
  other.store.SetString("SoilManagerS", states);
  other.store.SetString("SoilManagerP", progress);
  ASSERT_TRUE(other.grid().Load());
  EXPECT_TRUE(Picture(other) == saved);
  EXPECT_EQ(other.Cell(2, 30).workProgress(), 37.5f);
  EXPECT_FLOAT_EQ(other.Cell(2, 30).hp->size.x, 34.5f);
  EXPECT_EQ(other.Cell(7, 10).workProgress(), 33.33333f);
  // The ant number 9 set above is not part of the save, so a loaded mark is free for another ant
  // to take.
  EXPECT_EQ(other.Cell(2, 30).workAnt, 0);
  EXPECT_TRUE(other.Walkable(20, 40));
  // (20, 19) gained footing only because (20, 20) below it was filled, so this checks that loading
  // rebuilds the walkable map from the restored states.
  EXPECT_TRUE(other.Walkable(20, 19));
  EXPECT_EQ(Ids(other.working().DigWorkings), (std::vector<int>{early, late}));
  EXPECT_EQ(Ids(other.working().FillWorkings), (std::vector<int>{fillEarly, fillLate}));
}

TEST_F(SoilGridTest, ADamagedSaveIsRefusedWholeWithALogLine) {
  nest.grid().Save();
  const std::string goodStates = nest.store.GetString("SoilManagerS");
  const std::string goodProgress = nest.store.GetString("SoilManagerP");
  // Marked after saving, so the grid differs from the good text. A load that applied some cells
  // before failing would turn this mark back to solid soil and show in the picture.
  nest.Cell(5, 40).SetState(State::dig);
  const GridPicture before = Picture(nest);
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    const char* what;
    std::string states, progress;
  };
  // Each case damages one of the two strings and leaves the other good, so the refusal can be
  // traced to that damage. An empty string here means that the key is left out of the store.
  const std::vector<Case> cases = {
      {"no states", "", goodProgress},
      {"not a data pack string", "b,1,0,i", goodProgress},
      {"broken triple", goodStates + ",1", goodProgress},
      {"id 0", replaced(goodStates, "a,1,0,i", "a,0,0,i"), goodProgress},
      {"id 4271", goodStates + ",4271,0,i", goodProgress},
      {"id that is no number", replaced(goodStates, "a,1,0,i", "a,x,0,i"), goodProgress},
      {"state 4", replaced(goodStates, "a,1,0,i", "a,1,4,i"), goodProgress},
      {"state -1", replaced(goodStates, "a,1,0,i", "a,1,-1,i"), goodProgress},
      {"state as a float", replaced(goodStates, "a,1,0,i", "a,1,0,f"), goodProgress},
      {"a missing cell", replaced(goodStates, ",4270,1,i", ""), goodProgress},
      {"no progress", goodStates, ""},
      {"progress not a number", goodStates, replaced(goodProgress, "a,1,100,f", "a,1,nan,f")},
      {"progress unreadable", goodStates, replaced(goodProgress, "a,1,100,f", "a,1,ten,f")},
  };
  for (const Case& c : cases) {
    nest.store.DeleteKey("SoilManagerS");
    nest.store.DeleteKey("SoilManagerP");
    if (!c.states.empty()) nest.store.SetString("SoilManagerS", c.states);
    if (!c.progress.empty()) nest.store.SetString("SoilManagerP", c.progress);
    // Cleared for each case, so a line logged by an earlier refusal can't satisfy the check below.
    engine::Log::ClearRecent();
    EXPECT_FALSE(nest.grid().Load()) << c.what;
    EXPECT_FALSE(engine::Log::Recent().empty()) << c.what;
    EXPECT_TRUE(Picture(nest) == before) << c.what;
    // Still the one mark made above: a refused load must neither empty the queue nor add to it.
    EXPECT_EQ(nest.working().DigWorkings.size(), 1u) << c.what;
  }
}

// The dig queue starts as withdrawn, twice, twice, waiting. Entries are checked when taken, not
// when a cell changes state, so stale ones stay queued until TakeDig reaches and drops them. An
// empty result means that no valid entry is left.
TEST_F(SoilGridTest, TakingWorkDropsEntriesWhoseCellLeftTheQueuesState) {
  SoilItem& withdrawn = nest.Cell(1, 30);
  SoilItem& twice = nest.Cell(2, 30);
  SoilItem& waiting = nest.Cell(3, 30);
  withdrawn.SetState(State::dig);
  twice.SetState(State::dig);
  twice.SetState(State::dig);
  waiting.SetState(State::dig);
  withdrawn.SetState(State::filled);  // withdrawn without leaving the queue

  EXPECT_EQ(nest.working().TakeDig(), &twice);
  twice.SetState(State::diged);  // done: its second entry is stale now
  EXPECT_EQ(nest.working().TakeDig(), &waiting);
  EXPECT_EQ(nest.working().TakeDig(), nullptr);
  EXPECT_TRUE(nest.working().DigWorkings.empty());

  SoilItem& open = nest.Cell(4, 10);
  open.SetState(State::fill);
  EXPECT_EQ(nest.working().TakeDig(), nullptr);
  EXPECT_EQ(nest.working().TakeFill(), &open);
}

TEST_F(SoilGridTest, RemovingACellTakesEveryEntryOfItFromBothQueues) {
  SoilItem& cell = nest.Cell(8, 30);
  SoilItem& other = nest.Cell(9, 30);
  cell.SetState(State::dig);
  other.SetState(State::dig);
  cell.SetState(State::dig);
  // Added by hand, so the cell stands in both queues while its state remains dig. RemoveAll must
  // go by the cell, not by its state, and leave the other cell's entry alone.
  nest.working().FillWorkings.emplace_back(&cell);
  nest.working().RemoveAll(cell);
  EXPECT_EQ(Ids(nest.working().DigWorkings), (std::vector<int>{other.id}));
  EXPECT_TRUE(nest.working().FillWorkings.empty());
}

// The pan hook and the static instance must both be cleared when the scene is replaced; otherwise
// a later drag would reach a grid that no longer exists.
TEST(SoilScene, TheNestRunsFramesWithTheGridAndLetsGoOfThePanWhenItEnds) {
  SoilNest nest;
  nest.Frames(5);
  EXPECT_EQ(nest.Cell(30, 24).state, State::diged);
  EXPECT_EQ(nest.Cell(30, 25).state, State::filled);
  EXPECT_TRUE(nest.Walkable(30, 24));
  EXPECT_EQ(nest.runtime.camera().zoom, 1);
  EXPECT_TRUE(nest.runtime.onPan);
  nest.runtime.RegisterScene("empty", [](engine::Runtime&) {});
  nest.runtime.LoadSceneNow("empty");
  EXPECT_FALSE(nest.runtime.onPan);
  EXPECT_EQ(terrain::SoilManager::Instance(), nullptr);
}

// Building the soil twice in one scene must still leave 4270 cells, not 8540: the extra manager
// has to go without laying out a second grid.
TEST(SoilScene, ASecondGridManagerInTheSceneRemovesItself) {
  testing_support::FakeBackend backend;
  engine::Runtime runtime(backend, nullptr, nullptr);
  runtime.RegisterScene("nest", [](engine::Runtime& rt) {
    scenes::BuildSoil(rt);
    scenes::BuildSoil(rt);
  });
  runtime.LoadSceneNow("nest");
  EXPECT_EQ(runtime.FindObjectsOfType<terrain::SoilManager>().size(), 1u);
  EXPECT_EQ(runtime.FindObjectsOfType<SoilItem>().size(), 4270u);
}

}  // namespace
