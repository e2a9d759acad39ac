/*
 * Exercises food in the nest from its kind tables and pictures through dropping, falling, being
 * eaten and paid out, to saving, restoring and the state dump. Apart from the record and picture
 * checks, each test builds its own nest with a store and clock of its own, so no state passes
 * between tests. Time moves on only when a test runs frames, so a check placed right after a drop
 * or a hit-point change sees what that call did by itself. The food manager holds the list, the
 * count and the id counter, while the colony's food level decides both the kind dropped and the
 * amount paid.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ants/status_btn.h"
#include "app/runner/dump.h"
#include "art/art.h"
#include "engine/json.h"
#include "nest/food_enemy_fixture.h"
#include "nest/food_manager.h"
#include "nest/i_food_type.h"

namespace {

using nest::FoodItem;
using nest::FoodTypeS;
using nest_test::FoodEnemyNest;
using nest_test::State;
namespace types = Assets::GameScript::Items::FoodType;

// Writes down the order in which a kind's constructor fills its record.
class RecordingFoodType : public types::IFoodType {
 public:
  // Each setter drops its value and notes only its own name, so the test compares the order of the
  // calls and nothing else.
  void SetHp(float) override { calls.push_back("SetHp"); }
  void SetSpriteId(std::int32_t) override { calls.push_back("SetSpriteId"); }
  void SetGainFood(std::int32_t) override { calls.push_back("SetGainFood"); }
  void SetType(FoodTypeS) override { calls.push_back("SetType"); }
  std::vector<std::string> calls;
};

TEST(FoodTypeTest, KindsFillTheirRecordsInTheGamesOrder) {
  RecordingFoodType record;
  // The filler works through the interface, so the recorder can stand where a real kind would.
  // Swapping two calls in the filler fails the comparison below even if the resulting record is
  // the same.
  types::FillFoodType(record, types::FiguresOf(FoodTypeS::banana));
  EXPECT_EQ(record.calls,
            (std::vector<std::string>{"SetHp", "SetGainFood", "SetSpriteId", "SetType"}));
  const types::Apple apple;
  EXPECT_EQ(apple.maxHp, 300);
  EXPECT_EQ(apple.gainFood, 6);
  EXPECT_EQ(apple.spriteId, 22);
  EXPECT_EQ(apple.type, FoodTypeS::apple);
}

// Counts the pixels whose alpha is above 128. Pixels are four bytes in RGBA order, so the walk
// starts at byte 3 and steps by 4. The caller asks for more than 96 * 96 / 5, which is 1843 pixels
// in integer arithmetic.
int Opaque(const engine::Image& image) {
  int count = 0;
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) count += image.rgba[i] > 128;
  return count;
}

TEST(FoodArtTest, EveryKindsPictureIsPaintedWhereItsRecordPoints) {
  const engine::SpriteCollection food = art::PaintFoodItems();
  EXPECT_EQ(food.name, art::kFood);
  std::vector<int> sprites;
  for (const types::FoodFigures& figures : types::kFoodFigures) {
    const auto index = static_cast<std::size_t>(figures.spriteId);
    // This has to be an ASSERT: it leaves the test before an index past the end is used on the
    // next line.
    ASSERT_LT(index, food.sprites.size()) << types::FoodTypeName(figures.type);
    const engine::Image& picture = food.sprites[index];
    EXPECT_EQ(picture.width, 96);
    // A piece that fills a good part of its cell reads at phone size.
    EXPECT_GT(Opaque(picture), 96 * 96 / 5) << types::FoodTypeName(figures.type);
    sprites.push_back(figures.spriteId);
  }
  // Four pictures for five kinds: apple and strawberry share one, the others differ.
  EXPECT_EQ(sprites, (std::vector<int>{22, 20, 18, 21, 22}));
  EXPECT_NE(food.sprites[18].rgba, food.sprites[20].rgba);
  EXPECT_NE(food.sprites[21].rgba, food.sprites[22].rgba);
}

TEST(FoodManagerTest, TheFoodLevelChoosesTheKindDropped) {
  FoodEnemyNest nest;
  struct Case {
    int level;
    FoodTypeS kind;
    float maxHp;
    int sprite;
  };
  // Both ends of each five-level band are listed, so a boundary moved by one level fails. The last
  // band is open: 21 and 500 both give an apple. Strawberry and apple share sprite 22, and
  // strawberry and snack share 100 hit points, so neither figure alone identifies a kind.
  const Case cases[] = {{1, FoodTypeS::strawbarry, 100, 22}, {5, FoodTypeS::strawbarry, 100, 22},
                        {6, FoodTypeS::bread, 150, 20},      {10, FoodTypeS::bread, 150, 20},
                        {11, FoodTypeS::banana, 200, 18},    {15, FoodTypeS::banana, 200, 18},
                        {16, FoodTypeS::snack, 100, 21},     {20, FoodTypeS::snack, 100, 21},
                        {21, FoodTypeS::apple, 300, 22},     {500, FoodTypeS::apple, 300, 22}};
  int column = 0;
  for (const Case& c : cases) {
    nest.colony().SetFoodLevel(c.level);
    // A fresh column for each case keeps the drops apart. The level is set just before the drop
    // because the kind is chosen at that moment.
    FoodItem* item = nest.food().AddFood(column++, 10);
    ASSERT_NE(item, nullptr) << "level " << c.level;
    EXPECT_EQ(item->foodType->type, c.kind) << "level " << c.level;
    EXPECT_EQ(item->hp(), c.maxHp) << "level " << c.level;
    EXPECT_EQ(item->picture->index, c.sprite) << "level " << c.level;
  }
}

TEST(FoodManagerTest, TheTwentyFirstDropOnlyWarnsUntilOneIsEaten) {
  FoodEnemyNest nest;
  // These drops take ids 1 to 20, which leaves the counter at 21.
  for (int i = 0; i < 20; ++i) ASSERT_NE(nest.food().AddFood(i, 24), nullptr);
  EXPECT_EQ(nest.food().foodCount, 20);

  // A refused drop returns null and uses up nothing: the count, the list and the id counter all
  // stay as they were.
  EXPECT_EQ(nest.food().AddFood(30, 24), nullptr);
  EXPECT_EQ(nest.food().foodCount, 20);
  EXPECT_EQ(nest.food().foods.size(), 20u);
  EXPECT_EQ(nest.food().foodIdCount, 21);
  nest.Seconds(0.2);
  EXPECT_EQ(nest.Warning(), "The nest can hold at most 20 pieces of food.");

  // Eating item 7 frees a place at once, without a frame. The next drop takes id 21 rather than
  // the freed 7, so ids are not reused.
  nest.food().GetFoodByID(7)->SetHp(0);
  EXPECT_EQ(nest.food().foodCount, 19);
  const FoodItem* again = nest.food().AddFood(30, 24);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->id, 21);
  EXPECT_EQ(nest.food().foodCount, 20);
}

TEST(FoodManagerTest, TheFoodCommandDropsFoodThroughTheCellTap) {
  FoodEnemyNest nest;
  // The command reaches the same manager through the button's targets, so the item shows up in the
  // manager's own list with the first id.
  ants::StatusBtn::Require().targets->AddFood(12, 24);
  ASSERT_EQ(nest.food().foods.size(), 1u);
  EXPECT_EQ(nest.food().foods[0]->X, 12);
  EXPECT_EQ(nest.food().foods[0]->id, 1);
}

TEST(FoodItemTest, FallsThroughOpenCellsAndRestsOnTheLastOne) {
  FoodEnemyNest nest;
  // Open cells below row 5 down to row 8 (one of them marked for filling, still open), then soil.
  nest.Cell(10, 7).SetState(State::fill);
  // Row numbers grow downwards, so soil in row 9 makes row 8 the last open cell under the drop.
  nest.Cell(10, 9).SetState(State::filled);
  FoodItem* item = nest.food().AddFood(10, 5);
  ASSERT_NE(item, nullptr);
  engine::Ref<FoodItem> ref(item);
  EXPECT_TRUE(item->working);

  // Three cells at 2.5 cells a second of game time take 1.2 s.
  nest.Seconds(1.0);
  // After 1.0 s the item has covered about 2.5 of its 3 cells, so it is still above row 8. World y
  // grows upwards, hence the greater y. The further 0.4 s brings the total to 1.4 s, past the 1.2
  // s needed.
  EXPECT_TRUE(ref->working);
  EXPECT_LT(ref->Y, 8);
  EXPECT_GT(ref->gameObject().localPosition().y, terrain::CellPosition(10, 8).y);
  nest.Seconds(0.4);
  EXPECT_FALSE(ref->working);
  EXPECT_EQ(ref->X, 10);
  EXPECT_EQ(ref->Y, 8);
  EXPECT_EQ(ref->gameObject().localPosition(), terrain::CellPosition(10, 8));

  // Resting food stays where it rests when the soil below it is dug out later.
  nest.Cell(10, 9).SetState(State::diged);
  nest.Seconds(1);
  EXPECT_EQ(ref->Y, 8);
}

TEST(FoodItemTest, AnItemOnTheLowestRowOrOnSoilRestsAtOnce) {
  FoodEnemyNest nest;
  // Row 69 is dug open first so that the item lies in an open cell and it is the grid's edge that
  // stops it. No frame runs before the checks: whether an item falls is already settled when the
  // drop returns.
  nest.Cell(3, 69).SetState(State::diged);
  const FoodItem* bottom = nest.food().AddFood(3, 69);
  EXPECT_FALSE(bottom->working);
  EXPECT_EQ(bottom->Y, 69);
  // Row 24 lies on the soil of row 25.
  const FoodItem* floor = nest.food().AddFood(4, 24);
  EXPECT_FALSE(floor->working);
  EXPECT_EQ(floor->Y, 24);
}

TEST(FoodItemTest, PaysGainTimesTheLevelAtTheMomentItIsEatenOnce) {
  FoodEnemyNest nest;
  // This overload takes the kind, cell, id and hit points from the caller, here id 4 and 200 hit
  // points, instead of deriving them from the level and the counter.
  FoodItem* banana = nest.food().AddFood(FoodTypeS::banana, 20, 24, 4, 200);
  ASSERT_NE(banana, nullptr);
  engine::Ref<FoodItem> ref(banana);
  // The level rises after the banana was dropped: its yield rises with it.
  nest.colony().SetFoodLevel(3);
  const int before = nest.colony().foodCount();

  banana->SetHp(5);
  EXPECT_EQ(nest.colony().foodCount(), before);
  // One step far below zero, then more blows at an item already used up.
  banana->SetHp(-7);
  // A banana's gain of 4 times the level of 3 set after the drop gives 12. The level of 1 at the
  // drop would have given 4.
  EXPECT_EQ(nest.colony().foodCount(), before + 12);
  EXPECT_EQ(nest.RisingTexts(), std::vector<std::string>{"+12"});
  EXPECT_FALSE(ref);
  EXPECT_EQ(nest.food().GetFoodByID(4), nullptr);
  EXPECT_EQ(nest.food().foodCount, 0);
  // The Ref already reads empty, so these blows go through the raw pointer, before any further
  // frame runs. Neither may pay again or add a second label.
  banana->SetHp(-20);
  banana->SetHp(0);
  EXPECT_EQ(nest.colony().foodCount(), before + 12);
  EXPECT_EQ(nest.RisingTexts().size(), 1u);

  // The "+12" rises from the banana's spot and goes away.
  nest.Seconds(6);
  EXPECT_TRUE(nest.RisingTexts().empty());
}

TEST(FoodItemTest, AHugeYieldSaturatesInsteadOfWrapping) {
  FoodEnemyNest nest;
  FoodItem* apple = nest.food().AddFood(FoodTypeS::apple, 20, 24, 1, 300);
  // The level becomes 1073741823, and times the apple's gain of 6 that is 6442450938, far over the
  // 32-bit maximum of 2147483647. Both the label and the colony's total must stop at that maximum.
  nest.colony().SetFoodLevel(std::numeric_limits<std::int32_t>::max() / 2);
  apple->SetHp(0);
  EXPECT_EQ(nest.colony().foodCount(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(nest.RisingTexts(), std::vector<std::string>{"+2147483647"});
}

TEST(FoodItemTest, TheBarFollowsTheHitPointsAndItsBackShowsBelowFull) {
  FoodEnemyNest nest;
  FoodItem* bread = nest.food().AddFood(FoodTypeS::bread, 20, 24, 1, 150);
  EXPECT_FALSE(bread->hpBackImg->activeSelf());
  EXPECT_EQ(bread->hpImg->size, (engine::Vec2{64, 21}));
  bread->SetHp(75);
  EXPECT_TRUE(bread->hpBackImg->activeSelf());
  // 75 of 150 hit points is half, so the bar shrinks from 64 to 32 wide while its height stays 21.
  EXPECT_EQ(bread->hpImg->size, (engine::Vec2{32, 21}));
  // Above the maximum the back stays shown; going back to exactly 150 hides it.
  bread->SetHp(160);
  EXPECT_TRUE(bread->hpBackImg->activeSelf());
  bread->SetHp(150);
  EXPECT_FALSE(bread->hpBackImg->activeSelf());
}

TEST(FoodItemTest, AnAntIgnoresFoodThatFallsOntoIt) {
  FoodEnemyNest nest;
  // A pinned worker stays in its cell; the food falls onto that cell from row 20.
  ants::AntItem* ant = nest.roster().AddAnt(ants::AntTypeS::Worker, 14, 24, 50, 100, false);
  ASSERT_NE(ant, nullptr);
  FoodItem* item = nest.food().AddFood(14, 20);
  engine::Ref<FoodItem> ref(item);
  // The four rows from 20 to 24 take about 1.6 s at 2.5 cells a second, so 5 s is a generous
  // limit.
  ASSERT_TRUE(nest.RunUntil([&] { return !ref->working; }, 5));
  EXPECT_EQ(ref->Y, 24);
  nest.Seconds(3);
  // The overlap began while the item was falling; resting changes nothing about it.
  EXPECT_EQ(ant->attackFoodId, 0);
  EXPECT_EQ(ref->hp(), 100);
}

TEST(FoodItemTest, AWorkerWalksToDroppedFoodAndEatsItUp) {
  FoodEnemyNest nest;
  ants::AntItem* ant = nest.roster().AddAnt(ants::AntTypeS::Worker);
  ASSERT_NE(ant, nullptr);
  ants::StatusBtn::Require().targets->AddFood(33, 20);
  // The command hands back no item, so it is taken from the list. The Ref is what lets the later
  // wait notice that the item is gone.
  engine::Ref<FoodItem> item(nest.food().foods.at(0).Get());
  const int before = nest.colony().foodCount();

  ASSERT_TRUE(nest.RunUntil([&] { return ant->attackFoodId == item->id; }, 20));
  EXPECT_EQ(item->Y, 24);
  // A worker eats 10 hit points a second: a strawberry lasts 10 s.
  ASSERT_TRUE(nest.RunUntil([&] { return !item; }, 15));
  // A strawberry's gain of 2 at food level 1 pays 2.
  EXPECT_EQ(nest.colony().foodCount(), before + 2);
  EXPECT_EQ(nest.RisingTexts(), std::vector<std::string>{"+2"});
  EXPECT_TRUE(nest.food().foods.empty());
  // The ant gets half a second of frames to let go of the eaten item; an id of 0 means it has no
  // food target.
  nest.Seconds(0.5);
  EXPECT_EQ(ant->attackFoodId, 0);
}

TEST(FoodStoreTest, ItemsComeBackInTheirCellsWithTheirHitPointsAndIds) {
  FoodEnemyNest nest;
  nest.food().AddFood(10, 24);
  nest.food().AddFood(11, 24)->SetHp(37.5f);
  nest.food().AddFood(12, 24)->SetHp(0);  // eaten: not saved, its id not given again
  nest.food().Save();
  EXPECT_EQ(nest.store.GetString(nest::kFoodDataKey),
            "[{\"ID\":1,\"X\":10,\"Y\":24,\"HP\":100.0,\"TYPE\":0},"
            "{\"ID\":2,\"X\":11,\"Y\":24,\"HP\":37.5,\"TYPE\":0}]");
  // Three drops moved the counter to 4. It is stored apart from the list, because the highest
  // saved id, 2, would not show that id 3 was used.
  EXPECT_EQ(nest.store.GetInt(nest::kFoodIdCountKey), 4);

  // The store belongs to the fixture and outlives the scene, while the new scene's manager starts
  // empty with its counter at 1 until it is told to load.
  nest.LoadNest();
  EXPECT_TRUE(nest.food().foods.empty());
  EXPECT_EQ(nest.food().foodIdCount, 1);
  ASSERT_TRUE(nest.food().Load());
  ASSERT_EQ(nest.food().foods.size(), 2u);
  const FoodItem* second = nest.food().GetFoodByID(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->X, 11);
  EXPECT_EQ(second->Y, 24);
  EXPECT_EQ(second->hp(), 37.5f);
  EXPECT_TRUE(second->hpBackImg->activeSelf());
  EXPECT_EQ(second->gameObject().localPosition(), terrain::CellPosition(11, 24));
  EXPECT_EQ(nest.food().foodCount, 2);
  EXPECT_EQ(nest.food().AddFood(13, 24)->id, 4);
  // The restored items count towards the limit.
  for (int i = 0; i < 17; ++i) nest.food().AddFood(i, 24);
  // Two restored items, the one with id 4 and 17 more make 20, so this drop is refused. The loop
  // passes over columns 10 to 13 again, which shows that items may share a cell.
  EXPECT_EQ(nest.food().AddFood(20, 24), nullptr);
}

TEST(FoodStoreTest, ARestoredItemFallsFromItsSavedCell) {
  FoodEnemyNest nest;
  nest.store.SetString(nest::kFoodDataKey, "[{\"ID\":3,\"X\":5,\"Y\":21,\"HP\":80.0,\"TYPE\":1}]");
  nest.store.SetInt(nest::kFoodIdCountKey, 4);
  ASSERT_TRUE(nest.food().Load());
  engine::Ref<FoodItem> item(nest.food().GetFoodByID(3));
  ASSERT_TRUE(item);
  // The saved cell in row 21 has open cells below it, so loading starts the fall again, and the
  // item keeps its saved 80 hit points rather than bread's full 150.
  EXPECT_TRUE(item->working);
  EXPECT_EQ(item->hp(), 80);
  EXPECT_EQ(item->foodType->type, FoodTypeS::bread);
  ASSERT_TRUE(nest.RunUntil([&] { return !item->working; }, 3));
  EXPECT_EQ(item->Y, 24);
}

TEST(FoodStoreTest, BadRecordsAreLeftOutAndUnreadableKeysRefuseTheLoad) {
  FoodEnemyNest nest;
  nest.store.SetString(nest::kFoodDataKey,
                       "[{\"ID\":1,\"X\":2,\"Y\":24,\"HP\":10.0,\"TYPE\":5},"     // no such kind
                       "{\"ID\":2,\"X\":61,\"Y\":24,\"HP\":10.0,\"TYPE\":0},"     // off the grid
                       "{\"ID\":3,\"X\":2,\"Y\":24,\"HP\":0.0,\"TYPE\":0},"       // eaten up
                       "{\"id\":4,\"x\":2,\"y\":24,\"hp\":10.5,\"type\":2},"      // any case
                       "{\"ID\":4,\"X\":3,\"Y\":24,\"HP\":10.0,\"TYPE\":0},"      // id used
                       "{\"ID\":5,\"X\":3,\"Y\":24,\"HP\":10.0,\"TYPE\":0.5}]");  // no kind
  // The stored counter of 2 is deliberately too low: the surviving record has id 4, so the load
  // must raise the counter to 5 or a later drop could repeat an id.
  nest.store.SetInt(nest::kFoodIdCountKey, 2);
  ASSERT_TRUE(nest.food().Load());
  ASSERT_EQ(nest.food().foods.size(), 1u);
  EXPECT_EQ(nest.food().foods[0]->id, 4);
  EXPECT_EQ(nest.food().foods[0]->foodType->type, FoodTypeS::banana);
  // The counter goes on above every restored id.
  EXPECT_EQ(nest.food().foodIdCount, 5);

  // A refused load returns false and leaves the item restored above in place, so the stored text
  // has to be judged before the current list is touched.
  for (const char* text : {"", "{}", "[1,", "not json"}) {
    nest.store.SetString(nest::kFoodDataKey, text);
    EXPECT_FALSE(nest.food().Load()) << text;
    EXPECT_EQ(nest.food().foods.size(), 1u) << text;
  }
  nest.store.SetString(nest::kFoodDataKey, "[]");
  // The list is valid here, but without the counter key the load is still refused.
  nest.store.DeleteKey(nest::kFoodIdCountKey);
  EXPECT_FALSE(nest.food().Load());
  EXPECT_EQ(nest.food().foods.size(), 1u);
}

TEST(FoodAutomationTest, TheDumpListsEveryFoodItemAndEnemyWithItsStoredFields) {
  FoodEnemyNest nest;
  nest.food().AddFood(10, 24)->SetHp(62.5f);
  nest.enemies().AddEnemy(nest::EnemyType::spider, 12, 24, 3, 150);
  const engine::Json dump = app::DumpState(nest.runtime);
  EXPECT_EQ(engine::WriteJson(dump.at("foods")),
            "[{\"id\":1,\"type\":0,\"x\":10,\"y\":24,\"hp\":62.5,\"maxHp\":100.0,"
            "\"working\":false}]");
  EXPECT_EQ(dump.at("foodIdCount"), 2);
  const engine::Json& enemy = dump.at("enemies").at(0);
  EXPECT_EQ(enemy.at("id"), 3);
  EXPECT_EQ(enemy.at("type"), 6);
  EXPECT_EQ(enemy.at("x"), 12);
  EXPECT_EQ(enemy.at("hp"), 150.0f);
  EXPECT_EQ(enemy.at("attackAntId"), 0);
  EXPECT_EQ(enemy.at("waitingEntry"), false);
  // The spider's id of 3 came from the caller, so the enemy counter still stands at 1, whereas the
  // food drop above moved its own counter to 2.
  EXPECT_EQ(dump.at("enemyIdCount"), 1);
}

}  // namespace
