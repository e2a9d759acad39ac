// A game killed at any moment leaves the store as its last finished flush left it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/sqlite_store.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

using testing_support::ChildProcess;
using testing_support::KilledBySigkill;
using testing_support::Send;
using testing_support::WaitForTheEnd;

TEST(SqliteStoreCrash, AKilledGameKeepsItsLastFlushAndLosesTheRest) {
  testing_support::TempFolder dir{"formicary-crash"};
  {
    std::string error;
    auto store = SqliteStore::Open(dir.path, &error);
    ASSERT_NE(store, nullptr) << error;
    store->SetInt("StarMode", 0);
    store->SetString("antData", "[]");
    store->SetString("foodData", "[]");
  }  // closed before forking: a forked child must not share an open database

  ChildProcess child([&](int fd) {
    std::string error;
    auto store = SqliteStore::Open(dir.path, &error);
    if (store == nullptr) return 3;
    // State A.
    store->SetInt("StarMode", 1);
    store->SetString("antData", "[{\"ID\":1}]");
    store->DeleteKey("foodData");
    store->SetInt("antIdCount", 2);
    if (!store->Flush()) return 4;
    // Changes the kill must lose.
    store->SetInt("StarMode", 0);
    store->DeleteKey("antData");
    store->SetString("foodData", "[{\"ID\":7}]");
    store->SetString("UserManager", "a,foodCount,980,i");
    if (!Send(fd, 1)) return 5;
    WaitForTheEnd();
  });
  ASSERT_TRUE(child.Started());
  std::int32_t ready = 0;
  ASSERT_TRUE(child.Read(&ready)) << "child ended early with status " << child.Kill();
  EXPECT_TRUE(KilledBySigkill(child.Kill()));

  std::string error;
  auto store = SqliteStore::Open(dir.path, &error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->Entries(),
            (Entries{{"StarMode", "1"}, {"antData", "[{\"ID\":1}]"}, {"antIdCount", "2"}}));
}

constexpr int kKeys = 5000;
constexpr std::size_t kValueBytes = 2048;
constexpr int kGenerationsPerChild = 6;
constexpr int kRounds = 12;

std::string KeyName(int index) {
  return fmt::format("k{:04}", index);
}

// A value that names its generation and key and whose every byte depends on the generation, so a
// value mixed from two writes never passes for a whole one.
std::string GenerationValue(int generation, int index) {
  constexpr int kAlphabet = 58;
  static const std::string pattern = [] {
    std::string text;
    for (std::size_t i = 0; i < kValueBytes + kAlphabet; ++i) {
      text.push_back(static_cast<char>('A' + i % kAlphabet));
    }
    return text;
  }();
  std::string value = fmt::format("g{}:{}:", generation, KeyName(index));
  const std::size_t shift = static_cast<std::size_t>(generation * 7 + index) % kAlphabet;
  value.append(pattern, shift, kValueBytes - value.size());
  return value;
}

// The whole store as one generation left it, or -1 with a message when it is anything else.
int WholeGeneration(SqliteStore& store, std::string* problem) {
  auto entries = store.Entries();
  if (entries.empty()) return 0;
  auto generation = store.GetInt("generation");
  if (!generation) {
    *problem = "no generation key";
    return -1;
  }
  if (entries.size() != kKeys + 1) {
    *problem = fmt::format("{} entries at generation {}", entries.size(), *generation);
    return -1;
  }
  for (int i = 0; i < kKeys; ++i) {
    if (store.GetString(KeyName(i)) != GenerationValue(*generation, i)) {
      *problem = fmt::format("{} is not of generation {}: {:.20}", KeyName(i), *generation,
                             store.GetString(KeyName(i)));
      return -1;
    }
  }
  return *generation;
}

// The child announces each flush as -g before it starts and +g once it has returned true.
TEST(SqliteStoreCrash, KillsDuringLargeFlushesLeaveOneWholeGeneration) {
  testing_support::TempFolder dir{"formicary-crash"};
  std::mt19937 random(20240611);
  // How long one large flush takes on this machine, measured as the rounds go, so that the
  // kills spread over the whole flush (the writes, the commit and the copy into the main file).
  double flushMicros = 300000;
  int stored = 0;
  int killedMidFlush = 0;
  int killedAfterCommit = 0;
  for (int round = 0; round < kRounds; ++round) {
    ChildProcess child([&](int fd) {
      std::string error;
      auto store = SqliteStore::Open(dir.path, &error);
      if (store == nullptr) return 3;
      const int start = store->GetInt("generation", 0);
      if (!Send(fd, start)) return 5;
      for (int g = start + 1; g <= start + kGenerationsPerChild; ++g) {
        for (int i = 0; i < kKeys; ++i) store->SetString(KeyName(i), GenerationValue(g, i));
        store->SetInt("generation", g);
        if (!Send(fd, -g)) return 5;
        if (!store->Flush()) return 4;
        if (!Send(fd, g)) return 5;
      }
      WaitForTheEnd();
    });
    ASSERT_TRUE(child.Started());

    std::int32_t first = -1;
    ASSERT_TRUE(child.Read(&first)) << "child ended early with status " << child.Kill();
    EXPECT_EQ(first, stored) << "round " << round;
    // Every fourth round lets one flush finish first, to measure it under the present load.
    const int target = first + (round % 4 == 0 ? 2 : 1);
    const double fraction = std::uniform_real_distribution<double>(0.0, 1.25)(random);
    int started = first;
    int committed = first;
    auto startedAt = std::chrono::steady_clock::now();
    while (started < target) {
      std::int32_t message = 0;
      ASSERT_TRUE(child.Read(&message)) << "child ended early with status " << child.Kill();
      if (message < 0) {
        started = -message;
        startedAt = std::chrono::steady_clock::now();
      } else {
        committed = message;
        flushMicros = static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::steady_clock::now() - startedAt)
                                              .count());
      }
    }
    usleep(static_cast<useconds_t>(fraction * flushMicros));
    ASSERT_TRUE(KilledBySigkill(child.Kill())) << "round " << round;
    for (std::int32_t message = 0; child.Read(&message);) {
      if (message < 0) started = -message;
      if (message > 0) committed = message;
    }

    std::string error;
    auto store = SqliteStore::Open(dir.path, &error);
    ASSERT_NE(store, nullptr) << error;
    std::string problem;
    const int found = WholeGeneration(*store, &problem);
    ASSERT_GE(found, 0) << "round " << round << ": " << problem;
    // Every flush that returned true is there; beyond it only the one under way may be.
    EXPECT_TRUE(found == committed || found == started)
        << "round " << round << ": found " << found << ", committed " << committed << ", started "
        << started;
    if (started > committed) ++(found == committed ? killedMidFlush : killedAfterCommit);
    stored = found;
  }
  EXPECT_GT(stored, 0);
  std::printf(
      "generation %d after %d kills: %d in a flush before its commit, %d after the commit but "
      "before the flush returned, the rest between flushes; one flush took %.0f ms\n",
      stored, kRounds, killedMidFlush, killedAfterCommit, flushMicros / 1000);
}

// A flush that does not wait for the disk (Continue's, on its way into the nest's load) still
// survives the game being killed, and a later full flush stacks on it.
TEST(SqliteStoreCrash, AKilledGameKeepsAFlushThatDidNotWaitForTheDisk) {
  testing_support::TempFolder dir{"formicary-crash"};
  {
    std::string error;
    auto store = SqliteStore::Open(dir.path, &error);
    ASSERT_NE(store, nullptr) << error;
    store->SetInt("StarMode", 0);
  }
  ChildProcess child([&](int fd) {
    std::string error;
    auto store = SqliteStore::Open(dir.path, &error);
    if (store == nullptr) return 3;
    store->SetInt("StarMode", 1);
    if (!store->FlushUnsynced()) return 4;
    store->SetString("antData", "[{\"ID\":1}]");
    if (!store->Flush()) return 4;
    store->SetString("foodData", "[{\"ID\":7}]");
    if (!store->FlushUnsynced() || store->PendingCount() != 0) return 6;
    store->SetInt("StarMode", 0);  // never flushed
    if (!Send(fd, 1)) return 5;
    WaitForTheEnd();
  });
  ASSERT_TRUE(child.Started());
  std::int32_t ready = 0;
  ASSERT_TRUE(child.Read(&ready)) << "child ended early with status " << child.Kill();
  EXPECT_TRUE(KilledBySigkill(child.Kill()));

  std::string error;
  auto store = SqliteStore::Open(dir.path, &error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(
      store->Entries(),
      (Entries{{"StarMode", "1"}, {"antData", "[{\"ID\":1}]"}, {"foodData", "[{\"ID\":7}]"}}));
}

}  // namespace
}  // namespace engine
