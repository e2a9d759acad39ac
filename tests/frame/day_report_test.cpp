// The day's report: what the colony's day counted, told when it ends; the counters saved with
// the colony through Continue and a retried day; the colony's days plotted when it is lost; the
// records kept over a new game and shown on the title.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "ants/discovery_record.h"
#include "frame/daily_colony.h"
#include "frame/nest_fixture.h"
#include "frame/records.h"
#include "frame/save_load_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_item.h"
#include "nest/enemy_manager.h"

namespace frame_test {
namespace {

using Assets::GameScript::Items::AntType::AntTypeS;
using Assets::GameScript::Items::EnemyType::EnemyType;

void EndTheDay(NestGame& game) {
  nest::DayManager::Require().SetLastDayTime(1);
  game.Seconds(1.5);
}

ants::AntItem& QueenOf(ants::AntManager& roster) {
  for (const auto& ant : roster.ants)
    if (ant && ant->kind() == AntTypeS::Quene) return *ant.Get();
  throw std::runtime_error("no queen");
}

// A day of the colony: a worker hatched (food spent), a soldier lost, an enemy killed (its
// stars gained), food brought in, soil dug.
void PlayADay(NestGame& game) {
  ASSERT_TRUE(game.Click("PanelManager.ShowChildbirth"));
  ASSERT_TRUE(game.Click("ChildbirthBtn.CreateWorker"));
  game.panels().ShowChildbirth();
  ants::AntItem* soldier = game.roster().AddAnt(AntTypeS::Soldier);
  ASSERT_NE(soldier, nullptr);
  soldier->SetHp(0);
  nest::EnemyItem* enemy = nest::EnemyManager::Require().AddEnemy(EnemyType::caelifera);
  ASSERT_NE(enemy, nullptr);
  enemy->SetHp(0);
  game.user().SetFoodCount(game.user().foodCount() + 40);
  game.user().SetSoilCount(game.user().soilCount() + 3);
  game.Frames(2);
}

TEST(DayReport, TheDayCountsWhatHappenedAndItsEndTellsItWithTimeHeld) {
  NestGame game;
  nest::DayManager::Require().StartDayTime();
  const std::int32_t food = game.user().foodCount();
  PlayADay(game);
  const frame::DayTally& tally = game.user().tally;
  EXPECT_EQ(tally.hatched, (std::map<std::int32_t, std::int32_t>{{3, 1}}));
  EXPECT_EQ(tally.lost, (std::map<std::int32_t, std::int32_t>{{6, 1}}));
  EXPECT_EQ(tally.killed, 1);
  EXPECT_EQ(tally.foodGained, 40);
  EXPECT_EQ(tally.foodSpent, food + 40 - game.user().foodCount());
  EXPECT_GT(tally.foodSpent, 0);
  EXPECT_GT(tally.starsGained, 0);
  EXPECT_EQ(tally.soilGained, 3);

  EndTheDay(game);
  ASSERT_EQ(game.user().dayCount(), 2);
  ASSERT_TRUE(
      NestGame::Shown(engine::Ref<engine::GameObject>(game.runtime.FindByName("dayReportPanel"))));
  EXPECT_EQ(game.LabelText("dayReportTitleText"), "Day 1 is over");
  EXPECT_EQ(game.LabelText("dayReportWaveText"),
            "No wave came this day (1 killed)\nEnemies coming now: 1!");
  EXPECT_EQ(game.LabelText("dayReportHatchedText"), "Hatched: Worker Ant ×1");
  EXPECT_EQ(game.LabelText("dayReportLostText"),
            "Lost: " + game.Language()->GetText("6_NAME") + " ×1");
  EXPECT_EQ(game.LabelText("dayReportSoilText"), "Soil: +3 dug, -0 used");
  // The next day counts afresh, its wave already counted; the ended day joined the history.
  EXPECT_EQ(game.user().tally.waveCame, 1);
  EXPECT_EQ(game.user().tally.killed, 0);
  ASSERT_EQ(game.user().history.days().size(), 1u);
  EXPECT_EQ(game.user().history.days().back().day, 1);
  EXPECT_EQ(game.user().history.days().back().kills, 1);

  const double held = game.runtime.clock().gameTime();
  game.Seconds(2);
  EXPECT_EQ(game.runtime.clock().gameTime(), held) << "the report holds game time";
  ASSERT_TRUE(game.Click("DayReportPanel.Close"));
  game.Seconds(1);
  EXPECT_GT(game.runtime.clock().gameTime(), held);
  EXPECT_EQ(game.runtime.FindButton("DayReportPanel.Close"), nullptr);
}

TEST(DayReport, ADayThatStartsOverSaysWhyAndWhereTheEnemiesAreAndGoesOnCounting) {
  NestGame game;
  nest::DayManager::Require().StartDayTime();
  nest::EnemyItem* left =
      nest::EnemyManager::Require().AddEnemy(EnemyType::caelifera, 10, 20, 50, 100);
  nest::EnemyManager::Require().AddEnemy(EnemyType::caelifera)->SetHp(0);
  EndTheDay(game);
  // Game time is held under the report: the enemy stands where the report found it.
  const std::string where = fmt::format("column {} at depth {}", left->X + 1, left->Y + 1);
  ASSERT_EQ(game.user().dayCount(), 1);
  EXPECT_EQ(game.LabelText("dayReportTitleText"), "Day 1 starts over");
  // The back key closes the report as its tap does, not the nest.
  game.backend.queued.push_back({engine::InputEvent::Kind::Escape});
  game.Frames(1);
  EXPECT_EQ(game.runtime.FindButton("DayReportPanel.Close"), nullptr);
  EXPECT_FALSE(NestGame::Shown(game.panels().exitPanel));
  const std::string why = game.LabelText("dayReportRestartText");
  EXPECT_NE(why.find("Enemies left in the nest: 1,"), std::string::npos) << why;
  EXPECT_NE(why.find(where), std::string::npos) << why;
  EXPECT_EQ(game.user().tally.killed, 1) << "the day is not over: its counts go on";
  EXPECT_TRUE(game.user().history.empty());
}

TEST(DayReport, ContinueInTheMiddleOfADayKeepsItsCountersAndDays) {
  NestGame game;
  nest::DayManager::Require().StartDayTime();
  EndTheDay(game);
  ASSERT_TRUE(game.Click("DayReportPanel.Close"));
  PlayADay(game);
  const frame::DayTally counted = game.user().tally;
  const frame::DayHistory days = game.user().history;
  game.panels().ExitApplication();
  game.Frames(3);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
  game.Frames(3);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_EQ(game.user().tally, counted);
  EXPECT_EQ(game.user().history, days);
}

TEST(DayReport, ARetriedDayCountsFromTheDaysStartAndTheLostColonyIsPlotted) {
  NestGame game;
  nest::DayManager::Require().StartDayTime();
  EndTheDay(game);
  ASSERT_TRUE(game.Click("DayReportPanel.Close"));
  game.Frames(2);  // the day's start is kept
  PlayADay(game);
  QueenOf(game.roster()).SetHp(0);
  game.Frames(1);
  // The lost colony's days, its last one too, are drawn on the game-over panel.
  for (const char* chart : {"chartAnts", "chartFood", "chartKills"})
    EXPECT_NE(game.runtime.FindByName(chart), nullptr) << chart;
  EXPECT_EQ(game.LabelText("chartKillsLast"), "Day 2");
  EXPECT_EQ(game.LabelText("chartKillsTop"), "1");
  ASSERT_TRUE(game.Click("PanelManager.RetryDay"));
  game.Frames(2);
  ASSERT_EQ(game.user().dayCount(), 2);
  frame::DayTally start;
  start.waveCame = 1;
  EXPECT_EQ(game.user().tally, start);
  ASSERT_EQ(game.user().history.days().size(), 1u);
}

TEST(Records, ALostGameSetsTheRecordsThatANewGameKeepsAndTheTitleShowsThem) {
  NestGame game;
  nest::DayManager::Require().StartDayTime();
  for (int day = 0; day < 2; ++day) {
    EndTheDay(game);
    ASSERT_TRUE(game.Click("DayReportPanel.Close"));
    // A killed enemy leaves the list at once: kill from a copy.
    const auto wave = nest::EnemyManager::Require().enemys;
    for (const auto& enemy : wave)
      if (enemy) enemy->SetHp(0);
    game.Frames(2);
  }
  ASSERT_EQ(game.user().dayCount(), 3);
  game.roster().AddAnt(AntTypeS::Worker);
  QueenOf(game.roster()).SetHp(0);
  game.Frames(1);
  frame::Records records = frame::ReadRecords(game.store);
  EXPECT_EQ(records.mostDays, 2);
  EXPECT_EQ(records.mostKills, 3);
  EXPECT_GE(records.largestColony, 2);
  EXPECT_EQ(records.longestGame.days().size(), 3u) << "the two days and the day of the loss";

  ASSERT_TRUE(game.Click("PanelManager.NewColony"));
  game.Frames(3);
  ASSERT_EQ(game.user().dayCount(), 1);
  EXPECT_TRUE(game.user().history.empty());
  EXPECT_EQ(frame::ReadRecords(game.store).mostDays, 2) << "a new colony keeps the records";

  game.panels().ExitApplication();
  game.Frames(3);
  ASSERT_TRUE(game.Click("RecordsPanel.Open"));
  EXPECT_EQ(game.LabelText("recordsDaysText"), "Most days survived: 2");
  EXPECT_EQ(game.LabelText("recordsKillsText"), "Most enemies killed in a game: 3");
  EXPECT_EQ(game.LabelText("recordsKindsText"), "Kinds found by combining: 0 (granted: 0)");
  EXPECT_FALSE(game.FindLabel("recordsTodaysText")->gameObject().activeInHierarchy())
      << "no colony of the day played yet";
  ASSERT_TRUE(game.Click("RecordsPanel.Close"));

  // The page reads the kinds found and the colonies of the day each time it opens.
  ants::RecordCombinedDiscovery(game.store, AntTypeS::Ninja);
  ants::RecordGrantedDiscovery(game.store, AntTypeS::Fire);
  frame::RecordDailyBest(game.store, "2027-01-03", 4);
  frame::RecordDailyBest(game.store, "2027-01-04", 6);
  ASSERT_TRUE(game.Click("RecordsPanel.Open"));
  EXPECT_EQ(game.LabelText("recordsKindsText"), "Kinds found by combining: 1 (granted: 1)");
  EXPECT_TRUE(game.FindLabel("recordsTodaysText")->gameObject().activeInHierarchy());
  EXPECT_EQ(game.LabelText("recordsTodaysText"), "Today's colony 2027-01-04, days survived: 6");
  EXPECT_EQ(game.LabelText("chartAntsLast"), "Day 3");
  ASSERT_TRUE(game.Click("RecordsPanel.Close"));
  EXPECT_EQ(game.runtime.FindButton("RecordsPanel.Close"), nullptr);
  EXPECT_NE(game.runtime.FindButton("StartSceneBtn.StartGame"), nullptr);
}

}  // namespace
}  // namespace frame_test
