// Today's colony: every colony begun on one local date meets the same waves and enemy colonies
// whatever its player does, another date meets others, a colony of its own draws as it always
// did, the colony keeps its date through Continue, the map and a retried day, and each date keeps
// its best apart from the colony.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/kvstore.h"
#include "engine/platform.h"
#include "engine/scene_type.h"
#include "frame/daily_colony.h"
#include "frame/save_load_manager.h"
#include "frame/start_scene_btn.h"
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "support/game_fixture.h"
#include "terrain/soil_manager.h"
#include "ui/how_to_play.h"

namespace {

using testing_support::GameFixture;

constexpr const char* kSavedRoster = R"([{"ID":1,"X":30,"Y":24,"HP":50.0,"TYPE":0}])";

// What a colony met: the waves of its first days and its first enemy colonies' figures.
struct Met {
  std::vector<std::pair<int, int>> waves;     // kind and column, day after day
  std::vector<std::pair<int, int>> colonies;  // distance and attack
  bool operator==(const Met&) const = default;
};

class TitleGame : public GameFixture {
 public:
  explicit TitleGame(const char* localTime = "2027-01-04T10:00:00") {
    store.SetInt(ui::kHowToPlayKey, 1);
    runtime.wallClock().Set(*engine::ParseLocalDateTime(localTime));
    Boot();
  }

  // From the title: "Today's colony", answered Yes if the question comes.
  void StartTodaysColony() {
    ASSERT_TRUE(Click("StartSceneBtn.StartTodaysColony"));
    if (runtime.FindButton("StartSceneBtn.ConfirmNewGame")) {
      ASSERT_TRUE(Click("StartSceneBtn.ConfirmNewGame"));
    }
    Frames(2);
    ASSERT_EQ(runtime.SceneName(), engine::SceneType::MAIN);
  }

  frame::UserManager& user() { return frame::UserManager::Require(); }

  // Leaves the nest for the title, saving it.
  void LeaveForTheTitle() {
    ASSERT_TRUE(Click("PanelManager.ShowExit"));
    ASSERT_TRUE(Click("PanelManager.ExitApplication"));
    Frames(2);
    ASSERT_EQ(runtime.SceneName(), engine::SceneType::START);
  }

  // Ends the day as the clock does once the nest is clear of enemies.
  void EndTheDay() {
    nest::EnemyManager& enemies = nest::EnemyManager::Require();
    while (!enemies.enemys.empty()) enemies.RemoveEnemy(*enemies.enemys.front().Get());
    nest::DayManager::Require().DayLeave();
  }

  // Plays as told, then reads the waves of days 1 to 4 and the first three enemy colonies.
  Met PlayAndRead(int style) {
    // The first enemy colony appears a second into every new nest, on day 1.
    Seconds(2);
    if (style == 1) {
      // A busy player: marks cells to dig, drops food, lets the ants work, and the game's own
      // random numbers move on a great deal besides.
      Busy();
      for (int i = 0; i < 1000; ++i) runtime.random().RandomInt(0, 100);
    }
    Met met;
    nest::DayManager& day = nest::DayManager::Require();
    for (int d = 1; d <= 4; ++d) {
      user().SetDayCount(d);
      for (const nest::WaveEntry& entry : day.PlanWave())
        met.waves.emplace_back(static_cast<int>(entry.type), entry.column);
    }
    map::EnemyCropsManager& colonies = map::EnemyCropsManager::Require();
    while (colonies.enemyCropsList.size() < 3) colonies.AddCrops();
    for (const auto& crops : colonies.enemyCropsList)
      met.colonies.emplace_back(crops.distance, crops.attack);
    return met;
  }

 private:
  void Busy() {
    ASSERT_TRUE(Click("StatusBtn.Dig"));
    terrain::SoilManager& grid = terrain::SoilManager::Require();
    for (int x = 28; x <= 32; ++x)
      grid.getSoil(x, 25)->gameObject().GetComponent<engine::TouchItem>()->Tap();
    Seconds(20);
  }
};

TEST(TodaysColony, ColoniesOfOneDateMeetTheSameWavesAndColoniesWhateverThePlay) {
  Met idle, played, next;
  {
    TitleGame quiet;
    quiet.StartTodaysColony();
    EXPECT_EQ(quiet.user().dailyDate(), "2027-01-04");
    idle = quiet.PlayAndRead(0);
  }
  {
    // Another device, another seed for play, a later hour of the same date, a busy player.
    TitleGame busy("2027-01-04T23:30:00");
    busy.runtime.random().Seed(987654);
    busy.StartTodaysColony();
    played = busy.PlayAndRead(1);
  }
  EXPECT_EQ(played.waves, idle.waves);
  EXPECT_EQ(played.colonies, idle.colonies);
  ASSERT_EQ(idle.waves.size(), 10u);
  ASSERT_EQ(idle.colonies.size(), 3u);
  {
    TitleGame tomorrow("2027-01-05T10:00:00");
    tomorrow.StartTodaysColony();
    EXPECT_EQ(tomorrow.user().dailyDate(), "2027-01-05");
    next = tomorrow.PlayAndRead(0);
  }
  EXPECT_NE(next.waves, idle.waves);
  EXPECT_NE(next.colonies, idle.colonies);
}

TEST(TodaysColony, ItsDrawsLeaveThePlaysRandomNumbersAlone) {
  TitleGame game;
  game.StartTodaysColony();
  const engine::Random before = game.runtime.random();
  game.user().SetDayCount(5);
  nest::DayManager::Require().PlanWave();
  map::EnemyCropsManager::Require().AddCrops();
  engine::Random expected = before;
  EXPECT_EQ(game.runtime.random().RandomInt(0, 1 << 30), expected.RandomInt(0, 1 << 30));
}

TEST(TodaysColony, AColonyOfItsOwnDrawsItsWaveAndColoniesFromPlayInTheirOrder) {
  TitleGame game;
  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  game.Frames(2);
  ASSERT_FALSE(game.user().isDaily());
  game.user().SetDayCount(3);
  engine::Random draws = game.runtime.random();
  std::vector<std::pair<int, int>> expected;
  for (int i = 0; i < 3; ++i) {
    const int kind = draws.RandomInt(0, 3) * 3;
    expected.emplace_back(kind, draws.RandomInt(0, nest::kEnemyEntryColumns));
  }
  std::vector<std::pair<int, int>> wave;
  for (const nest::WaveEntry& entry : nest::DayManager::Require().PlanWave())
    wave.emplace_back(static_cast<int>(entry.type), entry.column);
  EXPECT_EQ(wave, expected);

  map::EnemyCropsManager& colonies = map::EnemyCropsManager::Require();
  const int distance = draws.RandomInt(10, 50);
  const int k = draws.RandomInt(10, 50);
  colonies.AddCrops();
  ASSERT_EQ(colonies.enemyCropsList.size(), 1u);
  EXPECT_EQ(colonies.enemyCropsList.back().distance, distance);
  EXPECT_EQ(colonies.enemyCropsList.back().attack, distance + k * (3 + colonies.enemyCropsIdCount));
}

TEST(TodaysColony, TheDaysEndSendsTheDatesWaveAlsoWhenNoBannerDrewIt) {
  TitleGame game;
  game.StartTodaysColony();
  game.user().SetDayCount(3);
  std::vector<int> announced;
  for (const nest::WaveEntry& entry : nest::DayManager::Require().PlanWave())
    announced.push_back(static_cast<int>(entry.type));
  ASSERT_EQ(announced.size(), 3u);

  // A second colony of the date reaches the end of day 3 with no wave drawn before.
  game.LeaveForTheTitle();
  game.StartTodaysColony();
  game.user().SetDayCount(3);
  ASSERT_TRUE(nest::DayManager::Require().wavePlan().empty());
  game.EndTheDay();
  std::vector<int> came;
  for (const auto& enemy : nest::EnemyManager::Require().enemys)
    came.push_back(static_cast<int>(enemy->enemyType->type));
  EXPECT_EQ(came, announced);
  EXPECT_EQ(game.user().dayCount(), 4);
}

TEST(TodaysColony, ReplacingASavedColonyAsksFirstAndNoKeepsIt) {
  TitleGame game;
  game.store.SetString("antData", kSavedRoster);
  game.store.SetInt("StarMode", 1);
  game.Boot();
  ASSERT_TRUE(game.Click("StartSceneBtn.StartTodaysColony"));
  game.Frames(1);
  const engine::GameObject* question = game.runtime.FindByName("newGamePanel");
  ASSERT_TRUE(question && question->activeInHierarchy());
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  ASSERT_TRUE(game.Click("StartSceneBtn.CloseNewGame"));
  EXPECT_FALSE(question->activeInHierarchy());
  EXPECT_EQ(game.store.GetString("antData"), kSavedRoster);
  EXPECT_FALSE(game.store.HasKey(frame::kDailyStartKey));

  // No forgets what was asked: a New game answered Yes afterwards is a colony of its own.
  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  ASSERT_TRUE(game.Click("StartSceneBtn.ConfirmNewGame"));
  game.Frames(2);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_FALSE(game.user().isDaily());

  // Back on the title with that colony saved, Today's colony asks again and Yes starts it.
  game.LeaveForTheTitle();
  ASSERT_TRUE(game.Click("StartSceneBtn.StartTodaysColony"));
  ASSERT_TRUE(question = game.runtime.FindByName("newGamePanel"));
  ASSERT_TRUE(question->activeInHierarchy());
  ASSERT_TRUE(game.Click("StartSceneBtn.ConfirmNewGame"));
  game.Frames(2);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_EQ(game.user().dailyDate(), "2027-01-04");
  EXPECT_FALSE(game.store.HasKey(frame::kDailyStartKey));
}

TEST(TodaysColony, TheColonyKeepsItsDateThroughContinueTheMapAndARetriedDay) {
  TitleGame game;
  game.StartTodaysColony();
  // The next morning the colony is continued: it keeps the date it was begun on.
  game.runtime.wallClock().Set(*engine::ParseLocalDateTime("2027-01-05T08:00:00"));
  game.LeaveForTheTitle();
  ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
  game.Frames(2);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_EQ(game.user().dailyDate(), "2027-01-04");
  ASSERT_NE(game.FindLabel("dailyBadgeText"), nullptr);
  EXPECT_TRUE(game.FindLabel("dailyBadgeText")->gameObject().activeInHierarchy());
  EXPECT_EQ(game.LabelText("dailyDateText"), "2027-01-04");

  ASSERT_TRUE(game.Click("PanelManager.GoMap"));
  game.Frames(2);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAP);
  ASSERT_TRUE(game.Click("MapMenuManager.GoHome"));
  game.Frames(2);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_EQ(game.user().dailyDate(), "2027-01-04");

  ASSERT_TRUE(frame::SaveLoadManager::Require().RestoreDayStart());
  game.Frames(2);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_EQ(game.user().dailyDate(), "2027-01-04");

  // A colony of its own saves no date, so its stored counters read as they always did.
  game.LeaveForTheTitle();
  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  ASSERT_TRUE(game.Click("StartSceneBtn.ConfirmNewGame"));
  game.Frames(2);
  EXPECT_FALSE(game.user().isDaily());
  ASSERT_NE(game.FindLabel("dailyBadgeText"), nullptr);
  EXPECT_FALSE(game.FindLabel("dailyBadgeText")->gameObject().activeInHierarchy());
  game.user().Save(game.store);
  EXPECT_EQ(game.store.GetString("UserManager").find("daily"), std::string::npos);
}

TEST(TodaysColony, EachDateKeepsItsBestDaysSurvivedApartFromTheColony) {
  TitleGame game;
  game.StartTodaysColony();
  EXPECT_EQ(frame::DailyBestOn(game.store, "2027-01-04"), std::optional<std::int32_t>(0));
  game.EndTheDay();
  game.EndTheDay();
  EXPECT_EQ(game.user().dayCount(), 3);
  EXPECT_EQ(frame::DailyBestOn(game.store, "2027-01-04"), std::optional<std::int32_t>(2));

  // A second go on the same date that does worse leaves the best; a new colony of its own
  // keeps it too.
  game.LeaveForTheTitle();
  EXPECT_EQ(game.LabelText("todaysColonyDateText"), "2027-01-04 · most days: 2");
  game.StartTodaysColony();
  EXPECT_EQ(game.user().dayCount(), 1);
  game.LeaveForTheTitle();
  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  ASSERT_TRUE(game.Click("StartSceneBtn.ConfirmNewGame"));
  game.Frames(2);
  game.EndTheDay();
  game.EndTheDay();
  game.EndTheDay();
  EXPECT_EQ(frame::DailyBestOn(game.store, "2027-01-04"), std::optional<std::int32_t>(2));

  // The next date has a best of its own.
  game.runtime.wallClock().Set(*engine::ParseLocalDateTime("2027-01-05T09:00:00"));
  game.LeaveForTheTitle();
  EXPECT_EQ(game.LabelText("todaysColonyDateText"), "2027-01-05 · the same waves for all");
  game.StartTodaysColony();
  game.EndTheDay();
  const std::vector<frame::DailyBest> bests = frame::ReadDailyBests(game.store);
  ASSERT_EQ(bests.size(), 2u);
  EXPECT_EQ(bests[0].date, "2027-01-05");
  EXPECT_EQ(bests[0].days, 1);
  EXPECT_EQ(bests[1].date, "2027-01-04");
  EXPECT_EQ(bests[1].days, 2);
}

TEST(TodaysColony, StoredBestsReadWhatPlayWritesAndKeepTheNewestYear) {
  engine::MemoryStore store;
  store.SetString(frame::kDailyBestsKey,
                  "2027-01-03:4;damaged;2027-13-01:2;2027-01-02:x;2027-01-01:7");
  const std::vector<frame::DailyBest> read = frame::ReadDailyBests(store);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].date, "2027-01-03");
  EXPECT_EQ(read[1].days, 7);
  frame::RecordDailyBest(store, "2027-01-03", 3);
  EXPECT_EQ(frame::DailyBestOn(store, "2027-01-03"), std::optional<std::int32_t>(4));

  // A year and more of dates: the oldest go first.
  engine::MemoryStore year;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= 31; ++d)
      frame::RecordDailyBest(year, fmt::format("2026-{:02}-{:02}", m, d), d);
  frame::RecordDailyBest(year, "2027-01-01", 1);
  const std::vector<frame::DailyBest> kept = frame::ReadDailyBests(year);
  EXPECT_EQ(kept.size(), frame::kKeptDailyBests);
  EXPECT_EQ(kept.front().date, "2027-01-01");
  EXPECT_FALSE(frame::DailyBestOn(year, "2026-01-01").has_value());
  EXPECT_TRUE(frame::DailyBestOn(year, "2026-12-31").has_value());
}

}  // namespace
