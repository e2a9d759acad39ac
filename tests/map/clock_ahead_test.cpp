// The device's clock set back: a raid's clock and the colony clock stored ahead of it are kept,
// and the raid and the next colony wait for the clock as the running game does. Only a clock
// more than a year ahead is damage, counted from now.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "map/map_fixture.h"

namespace map_test {
namespace {

constexpr std::int64_t kHour = 3600 * 1000LL;
constexpr std::int64_t kDay = 24 * kHour;

bool Logged(const std::string& part) {
  const auto& lines = engine::Log::Recent();
  return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
    return line.text.find(part) != std::string::npos;
  });
}

// A raid one ninja wins (strength 10 against 10) over 23 s.
EnemyCrops Raid(std::int64_t since) {
  EnemyCrops crops = Colony(0, 10, 23);
  crops.doAttack = true;
  crops.attackTime = since;
  crops.attackAnts = {Ant(20, AntTypeS::Ninja, 10, 24, 150)};
  return crops;
}

TEST(ClockAhead, KeptUpToAYearAheadOfTheDevice) {
  struct Case {
    const char* name;
    std::int64_t ahead;
    bool damage;
  };
  const Case cases[] = {
      {"an hour", kHour, false},
      {"300 days", 300 * kDay, false},
      {"a year and two days", 367 * kDay, true},
      {"seventy years", 70 * 366 * kDay, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapWorld world;
    const std::int64_t stored = MapWorld::kStart + c.ahead;
    world.StoreNest({Ant(1, AntTypeS::Quene)}, {Raid(stored)}, 1, stored);
    engine::Log::ClearRecent();
    world.Load("main");
    world.Frames(61);
    const auto& colonies = world.nestColonies();
    ASSERT_EQ(colonies.enemyCropsList.size(), 1u);
    if (c.damage) {
      // Counted from the load, within its frame.
      EXPECT_NEAR(colonies.enemyCropsList[0].attackTime, MapWorld::kStart, 1000);
      EXPECT_NEAR(colonies.lastCropsAddTime, MapWorld::kStart, 1000);
    } else {
      EXPECT_EQ(colonies.enemyCropsList[0].attackTime, stored);
      EXPECT_EQ(colonies.lastCropsAddTime, stored);
    }
    EXPECT_EQ(Logged("attackTime of colony 0 lies in the future by more than a year"), c.damage);
    EXPECT_EQ(Logged("enemyCropsLastCropsAddTime lies in the future by more than a year"),
              c.damage);

    // Past the raid's distance (23 s) and past a colony's interval (300 s) on the device.
    world.Tick(24);
    EXPECT_EQ(world.Shown("resultCropsPanel"), c.damage) << "the raid comes home when due";
    world.Tick(300);
    // A raid won takes its colony; a new colony has the next id, 1.
    ASSERT_EQ(colonies.enemyCropsList.size(), 1u);
    EXPECT_EQ(colonies.enemyCropsList[0].cropsId, c.damage ? 1 : 0)
        << "the next colony comes when due";
  }
}

TEST(ClockAhead, ASurvivorWhoseIdWasTakenComesHomeWithANewOne) {
  // While the party was away, the roster's counter at its top gave the survivor's id 20 to a
  // worker born at home.
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene), Ant(20, AntTypeS::Worker, 31, 24)},
                  {Raid(MapWorld::kStart)}, 1, MapWorld::kStart);
  world.Load("main");
  ScriptedBlows blows{{40}};
  world.nestColonies().battleDraw = std::ref(blows);
  world.Frames(61);
  world.Tick(24);
  ASSERT_TRUE(world.Shown("resultCropsPanel"));
  std::multiset<std::int32_t> ids;
  int ninjas = 0;
  for (const auto& entry : ants::AntManager::Require().ants)
    if (const ants::AntItem* ant = entry.Get()) {
      ids.insert(ant->id);
      if (ant->kind() == AntTypeS::Ninja) ++ninjas;
    }
  EXPECT_EQ(ninjas, 1) << "the survivor is home";
  EXPECT_EQ(ids, (std::multiset<std::int32_t>{1, 20, 100})) << "and no two ants share an id";
  EXPECT_EQ(ants::AntManager::Require().GetAntByID(20)->kind(), AntTypeS::Worker);
}

}  // namespace
}  // namespace map_test
