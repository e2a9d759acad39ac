// The store on a disk that is full or a file that another program holds: every failure says why
// in words a player understands, keeps the changes for the next try, and a start refused for
// lack of space leaves no empty files behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
  const fs::path dir =
      fs::temp_directory_path() / ("formicary-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Fills the file system that holds `dir` to the last byte.
void FillUp(const fs::path& dir) {
  const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) _exit(20);
  const std::string block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

// Runs `body` in a child with a small file system of its own mounted at `dir`; the child's
// exit code is the result (0: as expected). Skips when the machine allows no private mounts.
void OnASmallDisk(const fs::path& dir, int (*body)(const fs::path&)) {
  testing_support::ChildProcess child([&](int) {
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
    if (mount("formicary-test", dir.c_str(), "tmpfs", 0, "size=256k") != 0) return 77;
    engine::Log::SetEcho(false);
    return body(dir);
  });
  ASSERT_TRUE(child.Started());
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "the child died, status " << status;
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private mounts on this machine";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "step " << WEXITSTATUS(status) << " went wrong";
}

TEST(StoreOnAFullDisk, AFlushSaysTheDiskIsFullKeepsItsChangesAndSucceedsOnceThereIsRoom) {
  const fs::path dir = Scratch("full-flush");
  OnASmallDisk(dir, [](const fs::path& at) {
    std::string error;
    auto store = engine::SqliteStore::Open(at, &error);
    if (!store) return 1;
    store->SetString("antData", "[]");
    if (!store->Flush()) return 2;
    FillUp(at);
    store->SetString("SoilManagerS", std::string(50000, '7'));
    if (store->Flush()) return 3;
    if (store->LastFailure() != engine::StoreFailure::diskFull) return 4;
    if (store->PendingCount() != 1) return 5;
    fs::remove(at / "filler");
    if (!store->Flush()) return 6;
    if (store->LastFailure() != engine::StoreFailure::none) return 7;
    store.reset();
    auto back = engine::SqliteStore::Open(at, &error);
    if (!back || back->GetString("SoilManagerS").size() != 50000) return 8;
    return 0;
  });
  fs::remove_all(dir);
}

TEST(StoreOnAFullDisk, AStartRefusedForLackOfSpaceSaysSoAndLeavesNoEmptyFiles) {
  const fs::path dir = Scratch("full-open");
  OnASmallDisk(dir, [](const fs::path& at) {
    FillUp(at);
    std::string error;
    if (engine::SqliteStore::Open(at, &error)) return 1;
    if (error.find("the disk is full") == std::string::npos) return 2;
    for (const char* name : {"formicary.db", "formicary.db-wal", "formicary.db-shm"})
      if (fs::exists(at / name)) return 3;
    return 0;
  });
  fs::remove_all(dir);
}

// A data folder on a disk mounted read-only: the store opens for reading (no lock file can be
// made there, and none is needed), the colony can be read, and every flush says why it failed.
TEST(StoreInAReadOnlyFolder, OpensForReadingAndEveryFlushSaysItCannotWrite) {
  const fs::path dir = Scratch("read-only");
  OnASmallDisk(dir, [](const fs::path& at) {
    std::string error;
    {
      auto store = engine::SqliteStore::Open(at, &error);
      if (!store) return 1;
      store->SetString("antData", "[1]");
      store->SetInt("antIdCount", 2);
    }
    fs::remove(at / "formicary.lock");
    if (mount("none", at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
    auto store = engine::SqliteStore::Open(at, &error);
    if (!store) return 2;
    if (!store->ReadOnly()) return 3;
    if (store->GetString("antData") != "[1]" || store->GetInt("antIdCount", 0) != 2) return 4;
    store->SetInt("antIdCount", 3);
    if (store->Flush()) return 5;
    if (store->LastFailure() != engine::StoreFailure::readOnly) return 6;
    if (store->GetInt("antIdCount", 0) != 3) return 7;
    store.reset();
    // An empty read-only folder is an empty store that plays.
    if (mount("formicary-empty", at.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0) return 8;
    auto empty = engine::SqliteStore::Open(at, &error);
    if (!empty || !empty->ReadOnly() || !empty->Entries().empty()) return 9;
    return 0;
  });
  fs::remove_all(dir);
}

TEST(StoreHeldByAnotherProgram, AFlushSaysTheStoreIsLockedAndWorksOnceItIsFree) {
  engine::Log::SetEcho(false);
  const fs::path dir = Scratch("locked");
  std::string error;
  auto store = engine::SqliteStore::Open(dir, &error);
  ASSERT_TRUE(store) << error;
  store->SetInt("antIdCount", 1);
  ASSERT_TRUE(store->Flush());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "formicary.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("antIdCount", 2);
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(store->LastFailure(), engine::StoreFailure::locked);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->LastFailure(), engine::StoreFailure::none);
  store.reset();
  fs::remove_all(dir);
}

}  // namespace
