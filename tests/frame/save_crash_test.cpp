// A game saving its nest over and over is killed at random moments, most of them while a
// generation is being written (that write is most of a save's time); every time, the save file
// opens and holds one whole save: the old one or the new one, never a mix, sealed by its
// checksum and with its copy beside it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <thread>

#include "ants/ant_manager.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "frame/save_generations.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "scenes/game_scenes.h"
#include "support/child_process.h"
#include "support/fake_backend.h"
#include "support/game_fixture.h"

namespace {

using Assets::GameScript::Items::AntType::AntTypeS;

/// The real game on a real save file, opened at the nest.
struct NestOnDisk {
  explicit NestOnDisk(engine::KeyValueStore& store) : runtime(backend, &store, nullptr) {
    engine::Log::SetEcho(false);
    runtime.SetAssetDir(testing_support::SourceAssetDir());
    scenes::RegisterGame(runtime);
    runtime.LoadSceneNow("setting");
    runtime.LoadSceneNow("main");
    runtime.Frame(1.0 / 60);
  }
  testing_support::FakeBackend backend;
  engine::Runtime runtime;
};

/// Saves forever, keeping the food count equal to the number of ants, so that any torn save
/// shows as a mismatch between the two keys. Tells the parent after the first save.
int SaveForever(const std::filesystem::path& dir, int ready) {
  std::string error;
  auto store = engine::SqliteStore::Open(dir, &error);
  if (!store) return 3;
  store->SetInt("StarMode", 1);
  {
    NestOnDisk game(*store);
    auto& roster = ants::AntManager::Require();
    auto& user = frame::UserManager::Require();
    auto& saver = frame::SaveLoadManager::Require();
    for (int round = 0;; ++round) {
      roster.AddAnt(round % 2 ? AntTypeS::Worker : AntTypeS::Soldier);
      user.SetFoodCount(static_cast<std::int32_t>(roster.ants.size()));
      saver.Save();
      if (round == 0 && !testing_support::Send(ready, 1)) return 4;
    }
  }
}

/// What the save file holds: the food count and the number of stored ants; and whether the
/// generation the game would load is the keys themselves, sealed, with every copy whole and the
/// newest copy of the same generation.
struct Found {
  int food = -1;
  int ants = -1;
  bool wholeGeneration = false;
  std::int64_t seq = 0;  // the generation the game would load
  std::string why;
};
Found Inspect(const std::filesystem::path& dir) {
  Found found;
  std::string error;
  auto store = engine::SqliteStore::Open(dir, &error);
  if (!store) return found;
  auto user = engine::DecodeDataPackString(store->GetString("UserManager"));
  auto ants = engine::ReadJson(store->GetString("antData"));
  if (!user || !ants || !ants->is_array()) return {-2, -2, false, 0, "the keys do not decode"};
  found.food = user->GetInt("foodCount").value_or(-3);
  found.ants = static_cast<int>(ants->size());
  std::int64_t newestCopy = 0;
  for (const char* key : frame::kGenerationKeys) {
    const auto text = store->GetStringOpt(key);
    if (!text) continue;
    const auto copy = frame::DecodeGeneration(*text, &found.why);
    if (!copy) return found;
    newestCopy = std::max(newestCopy, copy->seq);
  }
  std::int64_t damaged = -1;
  const auto candidates = frame::FindSaveCandidates(*store, &damaged);
  if (damaged >= 0 || candidates.empty() || candidates[0].source != frame::kSealKey ||
      candidates[0].unsealed) {
    found.why = "the keys do not match their seal";
    return found;
  }
  if (candidates[0].generation.seq != newestCopy) {
    found.why = "the newest copy is not the sealed generation";
    return found;
  }
  found.wholeGeneration = true;
  found.seq = candidates[0].generation.seq;
  return found;
}

TEST(NestCrashSafety, AKilledSaveLeavesTheOldOrTheNewSaveWhole) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("formicary-nest-crash-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::mt19937 random(20261222);
  int lastSeen = 0;
  for (int kill = 0; kill < 50; ++kill) {
    testing_support::ChildProcess child([&](int ready) { return SaveForever(dir, ready); });
    ASSERT_TRUE(child.Started());
    std::int32_t ready = 0;
    ASSERT_TRUE(child.Read(&ready)) << "the saving game never got going, status " << child.Kill();
    // A random moment inside the save loop: the crash races a real process by nature.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    const int status = child.Kill();
    ASSERT_TRUE(testing_support::KilledBySigkill(status))
        << "the child ended on its own, status " << status;

    const Found found = Inspect(dir);
    const int food = found.food;
    ASSERT_GT(food, 0) << "kill " << kill << ": the save does not decode";
    EXPECT_EQ(food, found.ants) << "kill " << kill << ": counters and roster come from two saves";
    EXPECT_TRUE(found.wholeGeneration) << "kill " << kill << ": " << found.why;
    EXPECT_GE(food, lastSeen) << "kill " << kill << ": an older save than one already seen";
    lastSeen = food;
    // The backup beside the store is replaced whole too: the last one written, or the one
    // before it, never a part.
    engine::FileBackup backup(dir / "formicary.backup");
    const auto kept = backup.Read();
    ASSERT_TRUE(kept) << "kill " << kill << ": no backup after the first save";
    const auto backupGeneration = frame::DecodeGeneration(*kept);
    ASSERT_TRUE(backupGeneration) << "kill " << kill << ": the backup is torn";
    EXPECT_LE(found.seq - backupGeneration->seq, 1) << "kill " << kill;
  }

  // The survivor loads whole into a nest: the colony continues where the last save left it.
  std::string error;
  auto store = engine::SqliteStore::Open(dir, &error);
  ASSERT_TRUE(store) << error;
  store->SetInt("StarMode", 1);
  {
    NestOnDisk game(*store);
    EXPECT_EQ(game.runtime.SceneName(), "main");
    EXPECT_EQ(static_cast<int>(ants::AntManager::Require().ants.size()), lastSeen);
    EXPECT_EQ(frame::UserManager::Require().foodCount(), lastSeen);
  }
  store.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
