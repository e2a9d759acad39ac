/*
 * Checks the enemies from their figures and sprites through entering the grid, falling, roaming
 * and fighting ants to being stored and loaded. Tests that need a nest build their own
 * FoodEnemyNest, and game time passes there only while they run frames through Frames, Seconds or
 * RunUntil. Many steps wait on an enemy's `working` flag, which is set while it falls, walks or
 * fights and clear while it waits above the grid. Where an enemy or ant may be removed during the
 * run, it is held in an engine::Ref, which tests false once its target is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/art.h"
#include "nest/enemy_manager.h"
#include "nest/food_enemy_fixture.h"
#include "nest/i_enemy_type.h"

namespace {

using nest::EnemyItem;
using nest::EnemyType;
using nest_test::FoodEnemyNest;
using nest_test::State;
namespace types = Assets::GameScript::Items::EnemyType;

// Writes down the order in which a kind's constructor fills its record.
class RecordingEnemyType : public types::IEnemyType {
 public:
  void SetSpeeds(float, float, float) override { calls.push_back("SetSpeeds"); }
  void SetHp(float) override { calls.push_back("SetHp"); }
  void SetSpriteId(std::int32_t) override { calls.push_back("SetSpriteId"); }
  void SetGainStar(std::int32_t) override { calls.push_back("SetGainStar"); }
  void SetAnnimationPrefab(std::string) override { calls.push_back("SetAnnimationPrefab"); }
  void SetType(EnemyType) override { calls.push_back("SetType"); }
  // Setter names in call order. The arguments are dropped, so the values are checked on real kinds
  // instead.
  std::vector<std::string> calls;
};

TEST(EnemyTypeTest, KindsFillTheirRecordsInTheGamesOrder) {
  RecordingEnemyType record;
  // The filler is called directly because a kind's own constructor would fill itself and leave
  // nothing to record.
  types::FillEnemyType(record, types::FiguresOf(EnemyType::spider));
  // The whole list is compared, so an extra, missing or repeated setter call fails as well as a
  // swapped one.
  EXPECT_EQ(record.calls,
            (std::vector<std::string>{"SetSpeeds", "SetGainStar", "SetHp", "SetSpriteId",
                                      "SetAnnimationPrefab", "SetType"}));
  const types::Spider spider;
  EXPECT_EQ(spider.moveSpeed, 0.5f);
  EXPECT_EQ(spider.attackPower, 0.5f);
  EXPECT_EQ(spider.maxHp, 150);
  EXPECT_EQ(spider.spriteId, 4);
  EXPECT_EQ(spider.animationPrefab, "Animation/SpiderAnimation");
  // This 2 goes with the 20 hit points a second that APausedFightDealsNothing measures for the
  // same kind.
  EXPECT_EQ(types::Caelifera().attackPower, 2);
}

TEST(EnemyArtTest, EachKindHasTwoIdleFramesAndAnAttackFrameThatDiffer) {
  const engine::SpriteCollection enemies = art::PaintEnemies();
  EXPECT_EQ(enemies.name, art::kEnemies);
  ASSERT_EQ(enemies.sprites.size(), 12u);  // and the plain beetle at 9 to 11
  for (EnemyType type : {EnemyType::caelifera, EnemyType::larva, EnemyType::spider}) {
    // The kind's number is also the index of its first sprite: the larva's is 3, so its idle
    // frames are 3 and 4 and its attack frame is 5.
    const auto v = static_cast<std::size_t>(types::ToInt(type));
    int opaque = 0;
    // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 reads alpha alone.
    // Each comparison adds 0 or 1, which makes the sum a count of mostly opaque pixels and catches
    // a blank sprite.
    for (std::size_t i = 3; i < enemies.sprites[v].rgba.size(); i += 4)
      opaque += enemies.sprites[v].rgba[i] > 128;
    EXPECT_GT(opaque, 600) << types::EnemyTypeName(type);
    EXPECT_NE(enemies.sprites[v].rgba, enemies.sprites[v + 1].rgba) << types::EnemyTypeName(type);
    EXPECT_NE(enemies.sprites[v].rgba, enemies.sprites[v + 2].rgba) << types::EnemyTypeName(type);
    EXPECT_NE(enemies.sprites[v + 1].rgba, enemies.sprites[v + 2].rgba)
        << types::EnemyTypeName(type);
  }
}

// Runs until the enemy's first fall has ended; the row it landed in (-1 if it never did).
int LandingRow(FoodEnemyNest& nest, EnemyItem& enemy) {
  // If the enemy is removed while falling, the reference turns false, the condition can no longer
  // hold and the result is -1 instead of a read through a dead pointer. The condition also holds
  // for an enemy that has not begun to fall, so call this only once the fall is under way.
  engine::Ref<EnemyItem> ref(&enemy);
  if (!nest.RunUntil([&] { return ref && !ref->working; }, 30)) return -1;
  return ref->Y;
}

TEST(EnemyManagerTest, ANewEnemyDropsIntoALeftColumnAndFallsToTheSoil) {
  FoodEnemyNest nest;
  EnemyItem* enemy = nest.enemies().AddEnemy(EnemyType::caelifera);
  ASSERT_NE(enemy, nullptr);
  // The entry column can be any of the leftmost 20, so the test checks a range and not one value.
  EXPECT_GE(enemy->X, 0);
  EXPECT_LT(enemy->X, 20);
  EXPECT_EQ(enemy->Y, 0);
  EXPECT_EQ(enemy->id, 1);
  // The counter holds the next free id: the enemy took 1 and left 2.
  EXPECT_EQ(nest.enemies().enemyIdCount, 2);
  EXPECT_TRUE(enemy->working);
  EXPECT_EQ(enemy->hp(), 100);
  EXPECT_EQ(enemy->backImg->GetComponent<engine::SpriteAnimator>()->clips.at("Idle").frames,
            (std::vector<int>{0, 1}));
  // Row 24 is the lowest open row of an untouched grid, since row 25 is soil.
  EXPECT_EQ(LandingRow(nest, *enemy), 24);
}

TEST(EnemyManagerTest, AColumnDugDownToRow40LetsItFallThere) {
  FoodEnemyNest nest;
  // All 20 entry columns are dug, because the one the enemy will pick is not known beforehand.
  for (int x = 0; x < 20; ++x)
    for (int y = 25; y <= 40; ++y) nest.Cell(x, y).SetState(State::diged);
  EnemyItem* larva = nest.enemies().AddEnemy(EnemyType::larva);
  EXPECT_EQ(larva->backImg->GetComponent<engine::SpriteAnimator>()->clips.at("Action").frames,
            (std::vector<int>{3, 5}));
  EXPECT_EQ(LandingRow(nest, *larva), 40);
}

TEST(EnemyManagerTest, AClosedColumnSendsItToTheNearestOpenOneOrKeepsItWaiting) {
  FoodEnemyNest nest;
  // With only column 7 open, any other column picked at first has to be given up for it.
  for (int x = 0; x < 20; ++x)
    if (x != 7) nest.Cell(x, 0).SetState(State::filled);
  EnemyItem* first = nest.enemies().AddEnemy(EnemyType::spider);
  EXPECT_EQ(first->X, 7);
  EXPECT_TRUE(first->working);

  // The first enemy is already inside, so closing its column now leaves the next one no way in.
  nest.Cell(7, 0).SetState(State::filled);
  engine::Ref<EnemyItem> waiting(nest.enemies().AddEnemy(EnemyType::caelifera));
  EXPECT_TRUE(waiting->waitingEntry());
  EXPECT_FALSE(waiting->working);
  EXPECT_EQ(waiting->gameObject().localPosition().y, 6084);
  nest.Seconds(2);
  EXPECT_TRUE(waiting->waitingEntry());
  // The waiting enemy counts as a full member of the list, beside the one that got in.
  EXPECT_EQ(nest.enemies().enemys.size(), 2u);

  // A way in opens: the waiting enemy drops in there within a look.
  nest.Cell(3, 0).SetState(State::diged);
  nest.Seconds(0.25);
  EXPECT_FALSE(waiting->waitingEntry());
  EXPECT_EQ(waiting->X, 3);
  EXPECT_TRUE(waiting->working);
}

TEST(EnemyManagerTest, TheEntryColumnIsTheNearestOpenOneTheLeftOfTwoAsNear) {
  FoodEnemyNest nest;
  for (int x = 0; x < 20; ++x) nest.Cell(x, 0).SetState(State::filled);
  // With no open column at all the result is -1, which callers must not use as a column.
  EXPECT_EQ(nest::EnemyEntryColumn(nest.grid(), 5), -1);
  nest.Cell(2, 0).SetState(State::fill);  // marked for filling: still open
  nest.Cell(8, 0).SetState(State::diged);
  nest.Cell(25, 0).SetState(State::diged);  // not one of the leftmost 20
  EXPECT_EQ(nest::EnemyEntryColumn(nest.grid(), 2), 2);
  // Columns 2 and 8 are both three away from 5, and the left one wins.
  EXPECT_EQ(nest::EnemyEntryColumn(nest.grid(), 5), 2);
  EXPECT_EQ(nest::EnemyEntryColumn(nest.grid(), 6), 8);
  // Column 25 is only six away from 19 but lies outside the entry columns, so column 8, eleven
  // away, is taken.
  EXPECT_EQ(nest::EnemyEntryColumn(nest.grid(), 19), 8);
}

TEST(EnemyItemTest, RefusedMovesAreDroppedAndTriedAgainWithAnotherDirection) {
  FoodEnemyNest nest;
  // Column 0 of row 24: left is off the grid, right (two cells on) is marked for digging, down
  // is soil and up cannot be reached (row 23 gives no footing).
  nest.Cell(2, 24).SetState(State::dig);
  EnemyItem* enemy = nest.enemies().AddEnemy(EnemyType::caelifera, 0, 24, 1, 100);
  engine::Ref<EnemyItem> ref(enemy);
  // Ten seconds leave room for several tries. A refused move must change neither the cell nor the
  // position, and must not leave `working` set, or the enemy would never try again.
  nest.Seconds(10);
  EXPECT_EQ(ref->X, 0);
  EXPECT_EQ(ref->Y, 24);
  EXPECT_FALSE(ref->working);
  EXPECT_EQ(ref->gameObject().localPosition(), terrain::CellPosition(0, 24));

  // Opening this one cell makes the move to the right possible, and as a roaming move goes two
  // cells, X passes from 0 to 2.
  nest.Cell(2, 24).SetState(State::diged);
  ASSERT_TRUE(nest.RunUntil([&] { return ref->X == 2; }, 20));
  EXPECT_EQ(ref->Y, 24);
}

TEST(EnemyStoreTest, AnEnemySavedOnSoilWaitsAboveTheGridAndDropsInWhenAWayOpens) {
  // Saved while waiting above a closed grid (its column, row 0), or in a cell filled since.
  struct Case {
    const char* what;
    int x, y;
    bool topClosed;
    int entry;  // the column it drops into once a way is open
  } cases[] = {{"waiting above a closed grid", 6, 0, true, 6},
               {"in a cell filled since", 10, 30, false, 10},
               {"in a cell filled since, right of the entry columns", 45, 30, false, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FoodEnemyNest nest;
    if (c.topClosed)
      for (int x = 0; x < 20; ++x) nest.Cell(x, 0).SetState(State::filled);
    nest.Cell(c.x, c.y).SetState(State::filled);
    // LoadNest builds a new grid, so the filled cells have to be stored first. The grid is then
    // loaded before the enemies, because whether an enemy must wait depends on the soil in its
    // cell.
    nest.grid().Save();
    // The record is written by hand so that it names a cell of soil whatever the running game
    // would have stored.
    nest.store.SetString(nest::kEnemyDataKey, "[{\"ID\":2,\"X\":" + std::to_string(c.x) +
                                                  ",\"Y\":" + std::to_string(c.y) +
                                                  ",\"HP\":90.0,\"TYPE\":0}]");
    nest.store.SetInt(nest::kEnemyIdCountKey, 3);
    nest.LoadNest();
    ASSERT_TRUE(nest.grid().Load());
    ASSERT_TRUE(nest.enemies().Load());
    engine::Ref<EnemyItem> enemy(nest.enemies().GetEnemyByID(2));
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(enemy->waitingEntry()) << "it waits above the grid, not inside the soil";
    EXPECT_GT(enemy->gameObject().localPosition().y, terrain::CellPosition(0, 0).y);
    EXPECT_EQ(enemy->hp(), 90.0f);

    // Only this case can be watched waiting for long; in the others the top row is open and the
    // enemy drops in almost at once.
    if (c.topClosed) {
      nest.Seconds(2);
      EXPECT_TRUE(enemy->waitingEntry());
      // Saved again while it waits, it keeps its stored form.
      nest.enemies().Save();
      EXPECT_EQ(nest.store.GetString(nest::kEnemyDataKey),
                "[{\"ID\":2,\"X\":6,\"Y\":0,\"HP\":90.0,\"TYPE\":0}]");
      nest.Cell(c.entry, 0).SetState(State::diged);
    }
    ASSERT_TRUE(nest.RunUntil([&] { return !enemy->waitingEntry(); }, 0.25));
    // The stored column is the starting point of the search: 6 and 10 are open themselves, while
    // 45 lies beyond the entry columns and ends at 19, the nearest of them.
    EXPECT_EQ(enemy->X, c.entry);
    EXPECT_EQ(LandingRow(nest, *enemy), 24);
    const int x = enemy->X;
    // A changed column shows that the enemy took up roaming after its landing and did not stay
    // stuck in the waiting state.
    ASSERT_TRUE(nest.RunUntil([&] { return enemy->X != x; }, 30)) << "and roams again";
  }
}

TEST(EnemyItemTest, TheFigureTurnsAlongItsStepsAndIsMirroredGoingRight) {
  FoodEnemyNest nest;
  EnemyItem* enemy = nest.enemies().AddEnemy(EnemyType::caelifera, 30, 24, 1, 100);
  enemy->working = true;  // roaming leaves it alone
  engine::GameObject& figure = *enemy->backImg;
  const auto* sprite = figure.GetComponent<engine::SpriteRenderer>();
  struct Case {
    int toX, toY;
    float rotation;
    // The unmirrored figure faces left, so only a step to the right needs the flip; down and up
    // are quarter turns of the left-facing figure.
    bool mirrored;
  };
  // From (30, 24): right, left, down, up.
  const Case cases[] = {
      {31, 24, 0, true}, {29, 24, 0, false}, {30, 25, 90, false}, {30, 23, -90, false}};
  for (const Case& c : cases) {
    // No step gives 45 degrees, so a rotation that was never set cannot pass for a right one.
    figure.SetLocalRotation(45);
    enemy->StartAction(enemy->WorkMoveSoil(
        {nest.grid().getSoil(30, 24), nest.grid().getSoil(c.toX, c.toY)}, [] {}));
    nest.Frames(3);
    EXPECT_EQ(figure.localRotation(), c.rotation) << c.toX << "," << c.toY;
    EXPECT_EQ(sprite->flipX, c.mirrored) << c.toX << "," << c.toY;
    // Ends this walk so that it does not go on turning the figure during the next case.
    enemy->StopAction();
  }
}

TEST(EnemyItemTest, ASpiderWalksByGameTimeAtDoubleSpeed) {
  FoodEnemyNest nest;
  EnemyItem* spider = nest.enemies().AddEnemy(EnemyType::spider, 30, 24, 1, 150);
  spider->working = true;
  nest.runtime.clock().timeScale = 2;
  // Two cells at 1.25 cells a second of game time: 1.6 s of game time, 0.8 s of real time.
  spider->StartAction(spider->WorkMoveSoil(
      {nest.grid().getSoil(30, 24), nest.grid().getSoil(31, 24), nest.grid().getSoil(32, 24)}));
  // 0.7 s at double speed is 1.4 s of game time, or 1.75 cells: still short of the second cell.
  nest.Seconds(0.7);
  EXPECT_LT(spider->X, 32);
  EXPECT_TRUE(spider->working);
  // Now 1.8 s of game time have passed, more than the 1.6 s the walk needs.
  nest.Seconds(0.2);
  EXPECT_EQ(spider->X, 32);
  EXPECT_FALSE(spider->working);
}

// An enemy shut in at (10, 24): both cells two away along the row are marked for digging, so it
// never roams off and stays over what touches it there.
EnemyItem* ShutInEnemy(FoodEnemyNest& nest, EnemyType type) {
  nest.Cell(8, 24).SetState(State::dig);
  nest.Cell(12, 24).SetState(State::dig);
  // The enemy gets id 1 and the full hit points of its kind, which the fight timings rely on.
  return nest.enemies().AddEnemy(type, 10, 24, 1, types::FiguresOf(type).maxHp);
}

TEST(EnemyItemTest, FightsOneAntAtATimeAndANewOneOnlyAtANewTouch) {
  FoodEnemyNest nest;
  engine::Ref<EnemyItem> larva(ShutInEnemy(nest, EnemyType::larva));
  // Two pinned workers in the enemy's cell: both fight it, it fights the first.
  engine::Ref<ants::AntItem> first(
      nest.roster().AddAnt(ants::AntTypeS::Worker, 10, 24, 50, 100, false));
  engine::Ref<ants::AntItem> second(
      nest.roster().AddAnt(ants::AntTypeS::Worker, 10, 24, 51, 100, false));
  nest.Frames(2);
  EXPECT_EQ(larva->attackAntId, 50);
  EXPECT_TRUE(larva->working);
  EXPECT_EQ(first->attackEnemyId, 1);
  EXPECT_EQ(second->attackEnemyId, 1);
  EXPECT_EQ(larva->backImg->GetComponent<engine::SpriteAnimator>()->Playing(), "Action");

  // A larva takes 10 hit points a second: the first worker lasts 10 s, the second is spared.
  nest.Seconds(5);
  // Five seconds at 10 a second take about 50 off; the tolerance covers the frames spent on the
  // first touch.
  EXPECT_NEAR(first->hp(), 50, 2);
  EXPECT_EQ(second->hp(), 100);
  // Two workers take 10 hit points a second off the larva's 150.
  EXPECT_NEAR(larva->hp(), 100, 2);
  // The first worker has about 50 left, so it falls after some five more seconds.
  ASSERT_TRUE(nest.RunUntil([&] { return !first; }, 6));
  nest.Seconds(0.2);
  // An id of 0 stands for no opponent.
  EXPECT_EQ(larva->attackAntId, 0);
  EXPECT_EQ(larva->backImg->GetComponent<engine::SpriteAnimator>()->Playing(), "Idle");

  // The second worker still overlaps the larva: no new touch, so it is not fought, and it
  // finishes the larva alone.
  const int stars = nest.colony().starCount();
  // Ten seconds of two workers have left the larva about 50. One worker takes 5 a second, so it
  // needs about ten more seconds, within the limit of 15.
  ASSERT_TRUE(nest.RunUntil([&] { return !larva; }, 15));
  EXPECT_EQ(second->hp(), 100);
  EXPECT_EQ(nest.colony().starCount(), stars + 3);
  EXPECT_TRUE(nest.enemies().enemys.empty());
  // The ant is given a moment to notice that its enemy is gone and to clear its target.
  nest.Seconds(0.3);
  EXPECT_EQ(second->attackEnemyId, 0);
}

TEST(EnemyItemTest, AKillPaysThreeStarsOnceWhenTwoAntsStrikeTogether) {
  FoodEnemyNest nest;
  engine::Ref<EnemyItem> grasshopper(ShutInEnemy(nest, EnemyType::caelifera));
  nest.roster().AddAnt(ants::AntTypeS::SoldierUp, 10, 24, 50, 100, false);
  nest.roster().AddAnt(ants::AntTypeS::SoldierUp, 10, 24, 51, 100, false);
  const int stars = nest.colony().starCount();
  // Each deals 30 a second; both strike in the same frames.
  ASSERT_TRUE(nest.RunUntil([&] { return !grasshopper; }, 5));
  EXPECT_EQ(nest.colony().starCount(), stars + 3);
  // A further second would bring to light a late second payment.
  nest.Seconds(1);
  EXPECT_EQ(nest.colony().starCount(), stars + 3);
}

TEST(EnemyItemTest, EveryKindPaysThreeStarsOnceHoweverOftenItIsHitAtZero) {
  FoodEnemyNest nest;
  int id = 1;
  for (EnemyType type : {EnemyType::caelifera, EnemyType::larva, EnemyType::spider}) {
    EnemyItem* enemy = nest.enemies().AddEnemy(type, 30, 24, id, 20);
    const int stars = nest.colony().starCount();
    // This first call already kills and pays. The enemy is still used through the raw pointer
    // afterwards, so the object has to outlive its own death within the frame.
    enemy->SetHp(-4);
    enemy->SetHp(0);
    enemy->SetHp(-100);
    EXPECT_EQ(nest.colony().starCount(), stars + 3) << types::EnemyTypeName(type);
    // The lookup by id must miss the dead enemy at once, while the list itself is checked only
    // after a frame has run.
    EXPECT_EQ(nest.enemies().GetEnemyByID(id), nullptr);
    ++id;
  }
  nest.Frames(1);
  EXPECT_TRUE(nest.enemies().enemys.empty());
}

TEST(EnemyItemTest, APausedFightDealsNothing) {
  FoodEnemyNest nest;
  ShutInEnemy(nest, EnemyType::caelifera);
  engine::Ref<ants::AntItem> ant(
      nest.roster().AddAnt(ants::AntTypeS::Worker, 10, 24, 50, 100, false));
  // The fight has to be under way before the pause, or the test would only show that no fight
  // began.
  nest.Frames(2);
  nest.runtime.clock().timeScale = 0;
  nest.Seconds(3);
  EXPECT_EQ(ant->hp(), 100);
  nest.runtime.clock().timeScale = 1;
  // A grasshopper takes 20 a second.
  nest.Seconds(1);
  EXPECT_NEAR(ant->hp(), 80, 3);
}

TEST(EnemyStoreTest, EnemiesComeBackInTheirCellsWithTheirHitPointsAndIds) {
  FoodEnemyNest nest;
  nest.enemies().AddEnemy(EnemyType::larva, 15, 20, 4, 150)->SetHp(37.5f);
  nest.enemies().AddEnemy(EnemyType::spider, 40, 24, 6, 150);
  // The test chose ids 4 and 6 itself, so it also sets the next free id, 7.
  nest.enemies().enemyIdCount = 7;
  nest.enemies().GetEnemyByID(4)->working = true;  // stays at row 20 for the save
  nest.enemies().GetEnemyByID(4)->StopAction();
  nest.enemies().Save();
  const std::string data = nest.store.GetString(nest::kEnemyDataKey);
  // Cuts the array after its first closing brace, which leaves the larva's record alone.
  EXPECT_EQ(data.substr(0, data.find('}') + 1),
            "[{\"ID\":4,\"X\":15,\"Y\":20,\"HP\":37.5,\"TYPE\":3}");
  EXPECT_EQ(nest.store.GetInt(nest::kEnemyIdCountKey), 7);

  nest.LoadNest();
  // A fresh nest counts from 1, so the 7 seen after loading can only come from the store.
  EXPECT_EQ(nest.enemies().enemyIdCount, 1);
  ASSERT_TRUE(nest.enemies().Load());
  ASSERT_EQ(nest.enemies().enemys.size(), 2u);
  engine::Ref<EnemyItem> larva(nest.enemies().GetEnemyByID(4));
  ASSERT_TRUE(larva);
  EXPECT_EQ(larva->hp(), 37.5f);
  EXPECT_EQ(larva->enemyType->type, EnemyType::larva);
  EXPECT_TRUE(larva->hpBackImg->activeSelf());
  EXPECT_EQ(nest.enemies().enemyIdCount, 7);
  // The restored counter is put to use: the next enemy gets 7 and clashes with neither loaded id.
  EXPECT_EQ(nest.enemies().AddEnemy(EnemyType::caelifera)->id, 7);
  // It falls on from row 20 to the soil and roams again.
  EXPECT_EQ(LandingRow(nest, *larva), 24);
  const int x = larva->X;
  ASSERT_TRUE(nest.RunUntil([&] { return larva->X != x; }, 30));
}

TEST(EnemyStoreTest, BadRecordsAreLeftOutAndUnreadableKeysRefuseTheLoad) {
  FoodEnemyNest nest;
  nest.store.SetString(nest::kEnemyDataKey,
                       "[{\"ID\":1,\"X\":2,\"Y\":24,\"HP\":10.0,\"TYPE\":4},"  // no such kind
                       "{\"ID\":2,\"X\":-1,\"Y\":5,\"HP\":10.0,\"TYPE\":0},"   // off the grid
                       "{\"ID\":3,\"X\":2,\"Y\":24,\"HP\":-3.0,\"TYPE\":0},"   // dead
                       "{\"ID\":9,\"X\":2,\"Y\":24,\"HP\":10.0,\"TYPE\":6},"
                       "{\"ID\":9,\"X\":3,\"Y\":24,\"HP\":10.0,\"TYPE\":0}]");  // id used
  // The stored counter lies below the surviving id 9, so loading has to raise it to 10 to keep new
  // ids unique.
  nest.store.SetInt(nest::kEnemyIdCountKey, 5);
  ASSERT_TRUE(nest.enemies().Load());
  ASSERT_EQ(nest.enemies().enemys.size(), 1u);
  // Of the two records with id 9 the earlier one is kept.
  EXPECT_EQ(nest.enemies().enemys[0]->id, 9);
  EXPECT_EQ(nest.enemies().enemyIdCount, 10);

  // An object in place of the array refuses the whole load, unlike a bad record inside an array,
  // which is merely left out.
  nest.store.SetString(nest::kEnemyDataKey, "{\"ID\":1}");
  EXPECT_FALSE(nest.enemies().Load());
  nest.store.DeleteKey(nest::kEnemyDataKey);
  EXPECT_FALSE(nest.enemies().Load());
  // Both refused loads leave the enemies already in the nest untouched.
  EXPECT_EQ(nest.enemies().enemys.size(), 1u);
}

}  // namespace
