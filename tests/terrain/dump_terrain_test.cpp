/*
 * Checks how the terrain is written into a JSON dump and how a script taps its cells. The dump
 * tests call DumpTerrain and read back one string per column, indexed by row; the command test
 * runs script text and compares the return codes and the noted cell ids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runner/game_hooks.h"
#include "app/runner/script_runner.h"
#include "engine/json.h"
#include "soil_fixture.h"

namespace {

using terrain_test::SoilNest;
using terrain_test::State;
using terrain_test::TapNotes;

TEST(TerrainDump, GivesEveryColumnsStatesAndWalkableCellsAndTheQueuesInOrder) {
  SoilNest nest;
  // Column 3 is marked before column 1, so the queue check below can tell the order of marking
  // from grid order.
  nest.Cell(3, 30).SetState(State::dig);
  nest.Cell(1, 30).SetState(State::dig);
  nest.Cell(2, 10).SetState(State::fill);
  nest.Cell(60, 69).SetState(State::diged);
  engine::Json dump = engine::Json::object();
  app::DumpTerrain(nest.runtime, dump);

  const engine::Json& states = dump["soil"]["states"];
  const engine::Json& walkable = dump["walkable"];
  ASSERT_EQ(states.size(), 61u);
  ASSERT_EQ(walkable.size(), 61u);
  const std::string fresh = std::string(25, '0') + std::string(45, '1');
  // Rows 0 to 24 are all open on a fresh nest, but only row 24 has soil beneath it to walk on.
  const std::string surface = std::string(24, '0') + "1" + std::string(45, '0');
  EXPECT_EQ(states[0].get<std::string>(), fresh);
  EXPECT_EQ(walkable[0].get<std::string>(), surface);
  EXPECT_EQ(states[3].get<std::string>()[30], '2');
  EXPECT_EQ(states[2].get<std::string>()[10], '3');
  EXPECT_EQ(states[60].get<std::string>()[69], '0');
  // A dug cell in the bottom row is walkable although there is no row 70 below it.
  EXPECT_EQ(walkable[60].get<std::string>()[69], '1');
  for (const auto& column : walkable) EXPECT_EQ(column.get<std::string>().size(), 70u);
  EXPECT_EQ(dump["soil"]["digQueue"],
            (engine::Json::array({nest.Cell(3, 30).id, nest.Cell(1, 30).id})));
  EXPECT_EQ(dump["soil"]["fillQueue"], (engine::Json::array({nest.Cell(2, 10).id})));
}

TEST(TerrainDump, AddsNothingOutsideTheNest) {
  testing_support::FakeBackend backend;
  engine::Runtime runtime(backend, nullptr, nullptr);
  runtime.RegisterScene("title", [](engine::Runtime&) {});
  runtime.LoadSceneNow("title");
  engine::Json dump = engine::Json::object();
  app::DumpTerrain(runtime, dump);
  EXPECT_FALSE(dump.contains("soil"));
  EXPECT_FALSE(dump.contains("walkable"));
}

TEST(TerrainCommands, TapCellTapsThatCellsTouchAreaAndRefusesCellsOffTheGrid) {
  SoilNest nest;
  auto taps = std::make_shared<TapNotes>();
  nest.grid().cellTaps = taps;
  const std::vector<int>& tapped = taps->tapped;
  app::ScriptRunner runner(
      nest.runtime,
      [&nest] {
        nest.Frames(1);
        return true;
      },
      60);
  app::AddTerrainCommands(runner, nest.runtime);
  EXPECT_EQ(runner.RunText("tap-cell 3 30\ntap-cell 0 0\n", "taps"), 0);
  EXPECT_EQ(tapped, (std::vector<int>{nest.Cell(3, 30).id, 1}));
  // One past the last column, a negative row, a word in place of a number, and a missing row.
  for (const char* bad : {"tap-cell 61 0", "tap-cell 0 -1", "tap-cell x 3", "tap-cell 3"})
    EXPECT_EQ(runner.RunText(bad, "bad"), 1) << bad;
  // The refused commands added no tap.
  EXPECT_EQ(tapped.size(), 2u);
}

}  // namespace
