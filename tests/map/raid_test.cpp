/*
 * Checks how raids are fought and how their outcome reaches the colony, the roster and the
 * counters. The first tests call FightRaid directly with scripted blows, which fixes the damage
 * and the number of draws. The others store a raid already under way, load the nest or the map,
 * hand the scene's manager the script as battleDraw and move the clock until the raid resolves.
 * The script goes in after the load, since the manager belongs to the scene, and before the first
 * one-second step, which may already fight.
 */
#include <gtest/gtest.h>

#include "map/map_fixture.h"
#include "map/raid.h"

namespace map_test {
namespace {

using map::FightRaid;

// Ninja ants: attack 6 + speed 4 = 10 strength each, 150 hit points.
std::vector<AntSerialProperty> Ninjas(int n, float hp = 150) {
  // IDs count up from 20 and columns from 10, so ant 22 stands at x 12. The nest tests rely on
  // this to see that each survivor returns to its own cell.
  std::vector<AntSerialProperty> party;
  for (int i = 0; i < n; ++i) party.push_back(Ant(20 + i, AntTypeS::Ninja, 10 + i, 24, hp));
  return party;
}

TEST(RaidBattle, OutcomesByStrengthBudgetAndLastBlow) {
  struct Case {
    const char* name;
    int attack;
    std::vector<AntSerialProperty> party;
    std::deque<int> blows;
    bool success;
    int lost, returned;
  };
  // The blows have to add up to twice the colony's attack: 30 gives a budget of 60, met by 40 and
  // 20. In the 149 and 51 case the first ant keeps 1 hit point and falls to the second blow; the
  // excess doesn't reach the next ant. Hit points don't count towards strength, so one ninja with
  // 20 still matches an attack of 10.
  const Case cases[] = {
      {"empty party fails unfought", 30, {}, {}, false, 0, 0},
      {"weaker party is lost unfought", 31, Ninjas(3), {}, false, 3, 0},
      {"equal strength fights", 30, Ninjas(3), {40, 20}, true, 0, 3},
      {"budget 200 spent by 149 then 51", 100, Ninjas(10), {149, 51}, true, 1, 9},
      {"last blow fells the last ant and still wins", 10, Ninjas(1, 20), {20}, true, 1, 0},
      {"party felled before the budget is spent", 20, Ninjas(2, 10), {10, 10}, false, 2, 0},
  };
  for (const Case& c : cases) {
    EnemyCrops crops = Colony(3, c.attack, 20);
    crops.doAttack = true;
    crops.attackAnts = c.party;
    ScriptedBlows blows{c.blows};
    // Passed by reference so that the draws empty this very queue. A copy would be used up
    // instead, and the check for leftover blows would fail.
    const map::RaidResult result = FightRaid(crops, std::ref(blows));
    EXPECT_EQ(result.success, c.success) << c.name;
    EXPECT_EQ(result.lost, c.lost) << c.name;
    EXPECT_EQ(result.returned, c.returned) << c.name;
    EXPECT_TRUE(blows.blows.empty()) << c.name;
    EXPECT_EQ(result.food, c.success ? crops.food : 0) << c.name;
    EXPECT_EQ(result.star, c.success ? crops.star : 0) << c.name;
    EXPECT_EQ(crops.doAttack, c.success) << c.name;  // a lost raid frees the colony
    // A freed colony must not keep the ants it has just beaten, so the list goes together with
    // doAttack.
    if (!c.success) {
      EXPECT_TRUE(crops.attackAnts.empty()) << c.name;
    }
  }
}

TEST(RaidBattle, BlowsFallOnTheFirstAntInPlace) {
  EnemyCrops crops = Colony(0, 30, 20);
  crops.attackAnts = Ninjas(3);
  ScriptedBlows blows{{50, 9, 1}};  // budget 60, all on the first ant
  const map::RaidResult result = FightRaid(crops, std::ref(blows));
  ASSERT_TRUE(result.success);
  ASSERT_EQ(result.survivors.size(), 3u);
  // 150 - 50 - 9 - 1 = 90, while the second ant keeps its full 150: damage is not shared out among
  // the party.
  EXPECT_EQ(result.survivors[0].HP, 90);
  EXPECT_EQ(result.survivors[1].HP, 150);
}

// since is wall-clock time in milliseconds, while distance serves as the raid's length in seconds.
EnemyCrops UnderWay(int id, int attack, int distance, std::int64_t since,
                    std::vector<AntSerialProperty> party) {
  EnemyCrops crops = Colony(id, attack, distance);
  crops.doAttack = true;
  crops.attackTime = since;
  crops.attackAnts = std::move(party);
  return crops;
}

TEST(RaidInNest, DistanceTwentyThreeResolvesAtTwentyFourAndBringsTheSurvivorsHome) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene)},
                  {Colony(0, 40, 20), UnderWay(1, 30, 23, MapWorld::kStart, Ninjas(3))}, 2,
                  MapWorld::kStart);
  world.Load("main");
  ScriptedBlows blows{{40, 20}};
  world.nestColonies().battleDraw = std::ref(blows);
  EXPECT_TRUE(world.Shown("cropsReturnTimeText"));
  world.Frames(61);  // the first step, 0 s after the attack
  EXPECT_EQ(world.Text("cropsReturnTimeText"), "Raid under way: 23 s");
  // At e = 23 the label reads 0 s and the raid is still open. It resolves once the elapsed time
  // exceeds the distance, which is the 24th second.
  for (int e = 1; e <= 23; ++e) {
    world.Tick();
    ASSERT_EQ(world.Text("cropsReturnTimeText"), fmt::format("Raid under way: {} s", 23 - e));
  }
  EXPECT_FALSE(world.Shown("resultCropsPanel"));
  EXPECT_EQ(world.nestColonies().enemyCropsList.size(), 2u);
  world.Tick();
  EXPECT_TRUE(world.Shown("resultCropsPanel"));
  EXPECT_FALSE(world.Shown("cropsReturnTimeText"));
  EXPECT_EQ(world.Text("resultCropsTitle"), "Raid succeeded!");
  EXPECT_EQ(world.Text("resultCropsLoseAntText"), "Ants lost: 0");
  EXPECT_EQ(world.Text("resultCropsReturnAntText"), "Ants returned: 3");
  EXPECT_EQ(world.Text("resultCropsGetFood"), "Food gained: 30");
  EXPECT_EQ(world.Text("resultCropsGetStar"), "Stars gained: 3");
  // The beaten colony leaves the list and the untouched one stays. Its rewards go on top of the
  // stored counters: 50 + 3 stars and 1000 + 30 food.
  ASSERT_EQ(world.nestColonies().enemyCropsList.size(), 1u);
  EXPECT_EQ(world.Text("cropCountText"), "1");
  EXPECT_EQ(world.user().starCount(), 53);
  EXPECT_EQ(world.user().foodCount(), 1030);
  auto& roster = ants::AntManager::Require();
  const ants::AntItem* first = roster.GetAntByID(20);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->X, 10);
  EXPECT_EQ(first->Y, 24);
  EXPECT_EQ(first->hp(), 90);
  ASSERT_NE(roster.GetAntByID(22), nullptr);
  EXPECT_EQ(roster.GetAntByID(22)->X, 12);
  // Survivors keep the IDs they left with, so the counter for new ants doesn't move.
  EXPECT_EQ(roster.antIdCount, 100);
}

TEST(RaidInNest, AFailedRaidKeepsTheColonySelectableAgain) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene)}, {UnderWay(0, 44, 10, MapWorld::kStart, {})}, 1,
                  MapWorld::kStart);
  world.Load("main");
  world.Frames(61);
  // One jump of 11 s passes the distance of 10. The raid goes by the wall clock, so the seconds
  // need not be stepped through one at a time.
  world.Tick(11);
  EXPECT_EQ(world.Text("resultCropsTitle"), "Raid failed");
  EXPECT_EQ(world.Text("resultCropsLoseAntText"), "Ants lost: 0");
  EXPECT_EQ(world.Text("resultCropsReturnAntText"), "Ants returned: 0");
  EXPECT_EQ(world.Text("resultCropsGetFood"), "Food gained: 0");
  EXPECT_EQ(world.Text("resultCropsGetStar"), "Stars gained: 0");
  EXPECT_EQ(world.user().starCount(), 50);
  ASSERT_EQ(world.nestColonies().enemyCropsList.size(), 1u);
  const EnemyCrops& kept = world.nestColonies().enemyCropsList[0];
  EXPECT_FALSE(kept.doAttack);
  EXPECT_EQ(kept.attack, 44);
  EXPECT_EQ(kept.distance, 10);
  EXPECT_EQ(kept.food, 44);
  EXPECT_EQ(kept.star, 4);
  // The map reads colonies and roster from the store, so both are saved before the scene changes;
  // otherwise it would still see the raid under way.
  world.nestColonies().Save();
  ants::AntManager::Require().Save();
  world.Load("map");
  world.mapColonies().enemyCropsObjectList[0]->GetComponent<engine::Button>()->Tap();
  EXPECT_EQ(world.mapColonies().selectEnemyId, 0);
  EXPECT_TRUE(world.Shown("enemyPanel"));
}

TEST(RaidInNest, ARaidThatRanOutWhileClosedResolvesOneSecondAfterTheStart) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene)},
                  {UnderWay(0, 30, 40, MapWorld::kStart - 3600 * 1000, Ninjas(3))}, 1,
                  MapWorld::kStart);
  world.Load("main");
  ScriptedBlows blows{{60}};
  world.nestColonies().battleDraw = std::ref(blows);
  // Though an hour overdue, the raid waits for the first one-second step, which leaves room to set
  // battleDraw after the load.
  world.Frames(55);
  EXPECT_FALSE(world.Shown("resultCropsPanel"));
  world.Frames(6);
  EXPECT_TRUE(world.Shown("resultCropsPanel"));
  EXPECT_TRUE(world.nestColonies().enemyCropsList.empty());
}

TEST(RaidOnMap, AResolvedRaidLosesNeitherSurvivorsNorRewards) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene), Ant(2, AntTypeS::Worker)},
                  {UnderWay(0, 30, 12, MapWorld::kStart - 100 * 1000, Ninjas(3))}, 1,
                  MapWorld::kStart);
  world.Load("map");
  ScriptedBlows blows{{25, 35}};
  world.mapColonies().battleDraw = std::ref(blows);
  EXPECT_TRUE(world.Shown("cropsReturnTimeText"));
  world.Frames(61);
  EXPECT_EQ(world.Text("resultCropsTitle"), "Raid succeeded!");
  EXPECT_EQ(world.Text("resultCropsReturnAntText"), "Ants returned: 3");
  EXPECT_FALSE(world.Shown("cropsReturnTimeText"));
  EXPECT_TRUE(map::LoadCrops(world.store).enemyCropsList.empty());
  auto roster = Assets::GameScript::Items::AntType::ReadAntSerialList(
      world.store.GetString("antData"), "antData");
  ASSERT_TRUE(roster);
  // The two ants at home come first and the three survivors are appended, so index 2 is ninja 20,
  // with 150 - 25 - 35 = 90 hit points.
  ASSERT_EQ(roster->size(), 5u);
  EXPECT_EQ((*roster)[2].ID, 20);
  EXPECT_EQ((*roster)[2].HP, 90);
  EXPECT_EQ(world.store.GetString("UserManager"),
            "a,foodCount,1030,i,foodLevel,1,i,dayCount,1,i,starCount,53,i,soilCount,0,i");
  EXPECT_EQ(world.party().GetAntCountByType(AntTypeS::Ninja), 3);

  world.menu().GoHome();
  world.Frames(1);
  EXPECT_EQ(world.runtime->SceneName(), "main");
  world.Frames(2);
  // Still 1030 after the nest has loaded the store: the reward was paid on the map and is not paid
  // a second time here.
  EXPECT_EQ(world.user().foodCount(), 1030);
  EXPECT_NE(ants::AntManager::Require().GetAntByID(21), nullptr);
}

// The map counts up from the attack, whereas the nest counts down to the end: 5 s into a distance
// of 40 this label reads 5, not 35.
TEST(RaidOnMap, TheTimerShowsTheElapsedSeconds) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene)},
                  {UnderWay(0, 30, 40, MapWorld::kStart - 5 * 1000, Ninjas(3))}, 1,
                  MapWorld::kStart);
  world.Load("map");
  world.Frames(61);
  EXPECT_EQ(world.Text("cropsReturnTimeText"), "Raid under way: 5 s");
  world.Tick();
  EXPECT_EQ(world.Text("cropsReturnTimeText"), "Raid under way: 6 s");
}

}  // namespace
}  // namespace map_test
