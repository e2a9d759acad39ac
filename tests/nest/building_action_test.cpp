// What traps and stings do: a trap holds the first enemy that steps into its cell, then is
// ready again 10 s after it lets go; a sting strikes every enemy in its cell and the eight
// around it, and its kills pay as any kill.

#include <gtest/gtest.h>

#include <vector>

#include "nest/day_fixture.h"
#include "nest/enemy_item.h"

namespace day_test {
namespace {

using nest::BuildingItem;
using nest::BuildingTypeS;
using nest::EnemyItem;
using EnemyKind = Assets::GameScript::Items::EnemyType::EnemyType;

// The surface row: open cells with soil under them, where enemies land and walk.
constexpr int kRow = 24;
constexpr int kTrapX = 30;

// Sends an enemy along the surface row from column `from` to column `to`; it takes no other way
// meanwhile.
void WalkAlongTheSurface(DayNest& nest, EnemyItem& enemy, int from, int to) {
  nest::CellList path;
  for (int x = from; from < to ? x <= to : x >= to; x += from < to ? 1 : -1)
    path.emplace_back(&nest.Cell(x, kRow));
  enemy.working = true;
  enemy.StartAction(enemy.WorkMoveSoil(std::move(path)));
}

// Seconds until the enemy stands in column x, at most `limit`; -1 if never.
double SecondsUntilColumn(DayNest& nest, const engine::Ref<EnemyItem>& enemy, int x, double limit) {
  const int frames =
      nest.FramesUntil([&] { return enemy && enemy->X == x; }, static_cast<int>(limit * 60));
  return frames < 0 ? -1 : frames / 60.0;
}

EnemyItem& Grasshopper(DayNest& nest, int x, int y, int id) {
  EnemyItem* enemy = nest.enemies().AddEnemy(EnemyKind::caelifera, x, y, id, 100);
  EXPECT_NE(enemy, nullptr);
  return *enemy;
}

TEST(Trap, HoldsTheEnemyThatStepsInForThreeSeconds) {
  // The same walk over the surface, once past an open cell and once through a trap.
  double walk[2] = {0, 0};
  for (bool trapped : {false, true}) {
    DayNest nest;
    BuildingItem* trap = nullptr;
    if (trapped) trap = nest.buildings().AddBuilding(BuildingTypeS::trap, kTrapX, kRow, 0);
    engine::Ref<EnemyItem> enemy(&Grasshopper(nest, kTrapX - 3, kRow, 1));
    WalkAlongTheSurface(nest, *enemy, kTrapX - 3, kTrapX + 3);
    ASSERT_GE(SecondsUntilColumn(nest, enemy, kTrapX, 10), 0);
    nest.Frames(2);
    if (trap) {
      EXPECT_EQ(trap->heldEnemyId(), 1);
      EXPECT_TRUE(enemy->held());
      EXPECT_FALSE(trap->armed());
      // The trap shows it has sprung, and its cage closes over the enemy where it stands.
      EXPECT_EQ(trap->picture->index, BuildingItem::kTrapSprungSprite);
      ASSERT_TRUE(trap->effect->gameObject().activeInHierarchy());
      const engine::Vec3 cage = trap->effect->gameObject().localPosition();
      EXPECT_NEAR(trap->gameObject().localPosition().x + cage.x,
                  enemy->gameObject().localPosition().x, 1);
    }
    walk[trapped] = SecondsUntilColumn(nest, enemy, kTrapX + 3, 20);
    ASSERT_GE(walk[trapped], 0);
    if (trap) {
      EXPECT_EQ(trap->heldEnemyId(), 0);
      EXPECT_FALSE(trap->effect->gameObject().activeInHierarchy()) << "the cage opens";
    }
  }
  EXPECT_NEAR(walk[1] - walk[0], BuildingItem::kTrapHoldSeconds, 0.1);
}

// A second enemy crosses the trap some seconds after the first stepped in: while the trap is
// sprung (3 s of holding and 10 s of setting) it walks through, after that it is caught too.
// A first enemy killed in the cage after 1 s is let go then: the trap is ready 11 s after it
// caught.
TEST(Trap, IsReadyAgainTenSecondsAfterItLetsGo) {
  struct Case {
    double secondsLater;
    bool caught;
    bool firstKilled;
  };
  const Case cases[] = {{5, false, false},
                        {12, false, false},
                        {14, true, false},
                        {10, false, true},
                        {12, true, true}};
  for (const Case& c : cases) {
    DayNest nest;
    BuildingItem& trap = *nest.buildings().AddBuilding(BuildingTypeS::trap, kTrapX, kRow, 0);
    engine::Ref<EnemyItem> first(&Grasshopper(nest, kTrapX - 1, kRow, 1));
    WalkAlongTheSurface(nest, *first, kTrapX - 1, kTrapX + 4);
    ASSERT_GE(SecondsUntilColumn(nest, first, kTrapX, 5), 0);
    nest.Frames(2);
    ASSERT_TRUE(first->held());
    if (c.firstKilled) {
      nest.Seconds(1);
      first->SetHp(0);
      nest.Seconds(c.secondsLater - 2);
    } else {
      nest.Seconds(c.secondsLater - 1);
    }
    engine::Ref<EnemyItem> second(&Grasshopper(nest, kTrapX - 1, kRow, 2));
    WalkAlongTheSurface(nest, *second, kTrapX - 1, kTrapX + 1);
    ASSERT_GE(SecondsUntilColumn(nest, second, kTrapX, 5), 0);
    nest.Frames(2);
    EXPECT_EQ(second->held(), c.caught) << c.secondsLater;
    // Still setting itself, or sprung again on the second.
    EXPECT_FALSE(trap.armed()) << c.secondsLater;
    EXPECT_EQ(trap.picture->index, BuildingItem::kTrapSprungSprite) << c.secondsLater;
  }
}

TEST(Trap, AHeldEnemyStillFightsTheAntThatTouchesIt) {
  DayNest nest;
  nest.buildings().AddBuilding(BuildingTypeS::trap, kTrapX, kRow, 0);
  engine::Ref<EnemyItem> enemy(&Grasshopper(nest, kTrapX - 1, kRow, 1));
  WalkAlongTheSurface(nest, *enemy, kTrapX - 1, kTrapX + 4);
  ASSERT_GE(SecondsUntilColumn(nest, enemy, kTrapX, 5), 0);
  nest.Frames(2);
  ASSERT_TRUE(enemy->held());
  engine::Ref<ants::AntItem> ant(
      nest.roster().AddAnt(ants::AntTypeS::Worker, kTrapX, kRow, 50, 100, false));
  nest.Seconds(1);
  EXPECT_EQ(enemy->attackAntId, 50);
  // A grasshopper takes 20 hit points a second.
  EXPECT_LT(ant->hp(), 90);
  EXPECT_EQ(enemy->X, kTrapX);
}

TEST(Trap, ALoadedTrapIsReadyAndKeepsItsStoredForm) {
  DayNest nest;
  nest.buildings().AddBuilding(BuildingTypeS::trap, kTrapX, kRow, 0);
  engine::Ref<EnemyItem> enemy(&Grasshopper(nest, kTrapX - 1, kRow, 1));
  WalkAlongTheSurface(nest, *enemy, kTrapX - 1, kTrapX + 4);
  ASSERT_GE(SecondsUntilColumn(nest, enemy, kTrapX, 5), 0);
  nest.Frames(2);
  ASSERT_FALSE(nest.buildings().buildings[0]->armed());
  nest.buildings().Save();
  EXPECT_EQ(nest.store.GetString(nest::kBuildingDataKey), R"([{"ID":1,"X":30,"Y":24,"TYPE":1}])");
  nest.LoadNest();
  ASSERT_TRUE(nest.buildings().Load());
  ASSERT_EQ(nest.buildings().buildings.size(), 1u);
  EXPECT_TRUE(nest.buildings().buildings[0]->armed());
  EXPECT_EQ(nest.buildings().buildings[0]->picture->index, 1);
}

TEST(Sting, StrikesItsCellAndTheEightAroundTenHitPointsASecond) {
  DayNest nest;
  // A pocket dug under the surface row beside the sting: a cell diagonal to it.
  nest.Cell(kTrapX + 1, kRow + 1).SetState(State::diged);
  BuildingItem& sting = *nest.buildings().AddBuilding(BuildingTypeS::sting, kTrapX, kRow, 0);
  struct Case {
    int dx, dy;
    bool reached;
  };
  const Case cases[] = {{0, 0, true}, {-1, 0, true}, {1, 1, true}, {2, 0, false}, {-2, 0, false}};
  std::vector<engine::Ref<EnemyItem>> enemies;
  int id = 1;
  for (const Case& c : cases) {
    EnemyItem& enemy = Grasshopper(nest, kTrapX + c.dx, kRow + c.dy, id++);
    enemy.Hold(1000);  // each stays on its cell
    enemies.emplace_back(&enemy);
  }
  nest.Frames(2);
  EXPECT_TRUE(sting.effect->gameObject().activeInHierarchy()) << "the strike shows";
  nest.Seconds(3.5);
  EXPECT_FALSE(sting.effect->gameObject().activeInHierarchy()) << "between strikes";
  int rising = 0;
  for (auto* label : nest.runtime.FindObjectsOfType<engine::Label>())
    if (label->gameObject().parent() && label->gameObject().parent()->name == "buildingTextRoot" &&
        label->text == "-10")
      ++rising;
  EXPECT_GE(rising, 3);
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    ASSERT_TRUE(enemies[i]);
    // Four strikes in the first 3.5 s: one at once, then one every second.
    EXPECT_FLOAT_EQ(enemies[i]->hp(), cases[i].reached ? 60 : 100)
        << cases[i].dx << " " << cases[i].dy;
  }
  // A grasshopper's 100 hit points last ten strikes; each kill pays its 3 stars.
  const int stars = nest.colony().starCount();
  nest.Seconds(6.5);
  for (std::size_t i = 0; i < enemies.size(); ++i)
    EXPECT_EQ(static_cast<bool>(enemies[i]), !cases[i].reached) << cases[i].dx;
  EXPECT_EQ(nest.colony().starCount(), stars + 9);
  EXPECT_EQ(nest.EnemyCount(), 2);
}

TEST(Sting, StrikesNothingWhilePausedOrWithNoEnemyNear) {
  DayNest nest;
  BuildingItem& sting = *nest.buildings().AddBuilding(BuildingTypeS::sting, kTrapX, kRow, 0);
  nest.runtime.clock().timeScale = 0;
  engine::Ref<EnemyItem> enemy(&Grasshopper(nest, kTrapX, kRow, 1));
  nest.Seconds(3);
  EXPECT_EQ(enemy->hp(), 100);
  EXPECT_FALSE(sting.effect->gameObject().activeInHierarchy());
  nest.runtime.clock().timeScale = 1;
  enemy->Hold(1000);
  nest.Seconds(0.5);
  EXPECT_EQ(enemy->hp(), 90);
}

}  // namespace
}  // namespace day_test
