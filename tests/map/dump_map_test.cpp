/*
 * Drives the map scene by script commands and then compares its JSON dump with the expected text.
 * The commands tap colony markers and entries of the party panel, and their return value tells
 * whether the tap was possible. Colonies and ants are stored before the scene loads, since it
 * builds its lists from them.
 */
#include <gtest/gtest.h>

#include "app/runner/game_hooks.h"
#include "app/runner/script_runner.h"
#include "engine/json.h"
#include "map/map_fixture.h"

namespace map_test {
namespace {

TEST(MapAutomation, TapsMarkersAndEntriesAndDumpsEveryColonyField) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene), Ant(3, AntTypeS::Worker)}, {Colony(0, 67, 23)}, 2,
                  MapWorld::kStart);
  world.Load("map");
  // The runner moves the game on through this callback, one frame per call.
  app::ScriptRunner runner(
      *world.runtime,
      [&world] {
        world.Frames(1);
        return true;
      },
      60);
  app::AddMapCommands(runner, *world.runtime);
  EXPECT_EQ(runner.RunText("tap-map-library 3\n", "t"), 1);  // the party panel is closed
  world.menu().ShowAnts();
  EXPECT_EQ(runner.RunText("tap-crops 0\ntap-map-library 3\n", "t"), 0);
  EXPECT_EQ(world.mapColonies().selectEnemyId, 0);
  EXPECT_EQ(world.party().librayChoiceAnt, AntTypeS::Worker);
  // Neither a colony 9 nor an entry of type 6 exists here, so both commands fail with 1.
  EXPECT_EQ(runner.RunText("tap-crops 9\n", "t"), 1);
  EXPECT_EQ(runner.RunText("tap-map-library 6\n", "t"), 1);

  world.party().PutAntExpedition();
  // Set by hand so that the dump has an ant to write. It appears as a nested list under
  // attackAnts, whereas the save keeps text under attackAntsS.
  world.mapColonies().enemyCropsList[0].attackAnts = {Ant(3, AntTypeS::Worker, 30, 24, 37.5f)};
  engine::Json dump = engine::Json::object();
  app::DumpMap(*world.runtime, dump);
  EXPECT_EQ(engine::WriteJson(dump["crops"]),
            R"([{"doAttack":false,"cropsId":0,"attack":67,"distance":23,"food":67,"star":6,)"
            R"("attackTime":"1970-01-01T00:00:00.000Z","attackAnts":[{"ID":3,"X":30,"Y":24,)"
            R"("HP":37.5,"TYPE":3,"MOVE_PASSIVLE":true}]}])");
  EXPECT_EQ(dump["cropsInfo"]["enemyCropsIdCount"], 2);
  EXPECT_EQ(dump["cropsInfo"]["selectEnemyId"], 0);
  EXPECT_EQ(engine::WriteJson(dump["cropsInfo"]["libraryItems"]),
            R"([{"antType":0,"count":1,"choiceCount":0},{"antType":3,"count":1,"choiceCount":1}])");
}

}  // namespace
}  // namespace map_test
