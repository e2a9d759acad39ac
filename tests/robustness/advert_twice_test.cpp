// A second advert asked for while one plays (a second caller, or a tap that got through) fails
// on its own and leaves the advert being watched alone.

#include <gtest/gtest.h>

#include <vector>

#include "nest/day_fixture.h"
#include "services/advert_service.h"

namespace {

using services::ShowResult;

TEST(AdvertAskedTwice, TheSecondFailsAndTheFirstPlaysToItsEnd) {
  day_test::DayNest nest;
  services::LocalAdvertService& card = nest.adverts();
  std::vector<ShowResult> first, second, third;
  card.Show("rewardedVideo", [&](ShowResult r) { first.push_back(r); });
  nest.Seconds(1);
  card.Show("rewardedVideo", [&](ShowResult r) { second.push_back(r); });
  nest.Frames(2);
  EXPECT_EQ(second, (std::vector<ShowResult>{ShowResult::Failed}));
  EXPECT_TRUE(nest.Shown("advertCard"));
  EXPECT_TRUE(first.empty());
  nest.Seconds(4.2);
  EXPECT_EQ(first, (std::vector<ShowResult>{ShowResult::Finished}));
  EXPECT_FALSE(nest.Shown("advertCard"));

  // The next advert runs its own five seconds.
  card.Show("rewardedVideo", [&](ShowResult r) { third.push_back(r); });
  nest.Seconds(4.5);
  EXPECT_TRUE(third.empty());
  nest.Seconds(0.7);
  EXPECT_EQ(third, (std::vector<ShowResult>{ShowResult::Finished}));
}

}  // namespace
