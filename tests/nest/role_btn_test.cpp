// The role panel: a higher food level for stars, and stars for a watched advert.

#include <gtest/gtest.h>

#include "nest/day_fixture.h"

namespace day_test {
namespace {

using services::ShowResult;

// The price is ten stars times the current level, so level 3 costs 30: with 29 stars nothing
// changes, with 30 the level becomes 4 and no stars are left. The pairs at levels 3 and 1 stand
// one star either side of the price; the last case, 100 stars at level 7, has 30 left over.
TEST(RoleFoodUp, CostsTenStarsALevelAndRefusesWhenShort) {
  struct Case {
    int level, stars;
    bool raised;
  };
  const Case cases[] = {
      {3, 29, false}, {3, 30, true}, {1, 10, true}, {1, 9, false}, {7, 100, true}};
  for (const Case& c : cases) {
    DayNest nest;
    nest.panels().ShowRole();
    nest.colony().SetFoodLevel(c.level);
    nest.colony().SetStarCount(c.stars);
    ASSERT_TRUE(nest.Click("RoleBtn.FoodUp"));
    nest.Frames(7);
    if (c.raised) {
      EXPECT_EQ(nest.colony().foodLevel(), c.level + 1) << c.level << " " << c.stars;
      EXPECT_EQ(nest.colony().starCount(), c.stars - 10 * c.level);
      EXPECT_EQ(nest.Warning(), "");
    } else {
      EXPECT_EQ(nest.colony().foodLevel(), c.level);
      EXPECT_EQ(nest.colony().starCount(), c.stars);
      EXPECT_EQ(nest.Warning(), nest.Text("NO_HAVE_STAR"));
    }
  }
}

TEST(RoleFoodUp, TheNextPriceShowsOnThePanel) {
  DayNest nest;
  nest.colony().SetFoodLevel(3);
  nest.colony().SetStarCount(30);
  nest.panels().ShowRole();
  ASSERT_TRUE(nest.Click("RoleBtn.FoodUp"));
  ASSERT_NE(nest.colony().foodUpPayText.Get(), nullptr);
  // The click has just raised level 3 to 4, so the panel must show 10 * 4 = 40, not the 30 that
  // was paid.
  EXPECT_EQ(nest.colony().foodUpPayText->text, "40 stars");
}

TEST(RoleAdvert, AWatchedAdvertPaysTenStarsADayWhenItEnds) {
  DayNest nest;
  nest.colony().SetDayCount(7);
  nest.colony().SetStarCount(0);
  nest.panels().ShowRole();
  ASSERT_TRUE(nest.Click("RoleBtn.ShowAdvertisement"));
  EXPECT_TRUE(nest.Shown("advertCard"));
  nest.Seconds(services::LocalAdvertService::kAdvertSeconds - 1);
  EXPECT_EQ(nest.colony().starCount(), 0);  // nothing before the end
  // With the earlier wait this runs 0.1 s past the advert's end, so rounding in the summed frame
  // times cannot decide the result. Day 7 then pays 7 * 10 = 70.
  nest.Seconds(1.1);
  EXPECT_EQ(nest.colony().starCount(), 70);

  // The day is read as the advert ends.
  ASSERT_TRUE(nest.Click("RoleBtn.ShowAdvertisement"));
  // The day changes while the second advert is open: 70 + 8 * 10 = 150. Paying by the day of the
  // click would give 140.
  nest.colony().SetDayCount(8);
  nest.adverts().Resolve(ShowResult::Finished);
  EXPECT_EQ(nest.colony().starCount(), 150);
}

TEST(RoleAdvert, ASkippedOrFailedAdvertWarnsAndPaysNothing) {
  for (ShowResult result : {ShowResult::Skipped, ShowResult::Failed}) {
    DayNest nest;
    nest.colony().SetStarCount(5);
    nest.panels().ShowRole();
    ASSERT_TRUE(nest.Click("RoleBtn.ShowAdvertisement"));
    // Resolve ends the open advert with the chosen result, so neither outcome has to be waited
    // for. Both must lead to the same warning text.
    nest.adverts().Resolve(result);
    nest.Frames(7);
    EXPECT_EQ(nest.colony().starCount(), 5);
    EXPECT_EQ(nest.Warning(), nest.Text("ADS_EXHAUSTED"));
  }
}

TEST(RoleAdvert, NoAdvertReadyShowsAndPaysNothing) {
  DayNest nest;
  nest.colony().SetStarCount(5);
  nest.adverts().SetUnready();
  nest.panels().ShowRole();
  ASSERT_TRUE(nest.Click("RoleBtn.ShowAdvertisement"));
  nest.Seconds(7);
  EXPECT_FALSE(nest.Shown("advertCard"));
  EXPECT_EQ(nest.colony().starCount(), 5);
  // An advert that is not ready is passed over in silence, unlike a skipped or failed one, which
  // warns.
  EXPECT_EQ(nest.Warning(), "");
}

TEST(RoleAdvert, TwoAdvertsInARowPayTwiceAndInitialiseTwice) {
  DayNest nest;
  nest.colony().SetStarCount(0);
  nest.panels().ShowRole();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(nest.Click("RoleBtn.ShowAdvertisement"));
    nest.Seconds(services::LocalAdvertService::kAdvertSeconds + 0.1);
  }
  // The day is left as a new nest has it. Two payments of ten stars times the day make 20, so that
  // day is 1.
  EXPECT_EQ(nest.colony().starCount(), 20);
  EXPECT_EQ(nest.adverts().initializeCount(), 2);
}

}  // namespace
}  // namespace day_test
