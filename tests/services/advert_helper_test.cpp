// One advert request: which action runs for each ending, initialising per request, and the
// local advert card's countdown, skip and readiness.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nest/day_fixture.h"
#include "services/advert_service.h"
#include "services/advertisement_helper.h"

namespace {

using services::AdvertisementHelper;
using services::ShowResult;

// A service that reports what the test tells it to, at once.
class ScriptedAdverts : public services::AdvertService {
 public:
  // Each call adds an entry, so the length of the list tells how many times a request initialised
  // the service.
  void Initialize(const std::string& gameId, bool testMode) override {
    initialised.push_back(gameId);
    lastTestMode = testMode;
  }
  bool IsReady(const std::string& placementId) const override {
    asked.push_back(placementId);
    return ready;
  }
  // Keeps the callback instead of running it: the test ends the request itself by calling pending
  // with the result it wants. A later Show replaces the callback kept before.
  void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) override {
    shown.push_back(placementId);
    pending = std::move(onResult);
  }
  bool ready = true;
  // Starts as true so that a check for false passes only after Initialize was really called with
  // false.
  bool lastTestMode = true;
  std::vector<std::string> initialised;
  // Mutable because IsReady is const and still has to note which placement it was asked about.
  mutable std::vector<std::string> asked;
  std::vector<std::string> shown;
  std::function<void(ShowResult)> pending;
};

class AdvertHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { services::SetAdvertServiceOverride(&adverts); }
  // The override points at a member of this fixture, so it has to be cleared before the fixture is
  // destroyed, or the pointer would dangle.
  void TearDown() override { services::SetAdvertServiceOverride(nullptr); }

  // The helper is gone when this returns, while pending is called later. The two actions capture
  // the fixture, which outlives both.
  void Request() {
    AdvertisementHelper helper([this] { ++successes; }, [this] { ++failures; });
    helper.ShowRewardedAd();
  }

  ScriptedAdverts adverts;
  int successes = 0;
  int failures = 0;
};

TEST_F(AdvertHelperTest, EachEndingRunsItsOneAction) {
  struct Case {
    ShowResult result;
    int successes, failures;
  };
  // The last row casts 7, none of the three results above it, and expects that neither action
  // runs.
  const Case cases[] = {{ShowResult::Finished, 1, 0},
                        {ShowResult::Skipped, 0, 1},
                        {ShowResult::Failed, 0, 1},
                        {static_cast<ShowResult>(7), 0, 0}};
  for (const Case& c : cases) {
    // One fixture serves all the rows, so without the reset the success of the first row would
    // still be counted in the second.
    successes = failures = 0;
    Request();
    ASSERT_TRUE(adverts.pending);
    EXPECT_EQ(successes + failures, 0);  // nothing before the service reports
    adverts.pending(c.result);
    EXPECT_EQ(successes, c.successes) << static_cast<int>(c.result);
    EXPECT_EQ(failures, c.failures) << static_cast<int>(c.result);
  }
}

TEST_F(AdvertHelperTest, ShowsTheRewardedPlacementAndInitialisesForEveryRequest) {
  Request();
  adverts.pending(ShowResult::Finished);
  Request();
  adverts.pending(ShowResult::Finished);
  EXPECT_EQ(successes, 2);
  EXPECT_EQ(adverts.initialised.size(), 2u);
  EXPECT_EQ(adverts.initialised[0], AdvertisementHelper::android_game_id());
  EXPECT_FALSE(adverts.lastTestMode);
  EXPECT_EQ(adverts.shown, (std::vector<std::string>{"rewardedVideo", "rewardedVideo"}));
}

TEST_F(AdvertHelperTest, NoAdvertReadyShowsNothingAndRunsNeither) {
  adverts.ready = false;
  Request();
  EXPECT_EQ(adverts.asked, (std::vector<std::string>{"rewardedVideo"}));
  EXPECT_TRUE(adverts.shown.empty());
  EXPECT_EQ(successes + failures, 0);
}

// The local card inside a nest.
TEST(LocalAdvertCard, CountsDownInRealTimeAndFinishesAlsoWhilePaused) {
  day_test::DayNest nest;
  services::LocalAdvertService& card = nest.adverts();
  ASSERT_TRUE(card.IsReady("rewardedVideo"));
  std::vector<ShowResult> results;
  // Game time stands still from here on, so a countdown that followed it would stay at 5.
  nest.runtime.clock().timeScale = 0;
  card.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
  EXPECT_TRUE(nest.Shown("advertCard"));
  EXPECT_FALSE(card.IsReady("rewardedVideo"));  // one advert at a time
  EXPECT_EQ(card.countdownText->text, "5");
  // 2.05 of the 5 seconds leave 2.95, which the card rounds up to 3.
  nest.Seconds(2.05);
  EXPECT_EQ(card.countdownText->text, "3");
  // About 4.95 seconds in all, just short of the end, so no result yet; the next 0.2 go past 5.
  nest.Seconds(2.9);
  EXPECT_TRUE(results.empty());
  nest.Seconds(0.2);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished}));
  EXPECT_FALSE(nest.Shown("advertCard"));
  EXPECT_TRUE(card.IsReady("rewardedVideo"));
  nest.runtime.clock().timeScale = 1;
}

TEST(LocalAdvertCard, SkipEndsItSkippedAndAForcedOutcomeEndsTheNextOne) {
  day_test::DayNest nest;
  services::LocalAdvertService& card = nest.adverts();
  std::vector<ShowResult> results;
  auto record = [&](ShowResult r) { results.push_back(r); };
  card.Show("rewardedVideo", record);
  ASSERT_TRUE(nest.Click("LocalAdvertService.Skip"));
  EXPECT_FALSE(nest.Shown("advertCard"));
  // Longer than the whole countdown, so one still running after the skip would add a second result
  // here.
  nest.Seconds(6);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));  // reported once

  card.Resolve(ShowResult::Failed);  // none showing: the next one fails as it starts
  card.Show("rewardedVideo", record);
  // Still only the skip from before: the forced failure is not reported inside Show but in the
  // frame that follows.
  EXPECT_EQ(results.size(), 1u);
  nest.Frames(1);
  EXPECT_EQ(results.back(), ShowResult::Failed);
}

TEST(LocalAdvertCard, NotReadyUntilItsPictureIsLoaded) {
  day_test::DayNest nest;
  services::LocalAdvertService& card = nest.adverts();
  card.assetCollection = "no such pictures";
  EXPECT_FALSE(card.IsReady("rewardedVideo"));
  std::vector<ShowResult> results;
  // Showing without being ready opens no card, yet the caller still gets one result, Failed, by
  // the next frame.
  card.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
  EXPECT_FALSE(nest.Shown("advertCard"));
  nest.Frames(1);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
}

}  // namespace
