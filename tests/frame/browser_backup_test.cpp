// The browser's second line of defence: the newest sealed save kept in a database of its own,
// against a stand-in page that keeps both databases between visits. A main database that the
// page found damaged gives the colony back from it, as a damaged store file does on a desktop.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/indexed_db_store.h"
#include "frame/start_scene_btn.h"
#include "frame/user_manager.h"
#include "nest/day_manager.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;
using testing_support::GameFixture;

// What the browser keeps between visits: the game's keys and the backup's one text.
struct Browser {
  std::map<std::string, json> keys;
  std::optional<std::string> backup;
  std::string damage;  // what the page found wrong with the main database at open
  int backupWrites = 0;
  bool refuseBackup = false;
};

// The page: every transaction lands at once.
class Page final : public engine::StoreChannel {
 public:
  explicit Page(Browser& browser) : browser_(browser) {}
  std::optional<std::string> Snapshot() override {
    json all = json::object();
    for (const auto& [key, value] : browser_.keys) all[key] = value;
    return all.dump();
  }
  int Write(const std::string& text) override {
    const json batch = json::parse(text);
    if (batch["clear"].get<bool>()) browser_.keys.clear();
    for (const auto& [key, value] : batch["put"].items()) browser_.keys[key] = value;
    for (const auto& key : batch["delete"]) browser_.keys.erase(key.get<std::string>());
    finished_.emplace_back(++started_, "");
    return started_;
  }
  std::vector<std::pair<int, std::string>> TakeFinished() override {
    return std::exchange(finished_, {});
  }
  std::string Damage() override { return browser_.damage; }
  bool KeepsBackup() override { return true; }
  std::optional<std::string> BackupSnapshot() override { return browser_.backup; }
  bool WriteBackup(const std::string& text) override {
    if (browser_.refuseBackup) return false;
    ++browser_.backupWrites;
    browser_.backup = text;
    return true;
  }
  void RemoveBackup() override { browser_.backup.reset(); }

 private:
  Browser& browser_;
  int started_ = 0;
  std::vector<std::pair<int, std::string>> finished_;
};

std::unique_ptr<engine::IndexedDbStore> Visit(Browser& browser) {
  return std::make_unique<engine::IndexedDbStore>(std::make_unique<Page>(browser));
}

// A colony on day 3 with 444 food and 2:05 left, left through the exit question.
void PlayAndLeave(Browser& browser) {
  auto store = Visit(browser);
  GameFixture game;
  game.runtime.SetStore(store.get());
  game.BootInto("main");
  ASSERT_TRUE(game.Click("HowToPlay.Close"));
  frame::UserManager::Require().SetDayCount(3);
  frame::UserManager::Require().SetFoodCount(444);
  nest::DayManager::Require().SetLastDayTime(125);
  ASSERT_TRUE(game.Click("PanelManager.ShowExit"));
  ASSERT_TRUE(game.Click("PanelManager.ExitApplication"));
  // The way out waits for the page to say the save's transaction ended, as the page's frame
  // loop lets it say before every frame.
  for (int frame = 0; frame < 3; ++frame) {
    store->Settle();
    game.Frames(1);
  }
  ASSERT_EQ(game.runtime.SceneName(), "start");
  game.runtime.SetStore(&game.store);
}

TEST(BrowserBackup, AMainDatabaseFoundDamagedOrEmptiedGivesTheColonyBackFromTheBackup) {
  const struct {
    const char* name;
    void (*damage)(Browser&);
  } cases[] = {
      // The page could not read the database, or found it without its table, and made it
      // usable again, empty.
      {"unreadable",
       [](Browser& b) {
         b.keys.clear();
         b.damage = "it holds no table of keys";
       }},
      // The browser dropped the site's main database (storage pressure, a cleared site).
      {"emptied", [](Browser& b) { b.keys.clear(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Browser browser;
    PlayAndLeave(browser);
    ASSERT_TRUE(browser.backup.has_value());
    EXPECT_GT(browser.backupWrites, 0);
    c.damage(browser);

    auto store = Visit(browser);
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
    // The colony went back into the main database: the next visit needs no backup.
    store->Settle();
    store.reset();
    browser.backup.reset();
    browser.damage.clear();
    auto next = Visit(browser);
    EXPECT_TRUE(frame::StartSceneBtn::HasSavedColony(*next));
  }
}

TEST(BrowserBackup, ADamagedMainDatabaseWithNoBackupSaysSo) {
  Browser browser;
  PlayAndLeave(browser);
  browser.backup.reset();
  browser.keys.clear();
  browser.damage = "it could not be read: UnknownError";
  auto store = Visit(browser);
  GameFixture game;
  game.runtime.SetStore(store.get());
  game.Boot();
  game.Frames(8);
  ASSERT_TRUE(game.WarningShown());
  EXPECT_NE(game.WarningText().find("The save file was damaged and could not be read"),
            std::string::npos)
      << game.WarningText();
  EXPECT_NE(game.WarningText().find("formicary"), std::string::npos) << game.WarningText();
  game.runtime.SetStore(&game.store);
}

TEST(BrowserBackup, AWriteTheBrowserRefusesKeepsTheOldTextAndRemoveDropsIt) {
  Browser browser;
  browser.backup = "kept";
  auto store = Visit(browser);
  engine::SaveBackup* backup = store->Backup();
  ASSERT_NE(backup, nullptr);
  EXPECT_EQ(backup->Read(), "kept");
  browser.refuseBackup = true;
  EXPECT_FALSE(backup->Write("new"));
  EXPECT_EQ(backup->Read(), "kept");
  browser.refuseBackup = false;
  EXPECT_TRUE(backup->Write("new"));
  EXPECT_EQ(backup->Read(), "new");
  EXPECT_EQ(browser.backup, "new");
  backup->Remove();
  EXPECT_FALSE(backup->Read());
  EXPECT_FALSE(browser.backup.has_value());
}

}  // namespace
