/*
 * Checks that the player's counters, the labels showing them and the saved record stay in step.
 * Each test builds its own NestGame, changes counters through the user manager's setters, and
 * reads the outcome back as label text or as the string in the store. Two labels are derived, at
 * ten stars per unit: the advertisement reward follows the day and the food upgrade price follows
 * the food level. The save test pins the record's exact text, while the load tests take a record
 * through a reloaded scene and try records that must be refused.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/kvstore.h"
#include "frame/nest_fixture.h"
#include "frame/saturated.h"

namespace frame_test {
namespace {

TEST(UserManager, ANewGameShowsTheStartingResourcesAndTheFoodMode) {
  NestGame game;
  EXPECT_EQ(game.user().foodCount(), 1000);
  EXPECT_EQ(game.user().soilCount(), 0);
  EXPECT_EQ(game.user().starCount(), 50);
  EXPECT_EQ(game.user().dayCount(), 1);
  EXPECT_EQ(game.user().foodLevel(), 1);
  EXPECT_EQ(game.user().status, ControlStatus::food);
  EXPECT_EQ(game.LabelText("foodText"), "1000");
  EXPECT_EQ(game.LabelText("soilText"), "0");
  EXPECT_EQ(game.LabelText("starText"), "50");
  EXPECT_EQ(game.LabelText("foodLevelText"), "LV1");
  EXPECT_EQ(game.LabelText("dayText"), "Day 1");
  EXPECT_EQ(game.LabelText("advertisementPayText"), "+10 stars");
  EXPECT_EQ(game.LabelText("foodUpPayText"), "10 stars");
}

TEST(UserManager, EverySetterRefreshesItsLabelsAtOnce) {
  NestGame game;
  frame::UserManager& user = game.user();
  user.SetDayCount(3);
  EXPECT_EQ(game.LabelText("advertisementPayText"), "+30 stars");
  user.SetDayCount(4);
  EXPECT_EQ(game.LabelText("dayText"), "Day 4");
  EXPECT_EQ(game.LabelText("advertisementPayText"), "+40 stars");
  user.SetFoodLevel(2);
  EXPECT_EQ(game.LabelText("foodLevelText"), "LV2");
  EXPECT_EQ(game.LabelText("foodUpPayText"), "20 stars");
  // The setter does not clamp at zero: a negative count is kept and shown with its sign.
  user.SetFoodCount(-5);
  user.SetSoilCount(12);
  user.SetStarCount(0);
  EXPECT_EQ(game.LabelText("foodText"), "-5");
  EXPECT_EQ(game.LabelText("soilText"), "12");
  EXPECT_EQ(game.LabelText("starText"), "0");
}

TEST(UserManager, PricesOfHugeCountersSaturateInsteadOfWrapping) {
  NestGame game;
  const std::int32_t most = std::numeric_limits<std::int32_t>::max();
  // The level label shows the number as it is, but the price is ten times it, so only the price
  // has to stop at the limit.
  game.user().SetFoodLevel(most);
  // Ten times 300000000 is 3000000000, above the 32-bit maximum of 2147483647, so the reward stops
  // there.
  game.user().SetDayCount(300000000);
  EXPECT_EQ(game.LabelText("foodLevelText"), "LV2147483647");
  EXPECT_EQ(game.LabelText("foodUpPayText"), "2147483647 stars");
  EXPECT_EQ(game.LabelText("advertisementPayText"), "+2147483647 stars");
  // The same product below zero, -3000000000, stops at the minimum instead.
  EXPECT_EQ(frame::SaturatedMul(-300000000, 10), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(frame::SaturatedAdd(most, 1), most);
  EXPECT_EQ(frame::SaturatedAdd(5, -7), -2);
}

TEST(UserManager, KoreanLabelsUseTheKoreanPatterns) {
  NestGame game("ko");
  game.user().SetDayCount(7);
  EXPECT_EQ(game.LabelText("dayText"), "7일째");
  EXPECT_EQ(game.LabelText("advertisementPayText"), "별 +70");
  EXPECT_EQ(game.LabelText("foodUpPayText"), "별 10개");
}

TEST(UserManager, SaveWritesTheFiveCountersAsADataPackString) {
  NestGame game;
  frame::UserManager& user = game.user();
  // Going from the starting 1000 to 980 counts as 20 food spent; likewise stars from 50 to 41 give
  // 9, and soil from 0 to 12 gives 12 gained. Setting the day to 3 in between does not clear the
  // food already counted.
  user.SetFoodCount(980);
  user.SetFoodLevel(2);
  user.SetDayCount(3);
  user.SetStarCount(41);
  user.SetSoilCount(12);
  user.Save();
  // The day's counts of these changes follow the five counters.
  EXPECT_EQ(game.store.GetString("UserManager"),
            "a,foodCount,980,i,foodLevel,2,i,dayCount,3,i,starCount,41,i,soilCount,12,i,"
            "dayFoodSpent,20,i,dayStarsSpent,9,i,daySoilGained,12,i");
}

TEST(UserManager, SaveAndLoadKeepEveryCounterAndLabelAndTheModeIsFoodAgain) {
  NestGame game;
  frame::UserManager& user = game.user();
  user.SetFoodCount(980);
  user.SetFoodLevel(2);
  user.SetDayCount(3);
  user.SetStarCount(41);
  user.SetSoilCount(12);
  // Leaves food mode before saving, so the last check shows that the mode is not carried over with
  // the counters.
  user.ChangeStatus(ControlStatus::dig);
  const char* labels[] = {"foodText",
                          "soilText",
                          "starText",
                          "dayText",
                          "foodLevelText",
                          "foodUpPayText",
                          "advertisementPayText"};
  std::vector<std::string> before;
  // Keeps the texts themselves, because the scene is loaded anew before they are compared.
  for (const char* label : labels) before.push_back(game.LabelText(label));
  user.Save();
  // A new nest's save manager deletes the saved game: keep the record to load it by hand.
  const std::string saved = game.store.GetString(frame::kUserManagerKey);

  // A fresh nest starts from the defaults; the load puts the saved counters over them.
  game.runtime.LoadSceneNow(engine::SceneType::MAIN);
  game.store.SetString(frame::kUserManagerKey, saved);
  // The new nest's manager may lie where the old one lay (objects of one size reuse their
  // room): that it is new shows in its counters, back at the defaults.
  frame::UserManager& loaded = game.user();
  ASSERT_EQ(loaded.foodCount(), 1000);
  EXPECT_EQ(game.LabelText("foodText"), "1000");
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.foodCount(), 980);
  EXPECT_EQ(loaded.foodLevel(), 2);
  EXPECT_EQ(loaded.dayCount(), 3);
  EXPECT_EQ(loaded.starCount(), 41);
  EXPECT_EQ(loaded.soilCount(), 12);
  for (std::size_t i = 0; i < std::size(labels); ++i)
    EXPECT_EQ(game.LabelText(labels[i]), before[i]) << labels[i];
  EXPECT_EQ(loaded.status, ControlStatus::food);
}

TEST(UserManager, ALoadWithoutAllFiveCountersChangesNothing) {
  // The last record holds four good counters before the unreadable soilCount. Had values been
  // applied as they were read, food would show 5 and the day 3 instead of the starting 1000 and 1.
  for (const char* stored :
       {"", "b,foodCount,1,i", "a,foodCount,5,i,foodLevel,2,i,dayCount,3,i",
        "a,foodCount,5,i,foodLevel,2,i,dayCount,3,i,starCount,4,i,soilCount,x,i"}) {
    SCOPED_TRACE(stored);
    NestGame game;
    game.store.SetString("UserManager", stored);
    EXPECT_FALSE(game.user().Load());
    EXPECT_EQ(game.user().foodCount(), 1000);
    EXPECT_EQ(game.LabelText("foodText"), "1000");
    EXPECT_EQ(game.user().dayCount(), 1);
  }
}

}  // namespace
}  // namespace frame_test
