// The live ant meeting food and enemies: harvests and fights started by contact, what cuts off
// what, what a paused game deals, and the walk to food. Small food and enemy items of the test's
// own stand in for the nest's.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ant_fixture.h"
#include "ants/nest_targets.h"

namespace {

using ants::AntItem;
using ants::AntTypeS;
using Assets::GameScript::Items::AntType::FiguresOf;
using terrain::CellPosition;
using State = terrain::SoilItem::SoilState;

class TestTargets;

/// A food item: leaves the nest, paid once, when its hit points run out.
class TestFood : public ants::Harvestable {
 public:
  float hp() const override { return hp_; }
  void SetHp(float value) override;
  float hp_ = 100;
  TestTargets* targets = nullptr;
};

/// An enemy: leaves the nest, paid once, when its hit points run out.
class TestEnemy : public ants::Attackable {
 public:
  float hp() const override { return hp_; }
  void SetHp(float value) override;
  float hp_ = 100;
  TestTargets* targets = nullptr;
};

class TestTargets : public ants::NestTargets {
 public:
  std::vector<ants::Harvestable*> Foods() const override {
    std::vector<ants::Harvestable*> live;
    for (const auto& food : foods)
      if (food) live.push_back(food.Get());
    return live;
  }
  ants::Harvestable* GetFoodByID(int id) const override {
    for (const auto& food : foods)
      if (food && food->id == id) return food.Get();
    return nullptr;
  }
  ants::Attackable* GetEnemyByID(int id) const override {
    for (const auto& enemy : enemies)
      if (enemy && enemy->id == id) return enemy.Get();
    return nullptr;
  }
  std::vector<engine::Ref<TestFood>> foods;
  std::vector<engine::Ref<TestEnemy>> enemies;
  int foodPaid = 0;
  int starsPaid = 0;
};

void TestFood::SetHp(float value) {
  hp_ = value;
  if (value > 0 || !gameObject().IsAlive()) return;
  ++targets->foodPaid;
  runtime().Destroy(gameObject());
}

void TestEnemy::SetHp(float value) {
  hp_ = value;
  if (value > 0 || !gameObject().IsAlive()) return;
  ++targets->starsPaid;
  runtime().Destroy(gameObject());
}

class AntContactTest : public ::testing::Test {
 protected:
  AntContactTest() {
    nest.roster().targets = targets;
    nest.roster().RemoveAnt(*nest.roster().GetAntByID(1));
  }

  AntItem& Add(AntTypeS type, int x, int y) {
    return *nest.roster().AddAnt(type, x, y, nextId++, FiguresOf(type).maxHp, true);
  }
  /// An item object tagged `tag` at the cell, with a contact volume as the nest's items have.
  engine::GameObject& Item(const char* tag, int x, int y) {
    engine::GameObject& object = nest.runtime.CreateObject(tag);
    object.tag = tag;
    object.SetLocalPosition(CellPosition(x, y));
    object.AddComponent<engine::TriggerVolume>(engine::Vec2{48, 48});
    return object;
  }
  TestFood& Food(int x, int y, bool falling = false, float hp = 100) {
    auto& food = Item("Food", x, y).AddComponent<TestFood>();
    food.id = nextItemId++;
    food.X = x;
    food.Y = y;
    food.working = falling;
    food.hp_ = hp;
    food.targets = targets.get();
    targets->foods.emplace_back(&food);
    return food;
  }
  TestEnemy& Enemy(int x, int y, float hp = 100) {
    auto& enemy = Item("Enemy", x, y).AddComponent<TestEnemy>();
    enemy.id = nextItemId++;
    enemy.hp_ = hp;
    enemy.targets = targets.get();
    targets->enemies.emplace_back(&enemy);
    return enemy;
  }
  static std::string Clip(AntItem& ant) {
    return ant.backImg->GetComponent<engine::SpriteAnimator>()->Playing();
  }
  /// Runs frames until `done` holds; the number of frames it took, or -1 after `limit`.
  template <class F>
  int RunUntil(F done, int limit = 1200) {
    for (int i = 1; i <= limit; ++i) {
      nest.Frames(1);
      if (done()) return i;
    }
    return -1;
  }

  ants_test::AntNest nest;
  std::shared_ptr<TestTargets> targets = std::make_shared<TestTargets>();
  int nextId = 10;
  int nextItemId = 101;
};

TEST_F(AntContactTest, AnEnemyEndsAHarvestAtOnceAndFoodNeverInterruptsAFight) {
  AntItem& ant = Add(AntTypeS::Worker, 30, 24);
  TestFood& food = Food(30, 24);
  nest.Frames(1);
  EXPECT_EQ(ant.attackFoodId, food.id);
  EXPECT_TRUE(ant.working);
  EXPECT_EQ(Clip(ant), "Action");
  nest.Frames(60);
  // 10 x workSpeed a second of game time, taken in steps of at least 0.1 s.
  EXPECT_NEAR(food.hp(), 90, 1.1);

  TestEnemy& enemy = Enemy(30, 24, 6);
  nest.Frames(1);
  EXPECT_EQ(ant.attackFoodId, 0);
  EXPECT_EQ(ant.attackEnemyId, enemy.id);
  const float eaten = food.hp();
  TestFood& second = Food(30, 24);
  nest.Frames(60);
  EXPECT_EQ(food.hp(), eaten) << "the harvest ended";
  EXPECT_EQ(second.hp(), 100) << "food is ignored during a fight";
  EXPECT_EQ(ant.attackFoodId, 0);
  // 10 x attackPower (0.5) a second.
  EXPECT_NEAR(enemy.hp(), 1, 0.6);

  // The enemy falls; the next step finds it gone and the ant is idle again.
  ASSERT_GT(RunUntil([&] { return ant.attackEnemyId == 0; }), 0);
  EXPECT_EQ(targets->starsPaid, 1);
  EXPECT_FALSE(ant.working);
  EXPECT_EQ(Clip(ant), "Idle");
}

TEST_F(AntContactTest, APausedFightDealsNothingAndDoubleSpeedDealsDouble) {
  AntItem& ant = Add(AntTypeS::Soldier, 30, 24);
  TestEnemy& enemy = Enemy(30, 24, 1000);
  nest.Frames(1);
  ASSERT_EQ(ant.attackEnemyId, enemy.id);
  nest.runtime.clock().timeScale = 0;
  nest.Frames(120);
  EXPECT_EQ(enemy.hp(), 1000);
  EXPECT_EQ(ant.attackEnemyId, enemy.id) << "the fight waits on";

  nest.runtime.clock().timeScale = 1;
  float before = enemy.hp();
  nest.Frames(120);
  const float normal = before - enemy.hp();
  EXPECT_NEAR(normal, 20, 1.1);  // 10 x attackPower 1 for two seconds
  nest.runtime.clock().timeScale = 2;
  before = enemy.hp();
  nest.Frames(120);
  EXPECT_NEAR(before - enemy.hp(), 2 * normal, 2.1);
}

TEST_F(AntContactTest, AFightCutsOffADigAndTheMarkGoesBackToItsQueue) {
  AntItem& ant = Add(AntTypeS::Worker, 30, 24);
  terrain::SoilItem& below = *nest.grid().getSoil(30, 25);
  terrain::SoilItem& other = *nest.grid().getSoil(40, 25);
  below.SetState(State::dig);
  other.SetState(State::dig);
  nest.Frames(30);
  ASSERT_EQ(ant.workSoil(), below.id);
  const float progress = below.workProgress();
  ASSERT_LT(progress, 100);

  Enemy(30, 24, 1000);
  nest.Frames(1);
  EXPECT_EQ(ant.workSoil(), 0);
  ASSERT_EQ(nest.working().DigWorkings.size(), 2u);
  EXPECT_EQ(nest.working().DigWorkings[0].Get(), &other);
  EXPECT_EQ(nest.working().DigWorkings[1].Get(), &below);
  nest.Frames(60);
  EXPECT_EQ(below.workProgress(), progress) << "nobody digs during the fight";
}

TEST_F(AntContactTest, FoodStillFallingIsIgnoredUntilItIsMetAnew) {
  AntItem& ant = Add(AntTypeS::Worker, 30, 24);
  ant.SetMovePassivle(false);  // stays on its cell through its idle looks
  TestFood& food = Food(30, 24, true);
  nest.Frames(1);
  EXPECT_EQ(ant.attackFoodId, 0);
  food.working = false;  // landed, still overlapping
  nest.Frames(30);
  EXPECT_EQ(ant.attackFoodId, 0);
  EXPECT_EQ(food.hp(), 100);

  food.gameObject().SetLocalPosition(CellPosition(32, 24));
  nest.Frames(1);
  food.gameObject().SetLocalPosition(CellPosition(30, 24));
  nest.Frames(1);
  EXPECT_EQ(ant.attackFoodId, food.id);
}

TEST_F(AntContactTest, AnIdleAntWalksToLandedFoodAndEatsItUp) {
  AntItem& ant = Add(AntTypeS::WorkerUp, 30, 24);
  TestFood& food = Food(34, 24, false, 20);
  const int id = food.id;
  ASSERT_GT(RunUntil([&] { return targets->foodPaid != 0; }), 0);
  EXPECT_EQ(targets->foodPaid, 1);
  // The harvest began once the ant was more than halfway into the food's cell.
  EXPECT_LT(std::abs(ant.gameObject().localPosition().x - CellPosition(34, 24).x), 48);
  EXPECT_EQ(targets->GetFoodByID(id), nullptr);
  nest.Frames(12);
  EXPECT_EQ(ant.attackFoodId, 0);
  EXPECT_EQ(Clip(ant), "Idle");
}

TEST_F(AntContactTest, FallingFoodIsNoGoalAndTheAntStrollsInstead) {
  AntItem& ant = Add(AntTypeS::Worker, 30, 24);
  TestFood& food = Food(34, 24, true);
  // The food is drawn first, then the stroll's direction: right, two cells.
  for (std::uint64_t seed = 1;; ++seed) {
    engine::Random probe(seed);
    probe.RandomInt(0, 1);
    if (probe.RandomInt(1, 5) == 4) {
      nest.runtime.random().Seed(seed);
      break;
    }
  }
  ant.SearchWork();
  ASSERT_TRUE(ant.working);
  ASSERT_GT(RunUntil([&] { return !ant.working; }), 0);
  EXPECT_EQ(ant.X, 32);

  food.working = false;  // landed: the next look heads for it
  ant.SearchWork();
  ASSERT_GT(RunUntil([&] { return ant.attackFoodId != 0; }), 0);
  EXPECT_EQ(ant.attackFoodId, food.id);
  EXPECT_LT(std::abs(ant.gameObject().localPosition().x - CellPosition(34, 24).x), 48);
}

TEST_F(AntContactTest, AnAntSetToFightDuringItsIdleWaitIsNotGivenMoreWork) {
  AntItem& ant = Add(AntTypeS::Soldier, 30, 24);
  nest.grid().getSoil(31, 25)->SetState(State::dig);
  nest.Frames(6);
  // Mid-wait, an enemy arrives; at the wake the dig mark is left for others.
  TestEnemy& enemy = Enemy(30, 24, 1000);
  nest.Frames(1);
  ASSERT_EQ(ant.attackEnemyId, enemy.id);
  nest.Frames(30);
  EXPECT_EQ(ant.workSoil(), 0);
  EXPECT_EQ(nest.working().DigWorkings.size(), 1u);
  EXPECT_LT(enemy.hp(), 1000);
  EXPECT_EQ(ant.gameObject().localPosition(), CellPosition(30, 24));
}

}  // namespace
