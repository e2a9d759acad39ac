// Enemies left in the nest when their day starts over: they hunt the nearest ant they can
// reach (the queen last), and one that can reach none at two restarts in a row leaves unpaid.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "frame/nest_fixture.h"
#include "nest/day_manager.h"
#include "nest/enemy_hunt.h"
#include "nest/enemy_manager.h"
#include "nest/nest_news.h"
#include "terrain/soil_manager.h"
#include "ui/language_manager.h"

namespace {

using ants::AntTypeS;
using frame_test::NestGame;
using frame_test::State;
using nest::EnemyType;
using Spot = std::pair<int, int>;

// ---------------------------------------------------------------- the search alone

struct Ground {
  terrain::WalkableMap map{};
  nest::AntCells ants;
  void Walk(int x0, int y0, int x1, int y1) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
      for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
  }
  void Ant(int id, int x, int y) {
    ants.ant[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = id;
    ants.any = true;
  }
  void Queen(int x, int y) {
    ants.queen = Spot{x, y};
    ants.queenId = 1;
    ants.any = true;
  }
};

TEST(EnemyHunt, OneSearchFindsTheNearestAntByWayNotByDistanceAndTheQueenLast) {
  struct Case {
    const char* name;
    std::function<void(Ground&)> lay;
    Spot from;
    int prey;        // 0: none
    int pathLength;  // cells, the enemy's own first
  };
  const Case cases[] = {
      {"an ant two rows below behind soil loses to one farther along the tunnel",
       [](Ground& g) {
         g.Walk(10, 10, 20, 10);  // the tunnel the enemy stands in
         g.Walk(20, 10, 20, 12);  // down at its far end
         g.Walk(10, 12, 20, 12);  // and back below it
         g.Ant(7, 10, 12);        // two cells away in a straight line, 23 by the way
         g.Ant(8, 15, 10);        // five cells along the tunnel
       },
       {10, 10},
       8,
       6},
      {"the queen on the way is passed for the ant beyond her",
       [](Ground& g) {
         g.Walk(10, 10, 20, 10);
         g.Queen(11, 10);
         g.Ant(9, 18, 10);
       },
       {10, 10},
       9,
       9},
      {"an ant on the queen's own cell loses to one farther off",
       [](Ground& g) {
         g.Walk(10, 10, 20, 10);
         g.Queen(12, 10);
         g.Ant(5, 12, 10);  // born on her cell: reaching it, the hunter would meet her first
         g.Walk(10, 11, 10, 15);
         g.Ant(6, 10, 15);
       },
       {10, 10},
       6,
       6},
      {"an ant on the queen's own cell when she stands in the one way on",
       [](Ground& g) {
         g.Walk(10, 10, 20, 10);
         g.Queen(12, 10);
         g.Ant(5, 12, 10);
       },
       {10, 10},
       5,
       3},
      {"the queen when no other ant can be reached",
       [](Ground& g) {
         g.Walk(10, 10, 20, 10);
         g.Queen(14, 10);
         g.Walk(30, 30, 32, 30);
         g.Ant(9, 31, 30);
       },
       {10, 10},
       1,
       5},
      {"an ant on the enemy's own cell",
       [](Ground& g) {
         g.Walk(10, 10, 20, 10);
         g.Ant(4, 10, 10);
       },
       {10, 10},
       4,
       1},
      {"from open air above the floor (the enemy's cell cannot be stood on)",
       [](Ground& g) {
         g.Walk(5, 24, 15, 24);
         g.Ant(3, 12, 24);
       },
       {10, 23},
       3,
       4},
      {"an ant standing in a cell that cannot be stood on, beside the tunnel",
       [](Ground& g) {
         g.Walk(10, 10, 15, 10);
         g.Ant(6, 16, 10);
       },
       {10, 10},
       6,
       7},
      {"nobody in reach",
       [](Ground& g) {
         g.Walk(10, 10, 20, 10);
         g.Walk(10, 14, 20, 14);
         g.Ant(2, 12, 14);
         g.Queen(13, 14);
       },
       {10, 10},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ground ground;
    c.lay(ground);
    const auto prey = nest::FindPrey(ground.map, ground.ants, c.from.first, c.from.second);
    ASSERT_EQ(prey.has_value(), c.prey != 0);
    if (!prey) continue;
    EXPECT_EQ(prey->antId, c.prey);
    EXPECT_EQ(prey->queen, c.prey == 1);
    ASSERT_EQ(static_cast<int>(prey->path.size()), c.pathLength);
    EXPECT_EQ(prey->path.front(), c.from);
    // Every step is to a side neighbour.
    for (std::size_t i = 1; i < prey->path.size(); ++i)
      EXPECT_EQ(std::abs(prey->path[i].first - prey->path[i - 1].first) +
                    std::abs(prey->path[i].second - prey->path[i - 1].second),
                1);
  }
}

// A hunter that meets the queen on its way fights her there, so it goes round her where a way
// round exists, and through her cell only where she stands in the one way on.
TEST(EnemyHunt, TheWayToAnotherAntGoesRoundTheQueen) {
  Ground ground;
  ground.Walk(10, 10, 20, 10);
  ground.Walk(11, 11, 13, 11);  // a loop below the tunnel, round the queen's cell
  ground.Queen(12, 10);
  ground.Ant(9, 16, 10);
  const auto prey = nest::FindPrey(ground.map, ground.ants, 10, 10);
  ASSERT_TRUE(prey.has_value());
  EXPECT_EQ(prey->antId, 9);
  EXPECT_EQ(prey->path.size(), 9u) << "two cells longer than the way through her";
  for (const auto& cell : prey->path) EXPECT_NE(cell, std::pair(12, 10));
}

// ---------------------------------------------------------------- in the nest

class HuntNest : public NestGame {
 public:
  nest::DayManager& day() { return nest::DayManager::Require(); }
  nest::EnemyManager& enemies() { return nest::EnemyManager::Require(); }
  ants::AntItem& queen() { return *roster().GetAntByID(1); }
  int EnemyCount() {
    int n = 0;
    for (const auto& enemy : enemies().enemys) n += enemy ? 1 : 0;
    return n;
  }
  /// Pins an ant on a cell, as a player leaves it there.
  void Pin(ants::AntItem& ant, int x, int y) {
    ant.StopAction();
    ant.SetMovePassivle(false);
    ant.X = x;
    ant.Y = y;
    ant.gameObject().SetLocalPosition(terrain::CellPosition(x, y));
  }
  /// Runs the clock out from one second left; true when the day ended within a few seconds.
  /// Ends the day and goes on past its report, as the player's tap does.
  bool EndDay() {
    day().SetLastDayTime(1);
    for (int i = 0; i < 200; ++i) {
      Frames(1);
      if (day().lastDayTime() == nest::DayManager::dayTime) return Click("DayReportPanel.Close");
    }
    return false;
  }
  bool NewsSays(const std::string& key) {
    const std::vector<std::string> lines = nest::NestNews::Live()->Lines();
    return std::find(lines.begin(), lines.end(), Language()->GetText(key)) != lines.end();
  }
};

TEST(EnemyHunt, AnEnemyFarFromEveryAntIsMetOnceItsDayStartsOverAndTheNextWaveFollows) {
  HuntNest game;
  // The colony's ants are fixed: four pinned soldiers on the surface far right, the queen pinned
  // beyond them; the grasshopper at the far left of the surface, 43 cells from the nearest.
  game.Pin(game.queen(), 58, 24);
  const float soldierHp = ants::AntManager::GetAntByAntType(AntTypeS::Soldier)->maxHp;
  for (int i = 0; i < 4; ++i)
    game.roster().AddAnt(AntTypeS::Soldier, 45, 24, 100 + i, soldierHp, false);
  nest::EnemyItem* enemy = game.enemies().AddEnemy(EnemyType::caelifera, 2, 24, 50, 100);
  ASSERT_NE(enemy, nullptr);
  const std::int32_t stars = game.user().starCount();

  ASSERT_TRUE(game.EndDay());
  ASSERT_EQ(game.EnemyCount(), 1) << "the enemy is still far off when the day first ends";
  EXPECT_EQ(game.user().dayCount(), 1);
  EXPECT_EQ(game.day().restartsInARow(), 1);
  EXPECT_TRUE(game.enemies().enemys.front()->hunting());

  // Within the retried day it walks to the soldiers, who kill it.
  int frames = 0;
  while (game.EnemyCount() > 0 && game.user().dayCount() == 1 && frames < 200 * 60) {
    game.Frames(1);
    ++frames;
  }
  EXPECT_EQ(game.EnemyCount(), 0) << "still out after " << frames / 60 << " s";
  EXPECT_EQ(game.user().dayCount(), 1) << "met before the retried day ran out";
  EXPECT_EQ(game.user().starCount(), stars + 3);
  ASSERT_NE(game.roster().GetAntByID(1), nullptr) << "the queen lives";

  // And so the day's end brings the next wave: day 1's one enemy, roaming again.
  ASSERT_TRUE(game.EndDay());
  EXPECT_EQ(game.user().dayCount(), 2);
  EXPECT_EQ(game.day().restartsInARow(), 0);
  ASSERT_EQ(game.EnemyCount(), 1);
  EXPECT_FALSE(game.enemies().enemys.front()->hunting());
}

TEST(EnemyHunt, AnEnemyThatCanReachNoAntLeavesUnpaidAtTheSecondRestartInARow) {
  struct Case {
    const char* name;
    std::function<nest::EnemyItem*(HuntNest&)> place;
  };
  const Case cases[] = {
      {"held above closed entry columns",
       [](HuntNest& g) {
         for (int x = 0; x < nest::kEnemyEntryColumns; ++x) g.Cell(x, 0).SetState(State::filled);
         return g.enemies().AddEnemyAt(EnemyType::spider, 5);
       }},
      {"walled into a pocket under the colony",
       [](HuntNest& g) {
         g.Cell(10, 50).SetState(State::diged);
         return g.enemies().AddEnemy(EnemyType::larva, 10, 50, 60, 150);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HuntNest game;
    game.Pin(game.queen(), 40, 24);
    ASSERT_NE(c.place(game), nullptr);
    game.Frames(2);
    const std::int32_t stars = game.user().starCount();

    ASSERT_TRUE(game.EndDay());
    ASSERT_EQ(game.EnemyCount(), 1) << "one restart is not enough";
    EXPECT_EQ(game.enemies().enemys.front()->unreachableRestarts, 1);
    EXPECT_FALSE(game.NewsSays("ENEMY_LEFT_NEST"));

    ASSERT_TRUE(game.EndDay());
    EXPECT_EQ(game.EnemyCount(), 0) << "it leaves at the second";
    EXPECT_EQ(game.user().starCount(), stars) << "leaving pays nothing";
    EXPECT_EQ(game.user().dayCount(), 1);
    EXPECT_EQ(game.day().restartsInARow(), 2);
    game.Frames(2);
    EXPECT_TRUE(game.NewsSays("ENEMY_LEFT_NEST"));

    ASSERT_TRUE(game.EndDay());
    EXPECT_EQ(game.user().dayCount(), 2) << "the next day's end brings the wave";
  }
}

TEST(EnemyHunt, AnEnemyThatLosesItsLastPreyAfterARestartLeavesAtTheNextOne) {
  // A larva walled into a pocket with a soldier, the queen far off on the surface: at the first
  // restart it can reach the soldier; the soldier dies in the retried day, and from then on the
  // larva can reach no ant. The day starts over twice, never three times.
  HuntNest game;
  game.Pin(game.queen(), 40, 24);
  game.Cell(10, 50).SetState(State::diged);
  game.Cell(11, 50).SetState(State::diged);
  ASSERT_NE(game.enemies().AddEnemy(EnemyType::larva, 10, 50, 60, 150), nullptr);
  const float hp = ants::AntManager::GetAntByAntType(AntTypeS::Soldier)->maxHp;
  ants::AntItem* soldier = game.roster().AddAnt(AntTypeS::Soldier, 11, 50, 300, hp, false);
  ASSERT_NE(soldier, nullptr);
  game.Frames(2);
  ASSERT_TRUE(game.EndDay());
  ASSERT_EQ(game.EnemyCount(), 1);
  EXPECT_EQ(game.enemies().enemys.front()->unreachableRestarts, 0) << "the soldier is in reach";
  soldier->SetHp(0);
  game.Frames(30);
  ASSERT_TRUE(game.EndDay());
  EXPECT_EQ(game.EnemyCount(), 0) << "it leaves at the second restart";
  EXPECT_EQ(game.day().restartsInARow(), 2);
  ASSERT_TRUE(game.EndDay());
  EXPECT_EQ(game.user().dayCount(), 2) << "the next day's end brings the wave";
}

TEST(EnemyHunt, AnEnemyThatFindsAWayAgainStartsItsCountAfresh) {
  HuntNest game;
  game.Pin(game.queen(), 40, 24);
  game.Cell(10, 50).SetState(State::diged);
  ASSERT_NE(game.enemies().AddEnemy(EnemyType::spider, 10, 50, 60, 150), nullptr);
  game.Frames(2);
  ASSERT_TRUE(game.EndDay());
  EXPECT_EQ(game.enemies().enemys.front()->unreachableRestarts, 1);
  // A worker digs down to it: a pinned ant in the pocket beside it, reachable now.
  game.Cell(11, 50).SetState(State::diged);
  const float hp = ants::AntManager::GetAntByAntType(AntTypeS::Soldier)->maxHp;
  game.roster().AddAnt(AntTypeS::Soldier, 11, 50, 300, hp, false);
  ASSERT_TRUE(game.EndDay());
  ASSERT_EQ(game.EnemyCount(), 1) << "it can reach the soldier: it stays and fights";
  EXPECT_EQ(game.enemies().enemys.front()->unreachableRestarts, 0);
}

TEST(EnemyHunt, TheHuntIsKeptWithTheEnemysRecordThroughASave) {
  // A walled-in larva, one restart without a way to the colony behind it, saved and put back:
  // it still hunts with its count, and so leaves at the next restart, not two later.
  HuntNest game;
  game.Pin(game.queen(), 40, 24);
  game.Cell(10, 50).SetState(State::diged);
  ASSERT_NE(game.enemies().AddEnemy(EnemyType::larva, 10, 50, 60, 150), nullptr);
  game.Frames(2);
  ASSERT_TRUE(game.EndDay());
  ASSERT_EQ(game.enemies().enemys.front()->unreachableRestarts, 1);
  game.enemies().Save();
  EXPECT_EQ(game.store.GetString(nest::kEnemyDataKey),
            "[{\"ID\":60,\"X\":10,\"Y\":50,\"HP\":150.0,\"TYPE\":3,\"HUNT\":1}]");

  // What the stored member gives: none is a roaming enemy (every save before hunts were kept);
  // a count play reaches comes back as it was; anything else hunts from a count play reaches.
  struct Case {
    const char* member;  // appended to the record
    bool hunting;
    int count;
  } cases[] = {{"", false, 0},
               {",\"HUNT\":0", true, 0},
               {",\"HUNT\":1", true, 1},
               {",\"hunt\":1", true, 1},
               {",\"HUNT\":7", true, 1},
               {",\"HUNT\":-1", true, 0},
               {",\"HUNT\":\"yes\"", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    game.store.SetString(
        nest::kEnemyDataKey,
        std::string("[{\"ID\":60,\"X\":10,\"Y\":50,\"HP\":150.0,\"TYPE\":3") + c.member + "}]");
    ASSERT_TRUE(game.enemies().Load());
    ASSERT_EQ(game.EnemyCount(), 1);
    const nest::EnemyItem& enemy = *game.enemies().enemys.front();
    EXPECT_EQ(enemy.hunting(), c.hunting);
    EXPECT_EQ(enemy.unreachableRestarts, c.count);
  }

  // Loaded with its one restart, it leaves at the next.
  game.store.SetString(nest::kEnemyDataKey,
                       "[{\"ID\":60,\"X\":10,\"Y\":50,\"HP\":150.0,\"TYPE\":3,\"HUNT\":1}]");
  ASSERT_TRUE(game.enemies().Load());
  game.Frames(2);
  ASSERT_TRUE(game.EndDay());
  EXPECT_EQ(game.EnemyCount(), 0);
}

}  // namespace
