// The second line of defence: a backup beside the store holds the newest save taken at a day's
// start or on the way out of the nest, so a store file that is damaged, cut, emptied or deleted
// still gives the colony back, and the title says so.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/log.h"
#include "engine/save_backup.h"
#include "engine/sqlite_store.h"
#include "frame/save_generations.h"
#include "frame/save_load_manager.h"
#include "frame/save_recovery.h"
#include "frame/start_scene_btn.h"
#include "frame/user_manager.h"
#include "nest/day_manager.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameFixture;

void Overwrite(const fs::path& file, std::size_t at, const std::string& bytes) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(at));
  out << bytes;
}

// Plays a new colony on the store in `folder` to day 3 with 444 food, 2:05 left in the day,
// and leaves it through the exit question, as a player would.
void PlayAndLeave(const fs::path& folder) {
  std::string error;
  auto store = engine::SqliteStore::Open(folder, &error);
  ASSERT_TRUE(store) << error;
  GameFixture game;
  game.runtime.SetStore(store.get());
  game.BootInto("main");
  ASSERT_TRUE(game.Click("HowToPlay.Close"));
  frame::UserManager::Require().SetDayCount(3);
  frame::UserManager::Require().SetFoodCount(444);
  nest::DayManager::Require().SetLastDayTime(125);
  ASSERT_TRUE(game.Click("PanelManager.ShowExit"));
  ASSERT_TRUE(game.Click("PanelManager.ExitApplication"));
  game.Frames(2);
  ASSERT_EQ(game.runtime.SceneName(), "start");
  game.runtime.SetStore(&game.store);
}

TEST(SaveBackup, AStoreFileDamagedOrLostGivesTheColonyBackFromTheBackup) {
  const struct {
    const char* name;
    void (*damage)(const fs::path& db);
    bool keptAside;  // the damaged file is moved to formicary.db.corrupt
  } cases[] = {
      {"garbage pages",
       [](const fs::path& db) { Overwrite(db, 4096, std::string(3 * 4096, '\xa5')); }, true},
      {"the first page overwritten",
       [](const fs::path& db) { Overwrite(db, 0, std::string(100, 'x')); }, true},
      {"truncated",
       [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2 / 4096 * 4096 + 100); },
       true},
      {"zero length", [](const fs::path& db) { fs::resize_file(db, 0); }, false},
      {"deleted", [](const fs::path& db) { fs::remove(db); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder folder("backup");
    PlayAndLeave(folder.path);
    ASSERT_TRUE(fs::exists(folder.path / "formicary.backup"));
    c.damage(folder.path / "formicary.db");

    std::string error;
    auto store = engine::SqliteStore::Open(folder.path, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(fs::exists(folder.path / "formicary.db.corrupt"), c.keptAside);
    GameFixture game;
    game.runtime.SetStore(store.get());
    game.Boot();
    game.Frames(8);
    ASSERT_TRUE(game.WarningShown());
    EXPECT_EQ(game.WarningText(),
              "The save file was damaged; the colony is back as of day 3, with 2:05 left.");
    ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
    game.Frames(3);
    ASSERT_EQ(game.runtime.SceneName(), "main");
    EXPECT_EQ(frame::UserManager::Require().foodCount(), 444);
    EXPECT_EQ(frame::UserManager::Require().dayCount(), 3);
    EXPECT_EQ(nest::DayManager::Require().lastDayTime(), 125);
    game.runtime.SetStore(&game.store);
  }
}

TEST(SaveBackup, ADamagedStoreWithNoBackupSaysWhereTheDamagedFileIsKept) {
  testing_support::TempFolder folder("backup");
  PlayAndLeave(folder.path);
  fs::remove(folder.path / "formicary.backup");
  Overwrite(folder.path / "formicary.db", 0, std::string(100, 'x'));
  std::string error;
  auto store = engine::SqliteStore::Open(folder.path, &error);
  ASSERT_TRUE(store) << error;
  GameFixture game;
  game.runtime.SetStore(store.get());
  game.Boot();
  game.Frames(8);
  ASSERT_TRUE(game.WarningShown());
  EXPECT_NE(game.WarningText().find("The save file was damaged and could not be read"),
            std::string::npos)
      << game.WarningText();
  EXPECT_NE(game.WarningText().find((folder.path / "formicary.db.corrupt").string()),
            std::string::npos)
      << game.WarningText();
  EXPECT_FALSE(frame::StartSceneBtn::HasSavedColony(*store));
  game.runtime.SetStore(&game.store);
}

// When the backup is written, and when it goes: the ways out of the nest and a day's start keep
// it, the minute's automatic save does not (it would cost a synced file every minute), a new
// colony and a lost one drop it.
TEST(SaveBackup, TheWaysOutAndTheDayStartKeepItANewOrLostColonyDropsIt) {
  GameFixture game;
  auto owned = std::make_unique<engine::MemoryBackup>();
  engine::MemoryBackup& backup = *owned;
  game.store.SetBackup(std::move(owned));
  game.BootInto("main");
  ASSERT_TRUE(game.Click("HowToPlay.Close"));
  // The newcomer's hint over the first goal holds the day too.
  ASSERT_TRUE(game.Click("GoalManager.CloseHint"));
  EXPECT_FALSE(backup.Read()) << "a new colony has no backup";
  auto backupFood = [&] {
    const auto g = frame::BackupGeneration(game.store);
    if (!g) return -1;
    for (const auto& [key, value] : g->values)
      if (key == "UserManager") {
        const std::string& text = std::get<std::string>(*value);
        const auto at = text.find("foodCount,") + 10;
        return std::stoi(text.substr(at, text.find(',', at) - at));
      }
    return -2;
  };

  frame::UserManager::Require().SetFoodCount(601);
  game.Seconds(61);  // the automatic save
  EXPECT_NE(game.store.GetString("UserManager").find("foodCount,601"), std::string::npos);
  EXPECT_EQ(backup.WriteCount(), 0);

  ASSERT_TRUE(game.Click("PanelManager.GoMap"));
  game.Frames(2);
  EXPECT_EQ(backupFood(), 601);
  frame::UserManager* user = frame::UserManager::Instance();
  EXPECT_EQ(user, nullptr) << "the map has no colony counters";
  ASSERT_TRUE(game.Click("MapMenuManager.GoHome"));
  game.Frames(2);
  EXPECT_EQ(backup.WriteCount(), 2) << "the map's way home keeps it too";

  frame::UserManager::Require().SetFoodCount(602);
  nest::DayManager::Require().StartDayTime();
  nest::DayManager::Require().SetLastDayTime(1);
  game.Seconds(1.5);
  ASSERT_EQ(frame::UserManager::Require().dayCount(), 2);
  game.Frames(2);
  EXPECT_EQ(backupFood(), 602) << "a new day keeps it";

  // A failed backup is no failed save.
  backup.FailWrites(1);
  frame::UserManager::Require().SetFoodCount(603);
  EXPECT_EQ(frame::SaveLoadManager::Require().Save(), engine::StoreFailure::none);
  EXPECT_EQ(backupFood(), 602);

  ASSERT_TRUE(game.Click("PanelManager.ShowExit"));
  ASSERT_TRUE(game.Click("PanelManager.ExitApplication"));
  game.Frames(2);
  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  ASSERT_TRUE(game.Click("StartSceneBtn.ConfirmNewGame"));
  game.Frames(2);
  EXPECT_FALSE(backup.Read()) << "a new colony drops the old one's backup";

  frame::SaveLoadManager::Require().Save();
  ASSERT_TRUE(backup.Read());
  frame::SaveLoadManager::Require().GameOver();
  EXPECT_FALSE(backup.Read()) << "a lost colony cannot come back from the backup";
}

// The nest's own load takes the backup when nothing in the store can be read, so Continue and
// the load agree on what a saved colony is.
TEST(SaveBackup, TheNestsLoadFallsBackToTheBackupWhenNoGenerationCanBeRead) {
  GameFixture game;
  game.store.SetBackup(std::make_unique<engine::MemoryBackup>());
  game.BootInto("main");
  ASSERT_TRUE(game.Click("HowToPlay.Close"));
  frame::UserManager::Require().SetFoodCount(515);
  ASSERT_EQ(frame::SaveLoadManager::Require().Save(), engine::StoreFailure::none);
  for (const char* key : frame::kGenerationKeys) game.store.DeleteKey(key);
  game.store.SetString("UserManager", "a,foodCount,5,i");
  game.store.SetInt("StarMode", 1);
  EXPECT_TRUE(frame::StartSceneBtn::HasSavedColony(game.store));
  game.runtime.LoadSceneNow("main");
  game.Frames(12);
  ASSERT_EQ(game.runtime.SceneName(), "main");
  EXPECT_EQ(frame::UserManager::Require().foodCount(), 515);
  EXPECT_NE(game.WarningText().find("The save file was damaged; the colony is back"),
            std::string::npos)
      << game.WarningText();
}

TEST(FileBackup, AWriteReplacesTheTextWholeAndAFailedOneLeavesTheOld) {
  testing_support::TempFolder folder("file-backup");
  engine::FileBackup backup(folder.path / "formicary.backup");
  EXPECT_FALSE(backup.Read());
  ASSERT_TRUE(backup.Write("first"));
  ASSERT_TRUE(backup.Write(std::string(200000, 'b')));
  EXPECT_EQ(backup.Read(), std::string(200000, 'b'));
  EXPECT_FALSE(fs::exists(folder.path / "formicary.backup.tmp"));

  // A temporary file left by a game stopped mid-write changes nothing that is read.
  std::ofstream(folder.path / "formicary.backup.tmp") << "half a wri";
  EXPECT_EQ(backup.Read(), std::string(200000, 'b'));
  // A write that cannot be made keeps the old text.
  fs::remove(folder.path / "formicary.backup.tmp");
  fs::create_directory(folder.path / "formicary.backup.tmp");
  engine::Log::SetEcho(false);
  EXPECT_FALSE(backup.Write("third"));
  EXPECT_EQ(backup.Read(), std::string(200000, 'b'));
  backup.Remove();
  EXPECT_FALSE(backup.Read());
}

}  // namespace
