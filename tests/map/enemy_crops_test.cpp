/*
 * Checks the enemy colonies from their making to their markers on the map. A test writes a nest
 * into the in-memory store, loads a scene whose start step reads it, moves the clock with Frames
 * and Tick, then reads the live manager and the labels. StoreNest has to come before Load, and
 * references to managers are taken after it, because building the scene creates them. The store
 * tests need no scene: they call SaveCrops, LoadCrops and the time helpers directly. The last
 * tests cover what a tap on a marker selects and how a raid under way blocks the way to the map.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/kvstore.h"
#include "map/enemy_crops.h"
#include "map/enemy_crops_item.h"
#include "map/map_fixture.h"
#include "ui/ctrl_show_wng_msg.h"

namespace map_test {
namespace {

constexpr std::int64_t kSecond = 1000;

// Nothing is stored here, so StarMode reads 0 and the nest start skips its loads. The 61 frames of
// 1/60 s run just past one game second, enough for the timer's first mark.
TEST(EnemyCropsTimer, NewGameMakesColonyZeroAfterOneSecondThenCountsDown) {
  MapWorld world;
  world.Load("main");
  world.Frames(61);
  auto& colonies = world.nestColonies();
  ASSERT_EQ(colonies.enemyCropsList.size(), 1u);
  EXPECT_EQ(colonies.enemyCropsList[0].cropsId, 0);
  EXPECT_EQ(colonies.enemyCropsIdCount, 1);
  EXPECT_FALSE(colonies.enemyCropsList[0].doAttack);
  // The mark that makes a colony leaves 00:00 on the label; the new five minutes show from the
  // following mark on.
  EXPECT_EQ(world.Text("cropCreateText"), "00:00");
  EXPECT_EQ(world.Text("cropCountText"), "1");
  world.Tick();
  EXPECT_EQ(world.Text("cropCreateText"), "04:59");
  world.Tick(65);
  // 1 + 65 = 66 s have passed since the colony came, and 300 - 66 = 234 s is 03:54.
  EXPECT_EQ(world.Text("cropCreateText"), "03:54");
  EXPECT_EQ(colonies.enemyCropsList.size(), 1u);
}

TEST(EnemyCropsTimer, TenColoniesRestartTheCountdownAndARemovedOneComesBackAtTheNextMark) {
  MapWorld world;
  std::vector<EnemyCrops> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(Colony(i, 40, 20));
  // The last colony is dated a full interval back, so one is due at the first mark, while the list
  // already holds ten.
  world.StoreNest({Ant(1, AntTypeS::Quene)}, ten, 10, MapWorld::kStart - 300 * kSecond);
  world.Load("main");
  world.Frames(61);
  auto& colonies = world.nestColonies();
  EXPECT_EQ(colonies.enemyCropsList.size(), 10u);
  // The due mark adds nothing to a list of ten but still moves the colony clock to now. A place
  // freed later therefore waits for the next mark instead of being filled at once.
  EXPECT_EQ(map::ElapsedSeconds(MapWorld::kStart, colonies.lastCropsAddTime), 0);
  EXPECT_EQ(world.Text("cropCountText"), "10");
  colonies.RemoveCrops(3);
  colonies.RemoveCrops(77);  // unknown: nothing
  EXPECT_EQ(world.Text("cropCountText"), "9");
  world.Tick();
  EXPECT_EQ(colonies.enemyCropsList.size(), 9u);
  EXPECT_EQ(world.Text("cropCreateText"), "04:59");
  // 1 + 298 = 299 s since the restart, one short of the interval; the next tick completes the 300.
  world.Tick(298);
  EXPECT_EQ(colonies.enemyCropsList.size(), 9u);
  world.Tick();
  ASSERT_EQ(colonies.enemyCropsList.size(), 10u);
  // The new colony takes its id from the stored counter, 10, and does not reuse the removed id 3.
  EXPECT_EQ(colonies.enemyCropsList.back().cropsId, 10);
}

TEST(EnemyCropsTimer, AnHourClosedGivesOneColonyThenThreeHundredSeconds) {
  MapWorld world;
  // An hour holds twelve intervals of 300 s, yet the list grows from two to three: missed
  // intervals are not made up, and the count restarts at the load.
  world.StoreNest({Ant(1, AntTypeS::Quene)}, {Colony(0, 40, 20), Colony(1, 50, 30)}, 2,
                  MapWorld::kStart - 3600 * kSecond);
  world.Load("main");
  world.Frames(61);
  auto& colonies = world.nestColonies();
  EXPECT_EQ(colonies.enemyCropsList.size(), 3u);
  world.Tick(299);
  EXPECT_EQ(colonies.enemyCropsList.size(), 3u);
  world.Tick();
  EXPECT_EQ(colonies.enemyCropsList.size(), 4u);
}

// A stored colony clock ahead of the device's (a clock set back, or a damaged save) counts from
// now: the next colony comes after the usual five minutes, never after a wait without end.
TEST(EnemyCropsTimer, AClockSetBackWaitsForTheStoredClockAsTheRunningGameDoes) {
  // The colony clock was stored 100 s ahead of the device (its clock went back since): the next
  // colony comes 400 s from now, and the countdown says so.
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene)}, {}, 0, MapWorld::kStart + 100 * kSecond);
  world.Load("main");
  world.Frames(61);
  auto& colonies = world.nestColonies();
  EXPECT_EQ(world.Text("cropCreateText"), "06:40");
  // After 399 of the 400 seconds one is left, so the list must still be empty.
  world.Tick(399);
  EXPECT_TRUE(colonies.enemyCropsList.empty());
  EXPECT_EQ(world.Text("cropCreateText"), "00:01");
  world.Tick();
  EXPECT_EQ(colonies.enemyCropsList.size(), 1u);
}

TEST(EnemyCropsMaking, DistanceIsDrawnBeforeKAndAttackGrowsWithDayAndCount) {
  MapWorld world;
  world.Load("main");
  auto& colonies = world.nestColonies();
  colonies.enemyCropsList.clear();
  colonies.enemyCropsIdCount = 3;  // the fourth colony of day 1
  for (std::uint64_t seed : {5u, 6u, 7u, 8u}) {
    world.runtime->random().Seed(seed);
    // A second generator with the same seed repeats the draws AddCrops makes. The probe has to
    // draw in the same order, distance and then k, or the expected figures would be swapped.
    engine::Random probe(seed);
    const int distance = probe.RandomInt(10, 50);
    const int k = probe.RandomInt(10, 50);
    colonies.AddCrops();
    const EnemyCrops& made = colonies.enemyCropsList.back();
    EXPECT_EQ(made.distance, distance) << "seed " << seed;
    // The first 1 is the day and cropsId + 1 the number of colonies made so far. Colony 3 on day 1
    // gives distance + 5 * k.
    EXPECT_EQ(made.attack, distance + k * (1 + made.cropsId + 1)) << "seed " << seed;
    EXPECT_EQ(made.food, made.attack);
    EXPECT_EQ(made.star, made.attack / 10);
    // The first seed makes colony 3 and the later ones 4 to 6, so the range is checked once. Draws
    // run from 10 to 49: 10 + 5 * 10 = 60 and 49 + 5 * 49 = 294.
    if (made.cropsId == 3) {
      EXPECT_TRUE(made.attack >= 60 && made.attack <= 294);
    }
  }
}

TEST(EnemyCropsStore, KeysRoundTripInFixedLocaleFreeForms) {
  // A zone nine hours ahead of UTC tells the two time forms apart: the colony clock is written as
  // local time (21:00), the raid's time as UTC with milliseconds (12:00:00.789Z).
  MapWorld::ResetTimeZone("Asia/Seoul");
  engine::MemoryStore store;
  EnemyCrops crops = Colony(4, 67, 23);
  crops.doAttack = true;
  crops.attackTime = MapWorld::kStart + 789;
  crops.attackAnts = {Ant(7, AntTypeS::Worker, 30, 24, 37.5f)};
  std::vector<EnemyCrops> list{crops};
  map::SaveCrops(store, list, 5, MapWorld::kStart);
  EXPECT_EQ(store.GetString("enemyCropsLastCropsAddTime"), "2026-12-22 21:00:00");
  // The party is a JSON list written as a string inside the colony's JSON, hence the escaped
  // quotes. A reader has to parse it a second time.
  EXPECT_EQ(store.GetString("enemyCropsData"),
            R"([{"doAttack":true,"cropsId":4,"attack":67,"distance":23,"food":67,"star":6,)"
            R"("attackTime":"2026-12-22T12:00:00.789Z","attackAntsS":"[{\"ID\":7,\"X\":30,)"
            R"(\"Y\":24,\"HP\":37.5,\"TYPE\":3,\"MOVE_PASSIVLE\":true}]"}])");
  const map::CropsState back = map::LoadCrops(store);
  ASSERT_EQ(back.enemyCropsList.size(), 1u);
  EXPECT_EQ(back.enemyCropsList[0].attackTime, crops.attackTime);
  ASSERT_EQ(back.enemyCropsList[0].attackAnts.size(), 1u);
  EXPECT_EQ(back.enemyCropsList[0].attackAnts[0].HP, 37.5f);
  EXPECT_EQ(back.enemyCropsIdCount, 5);
  EXPECT_EQ(back.lastCropsAddTime, MapWorld::kStart);

  // A date in another form is not guessed at: it reads as LongAgo. Missing keys give an empty list
  // and a counter of 0.
  store.SetString("enemyCropsLastCropsAddTime", "22.12.2026 21:00:00");
  EXPECT_EQ(map::LoadCrops(store).lastCropsAddTime, map::LongAgo());
  store.DeleteKey("enemyCropsData");
  store.DeleteKey("enemyCropsIdCount");
  EXPECT_TRUE(map::LoadCrops(store).enemyCropsList.empty());
  EXPECT_EQ(map::LoadCrops(store).enemyCropsIdCount, 0);
  MapWorld::ResetTimeZone(nullptr);
}

TEST(EnemyCropsStore, ElapsedSecondsRoundDownAndClamp) {
  struct Case {
    std::int64_t from, now;
    std::int32_t seconds;
  };
  // Division rounds toward minus infinity, so -1 ms is already -1 s and -1001 ms is -2 s. 2^50 ms
  // is over 10^12 s and is held at the 32-bit limit. In the last case the difference itself does
  // not fit 64 bits, so a plain subtraction would overflow before any clamp.
  const Case cases[] = {
      {0, 999, 0},
      {0, 1000, 1},
      {0, -1, -1},
      {0, -1000, -1},
      {0, -1001, -2},
      {0, std::int64_t{1} << 50, std::numeric_limits<std::int32_t>::max()},
      {std::int64_t{1} << 50, 0, std::numeric_limits<std::int32_t>::min()},
      {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
       std::numeric_limits<std::int32_t>::max()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(map::ElapsedSeconds(c.from, c.now), c.seconds) << c.from << " -> " << c.now;
  // The time left is 300 minus the elapsed seconds: 300 + 2147483648 = 2147483948, which no longer
  // fits 32 bits. That is 35791399 minutes and 8 seconds.
  EXPECT_EQ(map::CountdownText(std::numeric_limits<std::int32_t>::min()), "35791399:08");
}

// Taps a marker as a player would.
void TapMarker(MapWorld& world, int cropsId) {
  // The tap goes through the marker's button, so the wiring is tested too. An id without a marker
  // taps nothing.
  for (const auto& marker : world.mapColonies().enemyCropsObjectList)
    if (auto* item = marker->GetComponent<map::EnemyCropsItem>())
      if (item->property.cropsId == cropsId) marker->GetComponent<engine::Button>()->Tap();
}

TEST(EnemyCropsMarkers, TouchShowsTheFiguresAndMovesTheFocusButNotDuringARaid) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene)}, {Colony(0, 67, 23), Colony(1, 90, 40)}, 2,
                  MapWorld::kStart);
  world.Load("map");
  auto& colonies = world.mapColonies();
  ASSERT_EQ(colonies.enemyCropsObjectList.size(), 2u);
  for (const auto& marker : colonies.enemyCropsObjectList) {
    const engine::Vec3 at = marker->localPosition();
    EXPECT_TRUE(at.x >= -350 && at.x <= 349 && at.y >= -200 && at.y <= 449);
  }
  EXPECT_FALSE(world.Shown("noHaveCropsText"));
  EXPECT_FALSE(world.Shown("enemyPanel"));
  TapMarker(world, 0);
  EXPECT_TRUE(world.Shown("enemyPanel"));
  EXPECT_TRUE(world.Shown("attackBtn"));
  EXPECT_EQ(world.Text("damageText"), "Enemy strength: 67");
  EXPECT_EQ(world.Text("distanceText"), "Distance: 23 s");
  EXPECT_EQ(world.Text("foodText"), "Food reward: 67");
  EXPECT_EQ(world.Text("starText"), "Star reward: 6");
  EXPECT_EQ(colonies.selectEnemyId, 0);
  auto icon = [&](int i) {
    return colonies.enemyCropsObjectList[i]
        ->GetComponent<map::EnemyCropsItem>()
        ->focusIcon->activeSelf();
  };
  EXPECT_TRUE(icon(0));
  world.Frames(30);
  const float y = colonies.enemyCropsObjectList[0]->Find("focusIcon")->localPosition().y;
  EXPECT_TRUE(y >= 149 && y <= 171) << y;
  TapMarker(world, 1);
  EXPECT_FALSE(icon(0));
  EXPECT_TRUE(icon(1));
  EXPECT_EQ(world.Text("damageText"), "Enemy strength: 90");

  // The flag is set on the live list, after the markers were built, so the tap has to look at the
  // colony's present state. Selection, focus and figures all stay with colony 1.
  colonies.enemyCropsList[0].doAttack = true;
  TapMarker(world, 0);
  EXPECT_EQ(colonies.selectEnemyId, 1);
  EXPECT_TRUE(icon(1));
  EXPECT_EQ(world.Text("damageText"), "Enemy strength: 90");
}

TEST(EnemyCropsMarkers, NoColonyShowsTheNoticeAndPlacesAreNewEachTime) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene)}, {}, 0, MapWorld::kStart);
  world.Load("map");
  EXPECT_TRUE(world.Shown("noHaveCropsText"));
  std::vector<EnemyCrops> three{Colony(0, 40, 20), Colony(1, 40, 20), Colony(2, 40, 20)};
  // Replaces the colonies alone; the roster and StarMode from StoreNest stay in the store for the
  // next load.
  map::SaveCrops(world.store, three, 3, MapWorld::kStart);
  world.Load("map");
  std::vector<engine::Vec3> first;
  for (const auto& marker : world.mapColonies().enemyCropsObjectList)
    first.push_back(marker->localPosition());
  world.Load("map");
  int same = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const engine::Vec3 now = world.mapColonies().enemyCropsObjectList[i]->localPosition();
    // The comparison adds 1 for a marker whose x and y are both unchanged. One or two chance
    // repeats are allowed; all three in their old places would mean the places were not drawn
    // again.
    same += now.x == first[i].x && now.y == first[i].y;
  }
  EXPECT_LT(same, 3);
}

TEST(EnemyCropsNest, GoingToTheMapIsRefusedWhileARaidIsUnderWay) {
  MapWorld world;
  EnemyCrops raid = Colony(0, 40, 30);
  raid.doAttack = true;
  raid.attackTime = MapWorld::kStart;
  // The raid stands second in the list, so a check of the first colony alone would miss it. It
  // takes 30 s, far longer than the frames run here, and is still under way when the map is asked
  // for.
  world.StoreNest({Ant(1, AntTypeS::Quene)}, {Colony(1, 40, 20), raid}, 2, MapWorld::kStart);
  world.Load("main");
  world.Frames(2);
  frame::PanelManager::Require().GoMap();
  EXPECT_FALSE(world.runtime->LoadPending());
  world.Frames(10);
  auto* popup = world.runtime->FindWithTag(ui::kWarningTag)->GetComponent<ui::CtrlShowWngMsg>();
  EXPECT_TRUE(popup->aMsgBox->activeInHierarchy());
  EXPECT_EQ(popup->aTxt->text, "A raid is under way. Wait until the party comes home.");
  // RaidUnderWay follows the live list: clearing the flag is enough to lift the refusal.
  world.nestColonies().enemyCropsList[1].doAttack = false;
  EXPECT_FALSE(frame::PanelManager::Require().raidWatch->RaidUnderWay());
}

}  // namespace
}  // namespace map_test
