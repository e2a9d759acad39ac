// A careless player taps, drags and presses keys at random for thousands of frames in every
// scene, also while panels and popups are open, while the game is paused and in the very frame
// of a scene change. Nothing may crash or throw, and afterwards the saved nest and the saved map
// must load back exactly as they were saved.
//
// FORMICARY_TAPS_SEED and FORMICARY_TAPS_FRAMES replay another seed or play longer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "ants/ant_manager.h"
#include "engine/kvstore.h"
#include "engine/scene_type.h"
#include "frame/map_save_load_manager.h"
#include "frame/panel_manager.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "map/map_enemy_manager.h"
#include "map/map_library_item.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "robustness/random_player.h"

namespace {

using robustness::RandomPlayer;
using testing_support::GameFixture;

// The nest's keys that a save writes and a load reads back.
const char* const kNestKeys[] = {
    "UserManager",    "antData",           "antIdCount",
    "SoilManagerS",   "SoilManagerP",      "enemyData",
    "enemyIdCount",   "foodData",          "foodIdCount",
    "buildingData",   "buildingIdCount",   "DayManager",
    "enemyCropsData", "enemyCropsIdCount", "enemyCropsLastCropsAddTime"};
const char* const kMapKeys[] = {"antData", "enemyCropsData", "enemyCropsIdCount",
                                "enemyCropsLastCropsAddTime"};

std::uint64_t Seed(std::uint64_t fallback) {
  const char* text = std::getenv("FORMICARY_TAPS_SEED");
  return text ? std::strtoull(text, nullptr, 10) : fallback;
}

int Frames(int fallback) {
  const char* text = std::getenv("FORMICARY_TAPS_FRAMES");
  return text ? std::atoi(text) : fallback;
}

// Where two texts first differ, with a little of each around it.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "at " + std::to_string(at) + ": \"" + a.substr(from, 120) + "\" vs \"" +
         b.substr(from, 120) + "\"";
}

// A game over the given store contents at the given wall-clock time.
std::unique_ptr<GameFixture> FreshGame(const engine::KeyValueStore& saved, std::int64_t now) {
  auto game = std::make_unique<GameFixture>();
  robustness::CopyStore(saved, game->store);
  game->runtime.wallClock().Set(now);
  return game;
}

// Every key of `keys` holds the same in both stores.
void ExpectSameKeys(const engine::KeyValueStore& expected, const engine::KeyValueStore& actual,
                    const char* const* keys, std::size_t count, const std::string& what) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::string key = keys[i];
    EXPECT_EQ(expected.HasKey(key), actual.HasKey(key)) << what << ": key " << key;
    if (auto number = expected.GetInt(key))
      EXPECT_EQ(actual.GetInt(key), number) << what << ": key " << key;
    else if (expected.GetString(key) != actual.GetString(key))
      ADD_FAILURE() << what << ": key " << key << " differs "
                    << FirstDifference(expected.GetString(key), actual.GetString(key));
  }
}

// A raid under way in `before` was settled by the time `after` was saved (it was due when the
// scene opened), which changes the colonies, the roster and the counters.
bool RaidCameHome(const engine::KeyValueStore& before, const engine::KeyValueStore& after) {
  const auto raids = [](const engine::KeyValueStore& store) {
    const std::string text = store.GetString("enemyCropsData");
    int n = 0;
    for (std::size_t at = text.find("\"doAttack\":true"); at != std::string::npos;
         at = text.find("\"doAttack\":true", at + 1))
      ++n;
    return n;
  };
  return raids(before) != raids(after);
}

// Watches the nest while the player plays: brings the day clock near its end now and then (as a
// save with a few seconds left would) and notes whether a day ended with a wave of enemies.
struct NestWatch {
  int daysEnded = 0;
  int mostEnemies = 0;
  int lastDay = 0;
  int nextShortDay = 700;
  void Frame(RandomPlayer& player) {
    if (player.runtime().SceneName() != engine::SceneType::MAIN) {
      lastDay = 0;
      return;
    }
    auto* user = frame::UserManager::Instance();
    auto* day = nest::DayManager::Instance();
    auto* enemies = nest::EnemyManager::Instance();
    if (!user || !day || !enemies) return;
    if (lastDay != 0 && user->dayCount() > lastDay) ++daysEnded;
    lastDay = user->dayCount();
    mostEnemies = std::max(mostEnemies, static_cast<int>(enemies->enemys.size()));
    // Every 700 frames, at the first of them the player spends in the nest.
    if (player.frames() >= nextShortDay) {
      nextShortDay = player.frames() + 700;
      if (day->lastDayTime() > 3) day->SetLastDayTime(3);
    }
  }
};

// The colony's counters as saved: none below zero, day and food level from 1.
void ExpectSavedCountersSound(const engine::KeyValueStore& saved) {
  if (!saved.HasKey("UserManager")) return;
  auto record = engine::DecodeDataPackString(saved.GetString("UserManager"));
  ASSERT_TRUE(record.has_value()) << saved.GetString("UserManager");
  for (const char* name : {"foodCount", "soilCount", "starCount"})
    EXPECT_GE(record->GetInt(name).value_or(-1), 0) << name;
  for (const char* name : {"dayCount", "foodLevel"})
    EXPECT_GE(record->GetInt(name).value_or(-1), 1) << name;
}

// Ends the play where it stands: saves as leaving the scene would, then checks that a fresh
// game continues the saved nest exactly (no fall-back to a new game) and opens the saved map.
void ExpectSavesLoad(RandomPlayer& player) {
  player.ReleaseAll();
  ASSERT_TRUE(player.Quiet(3));
  SCOPED_TRACE(player.Where());
  engine::Runtime& rt = player.runtime();
  if (rt.SceneName() == engine::SceneType::MAIN) {
    auto* panels = rt.FindObjectOfType<frame::PanelManager>();
    auto* saver = rt.FindObjectOfType<frame::SaveLoadManager>();
    ASSERT_NE(saver, nullptr);
    if (panels && !panels->gameEnded()) {
      saver->Save();
      auto* user = rt.FindObjectOfType<frame::UserManager>();
      ASSERT_NE(user, nullptr);
      auto record = engine::DecodeDataPackString(player.game().store.GetString("UserManager"));
      ASSERT_TRUE(record.has_value());
      EXPECT_EQ(record->GetInt("foodCount"), user->foodCount());
      EXPECT_EQ(record->GetInt("starCount"), user->starCount());
      EXPECT_EQ(record->GetInt("dayCount"), user->dayCount());
    }
  } else if (rt.SceneName() == engine::SceneType::MAP) {
    auto* saver = rt.FindObjectOfType<frame::MapSaveLoadManager>();
    ASSERT_NE(saver, nullptr);
    saver->Save();
  }
  engine::MemoryStore saved;
  robustness::CopyStore(player.game().store, saved);
  const std::int64_t now = rt.wallClock().NowUtcMillis();
  const bool hasNest = !saved.GetString("antData").empty();
  ExpectSavedCountersSound(saved);
  std::cout << "[ random  ] seed " << player.seed() << ": " << player.frames() << " frames, scenes";
  for (const auto& [scene, frames] : player.scenesSeen())
    std::cout << " " << scene << " " << frames;
  std::cout << "; " << player.sceneChanges() << " scene changes; " << player.tapped().size()
            << " kinds of button tapped; saved nest " << (hasNest ? "present" : "absent")
            << "\n[ tapped  ]";
  for (const auto& [binding, times] : player.tapped()) std::cout << " " << binding << " " << times;
  std::cout << "\n";
  player.EndGame();

  {
    // The title's continue button takes a fresh game into the saved nest.
    auto game = FreshGame(saved, now);
    game->Boot();
    game->Frames(2);
    engine::Log::ClearRecent();
    ASSERT_TRUE(game->Click("StartSceneBtn.Continue"));
    game->Frames(1);
    if (!hasNest) {
      // A colony that lost its queen left nothing to continue.
      game->Seconds(0.2);
      EXPECT_EQ(game->runtime.SceneName(), engine::SceneType::START);
      EXPECT_TRUE(game->WarningShown())
          << "antData \"" << saved.GetString("antData") << "\" " << game->WarningText();
      return;
    }
    ASSERT_EQ(game->runtime.SceneName(), engine::SceneType::MAIN);
    for (const engine::LogLine& line : engine::Log::Recent())
      EXPECT_EQ(line.text.find("cannot be loaded"), std::string::npos) << line.text;
    EXPECT_EQ(game->store.GetInt("StarMode", -1), 1) << "the nest fell back to a new game";
    // Saved again at once, the loaded nest writes what it read.
    engine::MemoryStore again;
    robustness::CopyStore(game->store, again);
    game->runtime.SetStore(&again);
    frame::SaveLoadManager::Require().Save();
    game->runtime.SetStore(&game->store);
    if (!RaidCameHome(saved, again))
      ExpectSameKeys(saved, again, kNestKeys, std::size(kNestKeys), "nest saved, loaded, saved");
  }
  {
    // The map opens on the same colonies and roster.
    auto game = FreshGame(saved, now);
    game->Boot();
    game->Frames(2);
    engine::Log::ClearRecent();
    game->runtime.LoadSceneNow(engine::SceneType::MAP);
    ASSERT_EQ(game->runtime.SceneName(), engine::SceneType::MAP);
    for (const engine::LogLine& line : engine::Log::Recent())
      EXPECT_EQ(line.text.find("cannot be read"), std::string::npos) << line.text;
    engine::MemoryStore again;
    robustness::CopyStore(game->store, again);
    game->runtime.SetStore(&again);
    frame::MapSaveLoadManager::Require().Save();
    game->runtime.SetStore(&game->store);
    if (!RaidCameHome(saved, again))
      ExpectSameKeys(saved, again, kMapKeys, std::size(kMapKeys), "map loaded, saved");
  }
}

// No guarded boundary caught an exception; the errors logged are listed for the reader.
void ExpectNoExceptions(const RandomPlayer& player) {
  for (const robustness::LoggedFault& fault : player.faults()) {
    if (fault.level == engine::LogLevel::Exception)
      ADD_FAILURE() << "caught at a boundary: " << fault.text << "\n" << fault.where;
    else
      std::cout << "[ logged  ] error: " << fault.text << "\n";
  }
}

TEST(RandomTaps, BootSceneEnteredAgainAndAgain) {
  RandomPlayer player(Seed(11), "setting");
  player.awayLimit = 90;
  player.game().Boot();
  ASSERT_TRUE(player.Play(Frames(2000)));
  EXPECT_TRUE(player.scenesSeen().count(engine::SceneType::START) != 0) << player.Where();
  ExpectNoExceptions(player);
  ExpectSavesLoad(player);
}

TEST(RandomTaps, Title) {
  RandomPlayer player(Seed(22), engine::SceneType::START);
  // Taps anywhere often land on new game or continue: the trips to the nest are kept short.
  player.awayLimit = 60;
  player.odds.keepHome = 0.97;
  player.game().Boot();
  ASSERT_TRUE(player.Play(Frames(2000)));
  ExpectNoExceptions(player);
  ExpectSavesLoad(player);
}

TEST(RandomTaps, NestNewGame) {
  RandomPlayer player(Seed(33), engine::SceneType::MAIN);
  NestWatch watch;
  player.onFrame = [&] { watch.Frame(player); };
  player.game().Boot();
  ASSERT_TRUE(player.game().Click("StartSceneBtn.StartGame"));
  // The first colony's how-to-play card holds the game until it is closed, and so does the
  // hint over the first goal.
  player.game().Frames(2);
  ASSERT_TRUE(player.game().Click("HowToPlay.Close"));
  ASSERT_TRUE(player.game().Click("GoalManager.CloseHint"));
  const int frames = Frames(3000);
  ASSERT_TRUE(player.Play(frames * 2 / 3));
  EXPECT_GE(watch.daysEnded, 1) << player.Where();
  EXPECT_GE(watch.mostEnemies, 1) << "no wave came\n" << player.Where();
  // The queen falls to the last blow of an enemy; the player goes on tapping the ended game.
  if (player.runtime().SceneName() == engine::SceneType::MAIN) {
    auto queens = ants::AntManager::Require().GetAntByType(
        Assets::GameScript::Items::AntType::AntTypeS::Quene);
    ASSERT_FALSE(queens.empty());
    queens.front()->SetHp(0);
    EXPECT_TRUE(frame::PanelManager::Require().gameEnded()) << player.Where();
  }
  ASSERT_TRUE(player.Play(frames - frames * 2 / 3));
  ExpectNoExceptions(player);
  ExpectSavesLoad(player);
}

TEST(RandomTaps, NestContinued) {
  RandomPlayer player(Seed(44), engine::SceneType::MAIN);
  NestWatch watch;
  player.onFrame = [&] { watch.Frame(player); };
  player.game().Boot();
  ASSERT_TRUE(player.game().Click("StartSceneBtn.StartGame"));
  ASSERT_TRUE(player.Play(600));
  // Leave for the title the player's way and continue the saved colony.
  player.ReleaseAll();
  ASSERT_TRUE(player.Quiet(2));
  if (player.runtime().SceneName() == engine::SceneType::MAIN) {
    auto& panels = frame::PanelManager::Require();
    if (panels.gameEnded())
      panels.EndingGame();
    else
      panels.ExitApplication();
  }
  ASSERT_TRUE(player.Quiet(2));
  if (player.runtime().SceneName() == engine::SceneType::START &&
      !player.game().store.GetString("antData").empty()) {
    engine::Log::ClearRecent();
    ASSERT_TRUE(player.game().Click("StartSceneBtn.Continue"));
    ASSERT_TRUE(player.Quiet(1));
    EXPECT_EQ(player.CountLog("cannot be loaded"), 0) << player.Where();
  }
  ASSERT_TRUE(player.Play(Frames(3000)));
  EXPECT_GE(watch.daysEnded, 1) << player.Where();
  ExpectNoExceptions(player);
  ExpectSavesLoad(player);
}

// The raids under way, in whichever scene is open; -1 outside the nest and the map.
int RaidsUnderWay(engine::Runtime& runtime) {
  const std::vector<map::EnemyCrops>* list = nullptr;
  if (runtime.SceneName() == engine::SceneType::MAIN) {
    if (auto* nest = map::EnemyCropsManager::Instance()) list = &nest->enemyCropsList;
  } else if (runtime.SceneName() == engine::SceneType::MAP) {
    if (auto* away = map::MapEnemyManager::Instance()) list = &away->enemyCropsList;
  }
  if (!list) return -1;
  return static_cast<int>(std::count_if(list->begin(), list->end(),
                                        [](const map::EnemyCrops& c) { return c.doAttack; }));
}

TEST(RandomTaps, Map) {
  RandomPlayer player(Seed(55), engine::SceneType::MAP);
  player.awayLimit = 60;
  player.odds.keepHome = 0.95;
  GameFixture& game = player.game();
  game.Boot();
  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  game.Frames(2);
  // The first colony's how-to-play card holds the game until it is closed, and so does the
  // hint over the first goal.
  ASSERT_TRUE(game.Click("HowToPlay.Close"));
  ASSERT_TRUE(game.Click("GoalManager.CloseHint"));
  game.Frames(90);
  // A few more colonies, five minutes of wall clock apart, and a few workers for the raids.
  for (int i = 0; i < 3; ++i) {
    player.runtime().wallClock().Advance(300);
    game.Frames(70);
  }
  ASSERT_TRUE(game.Click("PanelManager.ShowChildbirth"));
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(game.Click("ChildbirthBtn.CreateWorker"));
  game.Frames(2);
  ASSERT_TRUE(game.Click("PanelManager.GoMap"));
  game.Frames(2);
  ASSERT_EQ(player.runtime().SceneName(), engine::SceneType::MAP);
  // One raid sent at once with every worker, so that its timer runs under the taps.
  ASSERT_TRUE(game.Click("EnemyCropsItem.SelectEnemyCrops"));
  ASSERT_TRUE(game.Click("MapMenuManager.ShowAnts"));
  for (engine::Button* entry : player.runtime().Buttons()) {
    auto* kind = entry->gameObject().GetComponent<map::MapLibraryItem>();
    if (kind && kind->antType != 0 && entry->gameObject().activeInHierarchy()) {
      entry->Tap();
      break;
    }
  }
  ASSERT_TRUE(game.Click("MapAntManager.ThreeCount"));
  ASSERT_TRUE(game.Click("MapAntManager.PutAntExpedition"));
  ASSERT_TRUE(game.Click("MapMenuManager.ShowAttackConfirm"));
  ASSERT_TRUE(game.Click("MapAntManager.StartAttack"));
  ASSERT_EQ(RaidsUnderWay(player.runtime()), 1);
  int raidFrames = 0, raidsSettled = 0, raids = 1;
  player.onFrame = [&] {
    const int now = RaidsUnderWay(player.runtime());
    if (now < 0) return;
    raidFrames += now > 0 ? 1 : 0;
    raidsSettled += std::max(0, raids - now);
    raids = now;
  };
  ASSERT_TRUE(player.Play(Frames(3000)));
  EXPECT_GT(raidFrames, 0) << player.Where();
  EXPECT_GT(raidsSettled, 0) << "no raid came home\n" << player.Where();
  std::cout << "[ raids   ] " << raidFrames << " frames with a raid under way, " << raidsSettled
            << " settled\n";
  ExpectNoExceptions(player);
  ExpectSavesLoad(player);
}

}  // namespace
