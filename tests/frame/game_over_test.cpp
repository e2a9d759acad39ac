// The lost colony: the nest stands still under the game-over panel, the panel tells what the
// colony achieved and offers to retry the day from its start, a new colony or the title, and the
// back key acts on the panel the player sees.

#include <gtest/gtest.h>

#include <string>

#include "frame/nest_fixture.h"
#include "frame/save_load_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_item.h"
#include "nest/enemy_manager.h"

namespace frame_test {
namespace {

using Assets::GameScript::Items::AntType::AntTypeS;
using Assets::GameScript::Items::EnemyType::EnemyType;

ants::AntItem& QueenOf(ants::AntManager& roster) {
  for (const auto& ant : roster.ants)
    if (ant && ant->kind() == AntTypeS::Quene) return *ant.Get();
  throw std::runtime_error("no queen");
}

// Notes whether its object was ever shown.
class ShownSpy : public engine::Component {
 public:
  bool* shown = nullptr;
  void OnEnable() override {
    if (shown) *shown = true;
  }
};

void PressBack(NestGame& game) {
  game.backend.queued.push_back({engine::InputEvent::Kind::Escape});
  game.Frames(1);
}

// Ends the day on the clock as it runs out.
void EndTheDay(NestGame& game) {
  nest::DayManager::Require().SetLastDayTime(1);
  game.Seconds(1.5);
}

TEST(GameOver, TheNestStandsStillAndThePanelTellsWhatTheColonyDid) {
  NestGame game;
  // A colony in its third day, with three ants hatched, one kind found and two enemies killed.
  game.user().SetDayCount(3);
  for (AntTypeS kind : {AntTypeS::Worker, AntTypeS::Worker, AntTypeS::Developer})
    game.roster().AddAnt(kind);
  nest::EnemyManager& enemies = nest::EnemyManager::Require();
  for (int i = 0; i < 3; ++i) enemies.AddEnemy(EnemyType::caelifera);
  for (int i = 0; i < 2; ++i) enemies.enemys.front()->SetHp(0);
  game.Frames(2);
  const double before = game.runtime.clock().gameTime();
  const int clock = nest::DayManager::Require().lastDayTime();
  QueenOf(game.roster()).SetHp(0);
  game.Frames(1);

  ASSERT_TRUE(NestGame::Shown(game.panels().endingPanel));
  EXPECT_EQ(game.LabelText("endingDaysText"), "Days survived: 2");
  EXPECT_EQ(game.LabelText("endingHatchedText"), "Ants hatched: 3");
  EXPECT_EQ(game.LabelText("endingKindsText"), "Kinds discovered: 8 / 29");
  EXPECT_EQ(game.LabelText("endingKilledText"), "Enemies killed: 2");
  // Frozen: no game time, no clock tick, no enemy that walks; the speed is as the player set it.
  const engine::Vec3 enemyAt = enemies.enemys.front()->gameObject().localPosition();
  game.Seconds(5);
  EXPECT_TRUE(game.runtime.clock().held());
  EXPECT_EQ(game.runtime.clock().timeScale, 1);
  EXPECT_EQ(game.runtime.clock().gameTime(), before);
  EXPECT_EQ(nest::DayManager::Require().lastDayTime(), clock);
  EXPECT_EQ(enemies.enemys.front()->gameObject().localPosition(), enemyAt);
  // A raid that ends meanwhile shows nothing over the lost colony.
  game.panels().ShowResultCropsPanel();
  EXPECT_FALSE(NestGame::Shown(game.panels().resultCropsPanel));
}

TEST(GameOver, ANewColonyStartsAtOnceWithTimeRunningAgain) {
  NestGame game;
  game.user().SetDayCount(4);
  QueenOf(game.roster()).SetHp(0);
  game.Frames(1);
  ASSERT_TRUE(game.Click("PanelManager.NewColony"));
  game.Frames(2);
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_EQ(game.user().dayCount(), 1);
  EXPECT_EQ(game.roster().ants.size(), 1u);
  EXPECT_FALSE(game.runtime.clock().held());
  EXPECT_FALSE(NestGame::Shown(game.panels().endingPanel));
}

TEST(GameOver, RetryTheDayBringsBackTheColonyAsTheDayBegan) {
  NestGame game;
  nest::DayManager::Require().StartDayTime();
  // Day 1 ends with no enemy in the nest: day 2 begins with its wave, and its snapshot.
  game.user().SetFoodCount(700);
  EndTheDay(game);
  ASSERT_EQ(game.user().dayCount(), 2);
  const std::size_t wave = nest::EnemyManager::Require().enemys.size();
  // The day's start is kept twice: as the colony's save and as the copy Retry goes back to.
  EXPECT_NE(game.store.GetString("UserManager").find("foodCount,700"), std::string::npos);
  // What happens in the day is lost with the queen.
  game.user().SetFoodCount(120);
  game.roster().AddAnt(AntTypeS::Soldier);
  QueenOf(game.roster()).SetHp(0);
  game.Frames(1);
  ASSERT_TRUE(frame::SaveLoadManager::Require().DayStart().has_value());
  ASSERT_TRUE(game.Click("PanelManager.RetryDay"));
  game.Frames(2);
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_FALSE(NestGame::Shown(game.panels().endingPanel));
  EXPECT_EQ(game.user().dayCount(), 2);
  EXPECT_EQ(game.user().foodCount(), 700);
  EXPECT_EQ(game.roster().ants.size(), 1u);
  EXPECT_EQ(QueenOf(game.roster()).kind(), AntTypeS::Quene);
  EXPECT_EQ(nest::EnemyManager::Require().enemys.size(), wave);
  EXPECT_EQ(nest::DayManager::Require().lastDayTime(), nest::DayManager::dayTime);
  // A second loss of the same day can be retried again.
  QueenOf(game.roster()).SetHp(0);
  game.Frames(1);
  EXPECT_TRUE(game.runtime.FindByName("endingRetryButton") != nullptr);
}

TEST(GameOver, WithoutAWholeDayStartCopyThePanelSaysWhyTheDayCannotBeRetried) {
  const struct {
    const char* name;
    void (*spoil)(engine::KeyValueStore&);
    const char* says;
  } cases[] = {
      {"no copy", [](engine::KeyValueStore& s) { s.DeleteKey(frame::kDayStartKey); },
       "This day cannot be retried: no copy of its start was kept."},
      {"a damaged copy",
       [](engine::KeyValueStore& s) {
         std::string copy = s.GetString(frame::kDayStartKey);
         copy[copy.size() / 2] ^= 0x20;
         s.SetString(frame::kDayStartKey, copy);
       },
       "This day cannot be retried: the copy kept at its start was damaged."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NestGame game;
    ASSERT_TRUE(game.store.HasKey(frame::kDayStartKey));
    c.spoil(game.store);
    QueenOf(game.roster()).SetHp(0);
    game.Frames(1);
    EXPECT_TRUE(NestGame::Shown(game.panels().endingPanel));
    EXPECT_EQ(game.runtime.FindByName("endingRetryButton"), nullptr);
    const engine::GameObject* why = game.runtime.FindByName("endingNoRetryText");
    ASSERT_NE(why, nullptr) << "the panel does not say why";
    EXPECT_EQ(game.LabelText("endingNoRetryText"), c.says);
    EXPECT_FALSE(frame::SaveLoadManager::Require().RestoreDayStart());
  }
  // With a whole copy the button is there and nothing is said against it.
  NestGame game;
  QueenOf(game.roster()).SetHp(0);
  game.Frames(1);
  EXPECT_NE(game.runtime.FindByName("endingRetryButton"), nullptr);
  EXPECT_EQ(game.runtime.FindByName("endingNoRetryText"), nullptr);
}

// The back key once opened the exit question hidden under these panels, where it could not be
// seen or answered and came up by itself after OK.
TEST(GameOver, TheBackKeyActsOnThePanelThePlayerSees) {
  {
    NestGame game;
    game.panels().ShowResultCropsPanel();
    PressBack(game);
    EXPECT_FALSE(NestGame::Shown(game.panels().resultCropsPanel));
    EXPECT_FALSE(NestGame::Shown(game.panels().exitPanel));
    PressBack(game);  // nothing covers the nest now: the question opens
    EXPECT_TRUE(NestGame::Shown(game.panels().exitPanel));
  }
  {
    NestGame game;
    QueenOf(game.roster()).SetHp(0);
    game.Frames(1);
    // The panel's way back to the title, as its button goes; the question never opens.
    bool exitOpened = false;
    game.panels().exitPanel->AddComponent<ShownSpy>().shown = &exitOpened;
    PressBack(game);
    EXPECT_FALSE(exitOpened);
    EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  }
}

}  // namespace
}  // namespace frame_test
