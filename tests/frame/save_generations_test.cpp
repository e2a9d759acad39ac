// Generations of the saved game: each save is sealed with a checksum and kept whole beside the
// game's keys; a damaged save falls back to the newest whole one, and the player is told.

#include "frame/save_generations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ants/ant_manager.h"
#include "engine/log.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "support/game_fixture.h"

namespace {

using frame::Generation;

bool Logged(const std::string& part) {
  for (const auto& line : engine::Log::Recent())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(SaveGenerations, AGenerationReadsBackAndAnyChangedByteBreaksIt) {
  engine::MemoryStore store;
  store.SetString("UserManager", "a,foodCount,5,i,foodLevel,1,i,dayCount,3,i");
  store.SetInt("antIdCount", 7);
  store.SetString("antData", "[{\"ID\":1}]\nwith a line break and \xed\x95\x9c");
  const Generation g = frame::CaptureGeneration(store, 42, frame::kNestTag, 1234567);
  EXPECT_EQ(g.day, 3);
  const std::string text = frame::EncodeGeneration(g);
  const auto back = frame::DecodeGeneration(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seq, 42);
  EXPECT_EQ(back->tag, "nest");
  EXPECT_EQ(back->day, 3);
  EXPECT_EQ(back->savedAt, 1234567);
  EXPECT_EQ(back->values, g.values);
  ASSERT_EQ(back->values.size(), std::size(frame::kGameKeys));
  EXPECT_FALSE(back->values[4].second) << "SoilManagerS was absent and stays so";

  // Every single-byte change, anywhere in the text (checksum, description or values), and every
  // cut is found.
  for (std::size_t i = 0; i < text.size(); ++i) {
    for (unsigned char flip : {0x01, 0x10, 0x80}) {
      std::string damaged = text;
      damaged[i] = static_cast<char>(damaged[i] ^ flip);
      EXPECT_FALSE(frame::DecodeGeneration(damaged)) << "byte " << i << " ^ " << int(flip);
    }
    EXPECT_FALSE(frame::DecodeGeneration(std::string_view(text).substr(0, i))) << "cut at " << i;
  }
}

TEST(SaveGenerations, EachCommitSealsTheKeysAndKeepsTheLastThreeCopies) {
  engine::MemoryStore store;
  for (int round = 1; round <= 5; ++round) {
    store.SetInt("antIdCount", round);
    store.SetString("antData", "[]");
    const Generation g = frame::CommitGeneration(store, frame::kNestTag, round * 1000);
    EXPECT_EQ(g.seq, round);
  }
  const auto candidates = frame::FindSaveCandidates(store);
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates[0].source, frame::kSealKey) << "the keys themselves come first";
  EXPECT_EQ(candidates[0].generation.seq, 5);
  EXPECT_EQ(candidates[1].generation.seq, 4);
  EXPECT_EQ(candidates[2].generation.seq, 3);
  EXPECT_FALSE(store.HasKey(frame::kSetAsideKeys[0])) << "nothing was damaged";
}

/// The whole game on a store in memory with a folder beside it, saved twice: on day 1 with
/// 111 food, then on day 2 with 222.
class SaveRecoveryTest : public ::testing::Test {
 protected:
  SaveRecoveryTest() {
    engine::Log::SetEcho(false);
    folder = std::filesystem::temp_directory_path() /
             ("formicary-recovery-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    game.store.SetFolder(folder.string());
    game.BootInto("main");
    SaveWith(1, 111);
    SaveWith(2, 222);
  }
  ~SaveRecoveryTest() override { std::filesystem::remove_all(folder); }

  void SaveWith(int day, int food) {
    frame::UserManager::Require().SetDayCount(day);
    frame::UserManager::Require().SetFoodCount(food);
    ASSERT_EQ(frame::SaveLoadManager::Require().Save(), engine::StoreFailure::none);
  }
  /// Continues the saved game and lets every reload the load asks for happen.
  void Continue() {
    engine::Log::ClearRecent();
    game.store.SetInt("StarMode", 1);
    game.runtime.LoadSceneNow("main");
    game.Frames(12);
  }
  std::string CopyKey(std::int64_t seq) const {
    return frame::kGenerationKeys[static_cast<std::size_t>(seq) % 3];
  }
  /// Changes one character in the middle of a stored text.
  void Damage(const std::string& key) {
    std::string text = game.store.GetString(key);
    ASSERT_FALSE(text.empty()) << key;
    text[text.size() / 2] = text[text.size() / 2] == '1' ? '0' : '1';
    game.store.SetString(key, text);
  }
  int Food() const { return frame::UserManager::Require().foodCount(); }

  std::filesystem::path folder;
  testing_support::GameFixture game;
};

TEST_F(SaveRecoveryTest, ADamagedKeyIsRepairedFromItsCopyWithNothingLost) {
  const struct {
    const char* name;
    void (*damage)(engine::KeyValueStore&);
    const char* log;  // the key the log names, or empty
  } cases[] = {
      {"a digit changed in the soil",
       [](engine::KeyValueStore& s) {
         std::string soil = s.GetString("SoilManagerP");
         soil[soil.find(",100,") + 1] = '4';
         s.SetString("SoilManagerP", soil);
       },
       "their checksum (generation"},
      {"buildingData deleted", [](engine::KeyValueStore& s) { s.DeleteKey("buildingData"); },
       "; buildingData)"},
      {"DayManager deleted", [](engine::KeyValueStore& s) { s.DeleteKey("DayManager"); },
       "; DayManager)"},
      {"the seal deleted", [](engine::KeyValueStore& s) { s.DeleteKey(frame::kSealKey); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage(game.store);
    Continue();
    EXPECT_EQ(game.runtime.SceneName(), "main");
    EXPECT_EQ(Food(), 222);
    EXPECT_EQ(frame::UserManager::Require().dayCount(), 2);
    // The same save came back, and the player hears that it was mended.
    ASSERT_TRUE(game.WarningShown());
    EXPECT_NE(game.WarningText().find("mended from its copy"), std::string::npos)
        << game.WarningText();
    EXPECT_NE(game.WarningText().find("day 2"), std::string::npos) << game.WarningText();
    EXPECT_TRUE(game.store.HasKey("buildingData"));
    EXPECT_TRUE(game.store.HasKey("DayManager"));
    if (*c.log) {
      EXPECT_TRUE(Logged(c.log)) << c.log;
    }
    SaveWith(2, 222);
  }
}

TEST_F(SaveRecoveryTest, WhenTheNewestIsDamagedWholeTheOlderSaveComesBackAndThePlayerIsTold) {
  const std::int64_t newest = frame::NextGenerationSeq(game.store) - 1;
  Damage("SoilManagerS");
  Damage(CopyKey(newest));
  Continue();
  EXPECT_EQ(game.runtime.SceneName(), "main");
  EXPECT_EQ(Food(), 111);
  EXPECT_EQ(frame::UserManager::Require().dayCount(), 1);
  ASSERT_TRUE(game.WarningShown());
  EXPECT_EQ(
      game.WarningText().rfind("The last save was damaged; the colony is back as of day 1, ", 0),
      0u)
      << game.WarningText();
  // A notice stays long enough to be read (a warning closes after 2.5 s).
  game.Seconds(5);
  EXPECT_TRUE(game.WarningShown());
  // The damaged save is kept, not deleted.
  EXPECT_TRUE(game.store.HasKey(frame::kSetAsideKeys[0]));
  EXPECT_TRUE(Logged("saveGeneration"));
  // The next start is an ordinary one: no notice again.
  Continue();
  EXPECT_EQ(Food(), 111);
  EXPECT_FALSE(game.WarningShown());
}

TEST_F(SaveRecoveryTest, ANewestSaveThatFailsItsChecksIsSetAsideForTheOlderOne) {
  // A whole, sealed save of a colony without a queen (as a faulty build might write).
  game.store.SetString("antData", "[]");
  frame::CommitGeneration(game.store, frame::kNestTag, 0);
  Continue();
  EXPECT_EQ(game.runtime.SceneName(), "main");
  EXPECT_EQ(Food(), 222);
  EXPECT_TRUE(Logged("antData holds no queen"));
  EXPECT_TRUE(game.WarningShown());
  EXPECT_NE(game.WarningText().find("day 2"), std::string::npos) << game.WarningText();
}

TEST_F(SaveRecoveryTest, WithNoReadableSaveANewGameStartsAndTheDataIsKeptInAFile) {
  Damage("UserManager");
  for (const char* key : frame::kGenerationKeys)
    if (game.store.HasKey(key)) Damage(key);
  Continue();
  // The new colony's how-to-play card holds game time; the notice follows once it is closed.
  ASSERT_TRUE(game.Click("HowToPlay.Close"));
  game.Frames(12);
  EXPECT_EQ(game.runtime.SceneName(), "main");
  EXPECT_EQ(Food(), 1000) << "a new colony";
  EXPECT_EQ(ants::AntManager::Require().ants.size(), 1u);
  EXPECT_EQ(game.store.GetInt("StarMode", -1), 0);
  ASSERT_TRUE(game.WarningShown());
  const std::string text = game.WarningText();
  EXPECT_NE(text.find("a new one begins"), std::string::npos) << text;
  const auto where = text.find(folder.string());
  ASSERT_NE(where, std::string::npos) << text;
  const std::filesystem::path file = text.substr(where);
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  std::stringstream kept;
  kept << std::ifstream(file).rdbuf();
  EXPECT_NE(kept.str().find("foodCount,222"), std::string::npos) << "the newest save's data";
  EXPECT_NE(kept.str().find("foodCount,111"), std::string::npos) << "the older save's data";
}

TEST_F(SaveRecoveryTest, AMapSaveIsAGenerationOfTheWholeGame) {
  ASSERT_TRUE(game.Click("PanelManager.GoMap"));
  game.Frames(2);
  ASSERT_EQ(game.runtime.SceneName(), "map");
  const std::int64_t before = frame::NextGenerationSeq(game.store);
  ASSERT_TRUE(game.Click("MapMenuManager.GoHome"));
  game.Frames(2);
  const auto copy = frame::DecodeGeneration(game.store.GetString(CopyKey(before)));
  ASSERT_TRUE(copy) << "the way home wrote generation " << before;
  EXPECT_EQ(copy->tag, frame::kMapTag);
  // The map's keys and the nest's, damaged together after the map's save, come back whole.
  Damage("antData");
  Damage("UserManager");
  Continue();
  EXPECT_EQ(Food(), 222);
  EXPECT_EQ(ants::AntManager::Require().ants.size(), 1u);
  EXPECT_NE(game.WarningText().find("mended from its copy"), std::string::npos)
      << game.WarningText();
}

TEST_F(SaveRecoveryTest, TheReloadAfterAGameOverIsANewGameWithoutANotice) {
  frame::SaveLoadManager::Require().GameOver();
  Continue();
  EXPECT_EQ(Food(), 1000);
  EXPECT_FALSE(game.WarningShown());
  for (const char* key : frame::kGenerationKeys) EXPECT_FALSE(game.store.HasKey(key)) << key;
}

TEST_F(SaveRecoveryTest, TheDayStartCopyIsOneMoreGenerationAndBringsTheDayBack) {
  // The new colony kept its first day's start.
  ASSERT_TRUE(frame::SaveLoadManager::Require().DayStart());
  EXPECT_EQ(frame::SaveLoadManager::Require().DayStart()->day, 1);
  frame::UserManager::Require().SetFoodCount(333);
  ASSERT_EQ(frame::SaveLoadManager::Require().SaveDayStart(), engine::StoreFailure::none);
  EXPECT_EQ(game.store.GetString("UserManager").find("333"), std::string::npos)
      << "the game's own keys keep the last save";
  const auto copy = frame::SaveLoadManager::Require().DayStart();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->tag, frame::kDayStartTag);
  EXPECT_EQ(copy->day, 2);

  // The queen dies later that day; the day is retried.
  frame::UserManager::Require().SetFoodCount(5);
  frame::SaveLoadManager::Require().GameOver();
  ASSERT_TRUE(frame::SaveLoadManager::Require().RestoreDayStart());
  game.Frames(3);
  EXPECT_EQ(Food(), 333);
  // The retried day is no game over: the nest is saved again.
  frame::UserManager::Require().SetStarCount(77);
  ASSERT_EQ(frame::SaveLoadManager::Require().Save(), engine::StoreFailure::none);
  EXPECT_NE(game.store.GetString("UserManager").find("77"), std::string::npos);
  // Restored, it is the newest sealed generation: continuing brings it back again.
  Continue();
  EXPECT_EQ(Food(), 333);

  // A damaged day-start copy is never restored, nor one that a new colony dropped.
  Damage(frame::kDayStartKey);
  EXPECT_FALSE(frame::SaveLoadManager::Require().RestoreDayStart());
  ASSERT_EQ(frame::SaveLoadManager::Require().SaveDayStart(), engine::StoreFailure::none);
  frame::SaveLoadManager::Require().ForgetDayStart();
  EXPECT_FALSE(frame::SaveLoadManager::Require().RestoreDayStart());
}

}  // namespace
