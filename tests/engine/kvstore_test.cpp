/*
 * Checks the key-value store from its caller's side: first the rules that the memory and SQLite
 * backends share, then what the SQLite one does with files on disk. The shared tests are written
 * once against KeyValueStore and run for each Backend. The tests of lasting data write through one
 * store, let it close and open the folder again, because a folder admits one open store at a time
 * and only a reopen shows what reached the file. Others harm the file, its folder or its locks in
 * between, then look at the entries, the pending count, the failure reason and the log.
 */
#include "engine/kvstore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

// A fresh folder under the system temp folder, removed with everything in it afterwards.

std::unique_ptr<SqliteStore> OpenOrFail(const fs::path& dir) {
  std::string error;
  // An ASSERT cannot be used in a function that returns a value, so a failed open is recorded here
  // with its reason and null is still handed back. Callers that go on to use the store assert on
  // it themselves.
  auto store = SqliteStore::Open(dir, &error);
  EXPECT_NE(store, nullptr) << error;
  return store;
}

bool LogMentions(const std::string& needle) {
  // Matches a part of any recent line. Lines from earlier steps would match too, so a test calls
  // Log::ClearRecent() just before the step whose message it wants.
  for (const auto& line : Log::Recent()) {
    if (line.text.find(needle) != std::string::npos) return true;
  }
  return false;
}

// The rules every backend keeps, run against each of them.
struct Backend {
  // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  // Gets the test's own folder; a backend that keeps nothing on disk ignores it.
  std::function<std::unique_ptr<KeyValueStore>(const fs::path&)> make;
};

// GoogleTest builds a new fixture for each test and backend, so every run starts in a folder of
// its own. The store lives in the test body and is gone before the fixture removes that folder.
class StoreContract : public testing::TestWithParam<Backend> {
 protected:
  std::unique_ptr<KeyValueStore> Make() { return GetParam().make(dir.path); }
  testing_support::TempFolder dir{"formicary-kv"};
};

// A value is never converted on reading: the integer 980 read as a string gives the fallback, not
// "980". A key of the wrong kind therefore looks like a missing one to the getters, and HasKey is
// what tells the two apart.
TEST_P(StoreContract, EachKindReadsOnlyAsItselfAndOtherwiseGivesTheFallback) {
  auto store = Make();
  ASSERT_NE(store, nullptr);
  store->SetInt("foodCount", 980);
  store->SetString("UserManager", "a,foodCount,980,i");

  EXPECT_EQ(store->GetInt("foodCount"), 980);
  EXPECT_EQ(store->GetInt("foodCount", -1), 980);
  EXPECT_EQ(store->GetInt("UserManager"), std::nullopt);
  EXPECT_EQ(store->GetInt("UserManager", 7), 7);
  EXPECT_EQ(store->GetInt("missing"), std::nullopt);
  EXPECT_EQ(store->GetInt("missing", 3), 3);

  EXPECT_EQ(store->GetString("UserManager"), "a,foodCount,980,i");
  EXPECT_EQ(store->GetStringOpt("UserManager"), "a,foodCount,980,i");
  EXPECT_EQ(store->GetString("foodCount"), "");
  EXPECT_EQ(store->GetString("foodCount", "none"), "none");
  EXPECT_EQ(store->GetStringOpt("foodCount"), std::nullopt);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_EQ(store->GetStringOpt("missing"), std::nullopt);

  EXPECT_TRUE(store->HasKey("foodCount"));
  EXPECT_TRUE(store->HasKey("UserManager"));
  EXPECT_FALSE(store->HasKey("missing"));
}

// The integer 1 and the string "1" are listed alike by Entries, so only the typed getters can show
// that the kind changed. The single entry at the end shows that both kinds share one slot per key.
TEST_P(StoreContract, SettingTheOtherKindReplacesTheValue) {
  auto store = Make();
  ASSERT_NE(store, nullptr);
  store->SetInt("StarMode", 1);
  store->SetString("StarMode", "1");
  EXPECT_EQ(store->GetInt("StarMode"), std::nullopt);
  EXPECT_EQ(store->GetStringOpt("StarMode"), "1");
  store->SetInt("StarMode", 0);
  EXPECT_EQ(store->GetInt("StarMode"), 0);
  EXPECT_EQ(store->GetStringOpt("StarMode"), std::nullopt);
  EXPECT_EQ(store->Entries(), (Entries{{"StarMode", "0"}}));
}

TEST_P(StoreContract, DeleteRemovesTheKeyAndAMissingKeyIsNoError) {
  auto store = Make();
  ASSERT_NE(store, nullptr);
  store->SetString("antData", "[]");
  store->SetInt("antIdCount", 4);
  store->DeleteKey("antData");
  store->DeleteKey("neverThere");
  EXPECT_FALSE(store->HasKey("antData"));
  EXPECT_EQ(store->GetString("antData", "gone"), "gone");
  EXPECT_EQ(store->Entries(), (Entries{{"antIdCount", "4"}}));
  // A deletion leaves no mark behind that would hide a later value under the same key.
  store->SetString("antData", "[1]");
  EXPECT_EQ(store->GetStringOpt("antData"), "[1]");
}

// The order is by bytes, not by dictionary: capitals sort before small letters, so "Lang" comes
// ahead of "effect". The two limits of a 32-bit integer must come out whole, and an empty string
// still counts as an entry.
TEST_P(StoreContract, EntriesListEveryKeySortedWithIntegersInDecimal) {
  auto store = Make();
  ASSERT_NE(store, nullptr);
  store->SetInt("music", 1);
  store->SetInt("low", std::numeric_limits<std::int32_t>::min());
  store->SetInt("high", std::numeric_limits<std::int32_t>::max());
  store->SetString("Lang", "");
  store->SetString("DayManager", "a,lastDayTime,12.5,f");
  store->SetInt("effect", -3);
  EXPECT_EQ(store->Entries(), (Entries{{"DayManager", "a,lastDayTime,12.5,f"},
                                       {"Lang", ""},
                                       {"effect", "-3"},
                                       {"high", "2147483647"},
                                       {"low", "-2147483648"},
                                       {"music", "1"}}));
  // Flushing must not drop or double anything in memory: the six keys are still six.
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->Entries().size(), 6u);
}

// Runs each StoreContract test once per backend. A new backend joins by adding one Backend value
// here, and the lambda at the end turns its name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, StoreContract,
    testing::Values(Backend{"Memory",
                            [](const fs::path&) { return std::make_unique<MemoryStore>(); }},
                    Backend{"Sqlite",
                            [](const fs::path& dir) -> std::unique_ptr<KeyValueStore> {
                              return OpenOrFail(dir);
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

// A flush counts even when nothing has changed: the first one here has nothing to write, yet the
// total is 2.
TEST(MemoryStore, CountsFlushes) {
  MemoryStore store;
  EXPECT_EQ(store.FlushCount(), 0);
  EXPECT_TRUE(store.Flush());
  store.SetInt("x", 1);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.FlushCount(), 2);
}

class SqliteStoreTest : public testing::Test {
 protected:
  testing_support::TempFolder dir{"formicary-kv"};
};

// The first flush puts "gone" and the text form of "kindChanges" into the file, so the second has
// to remove a stored row and change the kind of another. With a single flush both changes could be
// settled in memory and the file would never be tested.
TEST_F(SqliteStoreTest, FlushedValuesAndKindsSurviveAReopen) {
  {
    auto store = OpenOrFail(dir.path);
    ASSERT_NE(store, nullptr);
    store->SetInt("foodIdCount", 12);
    store->SetString("foodData", "[{\"ID\":1}]");
    store->SetString("kindChanges", "text first");
    store->SetInt("gone", 5);
    ASSERT_TRUE(store->Flush());
    store->SetInt("kindChanges", 9);
    store->DeleteKey("gone");
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);
  }
  auto store = OpenOrFail(dir.path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Entries(),
            (Entries{{"foodData", "[{\"ID\":1}]"}, {"foodIdCount", "12"}, {"kindChanges", "9"}}));
  EXPECT_EQ(store->GetInt("kindChanges"), 9);
  EXPECT_EQ(store->GetStringOpt("foodData"), "[{\"ID\":1}]");
  EXPECT_EQ(store->Path(), (dir.path / "formicary.db").string());
}

// Closing counts as a last flush: the two pending changes are in the file although nobody called
// Flush() after making them.
TEST_F(SqliteStoreTest, AnOrderlyCloseWritesWhatWasNotFlushed) {
  {
    auto store = OpenOrFail(dir.path);
    ASSERT_NE(store, nullptr);
    store->SetInt("music", 0);
    ASSERT_TRUE(store->Flush());
    store->SetInt("music", 1);
    store->SetString("Lang", "ko");
    EXPECT_EQ(store->PendingCount(), 2u);
  }
  // SQLite folds its write-ahead log into the main file and deletes it when the last connection
  // closes cleanly, so a log still lying here would mean the close was not complete.
  EXPECT_FALSE(fs::exists(dir.path / "formicary.db-wal"));
  auto store = OpenOrFail(dir.path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Entries(), (Entries{{"Lang", "ko"}, {"music", "1"}}));
}

// Keys and values are plain data, whatever they contain. SQL text must not be run, line ends and
// quotes must not change, and a zero byte must not cut the value: that one is built with its
// length, 6 + 1 + 5 = 12, since a C string would end after "before". The 300000-byte value is
// larger than any database page and has to be spread over many.
TEST_F(SqliteStoreTest, AwkwardKeysAndValuesRoundTrip) {
  const Entries cases = {
      {"", "empty key"},
      {"antData", "[{\"ID\":2,\"X\":30,\"Y\":24,\"HP\":100.0,\"TYPE\":3,\"MOVE_PASSIVLE\":true}]"},
      {"comma,key", "a,foodCount,980,i,foodLevel,2,i"},
      {"empty value", ""},
      {"key'); DROP TABLE kv; --", "'; DELETE FROM kv WHERE '1'='1"},
      {"lines", "one\ntwo\r\nthree\ttab"},
      {"nul", std::string("before\0after", 12)},
      {"quote\"s", "it's \"quoted\" \\ backslash"},
      {"개미", "여왕개미 \U0001F41C 日本語"},
      {"long", std::string(300000, 'x')},
  };
  {
    auto store = OpenOrFail(dir.path);
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : cases) store->SetString(key, value);
    store->SetInt("SELECT * FROM kv", -42);
    ASSERT_TRUE(store->Flush());
  }
  auto store = OpenOrFail(dir.path);
  ASSERT_NE(store, nullptr);
  for (const auto& [key, value] : cases) EXPECT_EQ(store->GetStringOpt(key), value) << key;
  EXPECT_EQ(store->GetInt("SELECT * FROM kv"), -42);
  // Ten cases and the integer make 11 entries, so no awkward key fell together with another and
  // none added a row of its own.
  EXPECT_EQ(store->Entries().size(), cases.size() + 1);
}

// The refusal must name the folder, because the text is what explains the failed start. The 1 was
// never flushed, so the second store can read it only if closing the first wrote it before giving
// the folder up.
TEST_F(SqliteStoreTest, ASecondOpenOfTheSameFolderIsRefusedUntilTheFirstCloses) {
  auto first = OpenOrFail(dir.path);
  ASSERT_NE(first, nullptr);
  first->SetInt("StarMode", 1);

  std::string error;
  EXPECT_EQ(SqliteStore::Open(dir.path, &error), nullptr);
  EXPECT_EQ(error,
            "the data folder " + dir.path.string() + " is in use by another running Formicary");

  first.reset();
  auto second = OpenOrFail(dir.path);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetInt("StarMode"), 1);
}

// Writes bytes over part of a file.
void Overwrite(const fs::path& file, std::streamoff offset, const std::string& bytes) {
  // Opening for reading as well as writing keeps the rest of the file; a stream opened for writing
  // alone would empty it first.
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(offset);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Goes past the store with a connection of its own, to leave a file the store itself would never
// write. A failed ASSERT returns from this helper only, not from the test that called it.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct Damage {
  const char* name;
  // Must leave a formicary.db in the folder and no store open on it, or the test's own open would
  // be refused instead of meeting the damage.
  std::function<void(const fs::path& dir)> apply;
};

class DamagedStore : public testing::TestWithParam<Damage> {
 protected:
  testing_support::TempFolder dir{"formicary-kv"};
};

// Damage costs the player the entries but not the file: it is kept under another name, and play
// starts with an empty store. The second open checks that the replacement is sound, since it must
// keep its value and report no damage of its own.
TEST_P(DamagedStore, IsMovedAsideAndTheStoreStartsEmpty) {
  const fs::path db = dir.path / "formicary.db";
  GetParam().apply(dir.path);
  ASSERT_TRUE(fs::exists(db));
  // Taken before the open, which moves the file away. The equal size afterwards shows that the
  // kept copy is the whole file.
  const auto damagedSize = fs::file_size(db);
  Log::ClearRecent();

  {
    auto store = OpenOrFail(dir.path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(LogMentions("is damaged"));
    EXPECT_TRUE(fs::exists(dir.path / "formicary.db.corrupt"));
    EXPECT_EQ(fs::file_size(dir.path / "formicary.db.corrupt"), damagedSize);
    store->SetString("Lang", "fresh");
  }
  // The fresh store is a working one.
  Log::ClearRecent();
  auto store = OpenOrFail(dir.path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Entries(), (Entries{{"Lang", "fresh"}}));
  EXPECT_FALSE(LogMentions("is damaged"));
}

INSTANTIATE_TEST_SUITE_P(
    SqliteStore, DamagedStore,
    testing::Values(
        Damage{"GarbageBytes",
               [](const fs::path& dir) {
                 // Not a database at all, with a log beside it that belongs to nothing.
                 std::ofstream(dir / "formicary.db", std::ios::binary)
                     << "this is no save file, just ants \x01\x02\xff" << std::string(5000, '#');
                 std::ofstream(dir / "formicary.db-wal", std::ios::binary) << "stale log";
               }},
        Damage{"ForeignTables",
               [](const fs::path& dir) {
                 // A sound SQLite file whose kv table has other columns: being readable as a
                 // database is not enough to be accepted as a store.
                 RunSql(dir / "formicary.db",
                        "CREATE TABLE kv(name TEXT, value BLOB); INSERT INTO kv VALUES('a', 1);");
               }},
        Damage{"DamagedPages",
               [](const fs::path& dir) {
                 {
                   std::string error;
                   // The inner scope closes the store before the bytes are overwritten, so the
                   // entries are already in the main file and not in the log. About 400000 bytes
                   // of values make the file far longer than the part that is scribbled over.
                   auto store = SqliteStore::Open(dir, &error);
                   ASSERT_NE(store, nullptr) << error;
                   for (int i = 0; i < 2000; ++i) {
                     store->SetString("key" + std::to_string(i), std::string(200, 'v'));
                   }
                 }
                 // Page 3 onwards hold the table's tree; scribble over a few of them.
                 Overwrite(dir / "formicary.db", 2 * 4096, std::string(3 * 4096, '\xa5'));
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that does not exist reads as an empty string, so a comparison with expected text also
// fails when the file is missing.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The log must travel with its database under the matching name, because SQLite pairs the two by
// name. The folder also holds a leftover -shm from before, whose name the newly kept store would
// otherwise pick up.
TEST_F(SqliteStoreTest, LogFilesOfADamagedStoreMoveAsideWithIt) {
  std::ofstream(dir.path / "formicary.db", std::ios::binary) << std::string(4096, 'z');
  std::ofstream(dir.path / "formicary.db-wal", std::ios::binary) << "stale log";
  std::ofstream(dir.path / "formicary.db.corrupt-shm", std::ios::binary) << "older incident";
  auto store = OpenOrFail(dir.path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(ReadFile(dir.path / "formicary.db.corrupt"), std::string(4096, 'z'));
  EXPECT_EQ(ReadFile(dir.path / "formicary.db.corrupt-wal"), "stale log");
  // A log left from an earlier damaged store must not be paired with this one.
  EXPECT_NE(ReadFile(dir.path / "formicary.db.corrupt-shm"), "older incident");
}

TEST_F(SqliteStoreTest, EachDamagedStoreIsKeptUnderItsOwnNameUpToTheNewestFive) {
  const fs::path db = dir.path / "formicary.db";
  auto label = [](int damage) { return "no store, damage " + std::to_string(damage); };
  auto heldBy = [](const std::string& file, const std::string& text) {
    return ReadFile(file).substr(0, text.size()) == text;
  };
  std::vector<std::string> keptAs;
  for (int damage = 1; damage <= 7; ++damage) {
    // Replaces the fresh store that the previous round left. The temporary stream closes at the
    // end of the statement, so the bytes are on file before the open reads them.
    std::ofstream(db, std::ios::binary) << label(damage) << std::string(4096, '#');
    auto store = OpenOrFail(dir.path);
    ASSERT_NE(store, nullptr);
    // The name is asked of the store that did the moving, as the test cannot assume which one was
    // chosen.
    keptAs.push_back(store->DamageKeptAt());
    EXPECT_TRUE(heldBy(keptAs.back(), label(damage))) << keptAs.back();
  }
  const fs::path corrupt = dir.path / "formicary.db.corrupt";
  // The first kept store has no number and the next ones count from 2, so the seventh ends in "7".
  EXPECT_EQ(keptAs.front(), corrupt.string());
  EXPECT_EQ(keptAs[1], corrupt.string() + "2");
  EXPECT_EQ(keptAs.back(), corrupt.string() + "7");
  // The two oldest went; the five newest each still hold their own damaged store.
  for (int damage = 1; damage <= 7; ++damage) {
    const std::string& name = keptAs[static_cast<std::size_t>(damage - 1)];
    if (damage <= 2)
      EXPECT_FALSE(fs::exists(name)) << name;
    else
      EXPECT_TRUE(heldBy(name, label(damage))) << name;
  }
  // Names the game did not give are left alone and do not count.
  std::ofstream(dir.path / "formicary.db.corrupt07", std::ios::binary) << "the player's own";
  // Numbers go on from the newest instead of filling gaps: the first two names are free by now,
  // yet this one becomes "8". The five kept are then 4 to 8, so the third goes, while "07" is
  // neither removed nor counted among them.
  std::ofstream(db, std::ios::binary) << label(8) << std::string(4096, '#');
  auto store = OpenOrFail(dir.path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->DamageKeptAt(), corrupt.string() + "8");
  EXPECT_EQ(ReadFile(dir.path / "formicary.db.corrupt07"), "the player's own");
  EXPECT_FALSE(fs::exists(keptAs[2]));
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeMadeGivesAnError) {
  const fs::path file = dir.path / "plain-file";
  std::ofstream(file) << "not a folder";
  // Two ways for a plain file to be in the way: as the parent of the wanted folder, and in the
  // place of the folder itself.
  for (const fs::path& target : {file / "data", file}) {
    std::string error;
    EXPECT_EQ(SqliteStore::Open(target, &error), nullptr) << target;
    EXPECT_NE(error.find("cannot create the data folder " + target.string()), std::string::npos)
        << error;
  }
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeWrittenIsReadButNeverWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const fs::path locked = dir.path / "locked";
  {
    auto store = OpenOrFail(locked);
    ASSERT_NE(store, nullptr);
    store->SetString("antData", "[1]");
  }
  // Reading lists the folder and the execute right lets files in it be opened; without the write
  // right no lock or log file can be created there.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  auto store = OpenOrFail(locked);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->ReadOnly());
  EXPECT_EQ(store->GetString("antData"), "[1]");
  store->SetString("antData", "[2]");
  // The change is accepted in memory, and only the flush reports that it cannot be stored.
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(store->LastFailure(), StoreFailure::readOnly);
  // Deleting a file needs write permission on its folder, so the fixture could not clean up
  // without this.
  fs::permissions(locked, fs::perms::owner_all);
}

// The store's folder or file taken away while the game plays: the next save finds out, makes
// the store anew at its path with everything in it, and says so in the log.
TEST_F(SqliteStoreTest, AFileGoneOrReplacedWhilePlayingIsMadeAnewWithTheWholeSave) {
  const struct {
    const char* name;
    void (*apply)(const fs::path& folder);
    bool keptAside;  // a file found in its place is kept beside it
  } cases[] = {
      {"the folder deleted", [](const fs::path& folder) { fs::remove_all(folder); }, false},
      {"the file deleted", [](const fs::path& folder) { fs::remove(folder / "formicary.db"); },
       false},
      {"the file replaced",
       [](const fs::path& folder) {
         // Built beside the data folder, so the rename stays on one file system and swaps the file
         // in one step. The other store is closed first and its entry is in the main file that
         // gets moved.
         const fs::path other = folder.parent_path() / "other";
         {
           std::string error;
           auto store = SqliteStore::Open(other, &error);
           ASSERT_NE(store, nullptr) << error;
           store->SetString("Lang", "someone else's");
         }
         fs::rename(other / "formicary.db", folder / "formicary.db");
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir.path / "data";
    // The cases share one path, and a "formicary.db.replaced" left by one would spoil the check in
    // another.
    fs::remove_all(folder);
    fs::remove_all(dir.path / "other");
    auto store = OpenOrFail(folder);
    ASSERT_NE(store, nullptr);
    store->SetString("antData", "[1,2,3]");
    store->SetInt("antIdCount", 4);
    ASSERT_TRUE(store->Flush());
    c.apply(folder);
    Log::ClearRecent();
    // Only this key is pending, yet "antData" is expected back as well: writing the change alone
    // into the new file would lose everything saved earlier.
    store->SetInt("antIdCount", 5);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(LogMentions("made anew"));
    EXPECT_EQ(store->PendingCount(), 0u);
    // A second save after the repair shows that the store now works on the new file and not on the
    // one that went away.
    store->SetString("foodData", "[]");
    EXPECT_TRUE(store->Flush());
    store.reset();

    EXPECT_EQ(fs::exists(folder / "formicary.db.replaced"), c.keptAside);
    auto back = OpenOrFail(folder);
    ASSERT_NE(back, nullptr);
    // Nothing of the file found in its place is merged in: "Lang" is absent.
    EXPECT_EQ(back->Entries(),
              (Entries{{"antData", "[1,2,3]"}, {"antIdCount", "5"}, {"foodData", "[]"}}));
  }
}

TEST_F(SqliteStoreTest, AFolderTakenOverByAnotherGameIsNotWrittenIntoAndSaysItIsLocked) {
  const fs::path folder = dir.path / "data";
  auto store = OpenOrFail(folder);
  ASSERT_NE(store, nullptr);
  store->SetInt("antIdCount", 4);
  ASSERT_TRUE(store->Flush());
  fs::remove_all(folder);
  // A second game starts meanwhile and makes the folder its own.
  auto second = OpenOrFail(folder);
  // This open succeeds although the first store is still alive, because whatever marked the folder
  // as taken was deleted along with it.
  ASSERT_NE(second, nullptr);
  second->SetInt("antIdCount", 9);
  ASSERT_TRUE(second->Flush());
  store->SetInt("antIdCount", 5);
  // Making the store anew here would destroy the other game's save, so the flush fails and its
  // change stays pending.
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(store->LastFailure(), StoreFailure::locked);
  EXPECT_EQ(store->PendingCount(), 1u);
  second.reset();
  // Once the other game has gone, the save goes through whole.
  EXPECT_TRUE(store->Flush());
  store.reset();
  // Reads 5 and not the 9 that the second game had saved: the surviving store's values win once it
  // can write.
  EXPECT_EQ(OpenOrFail(folder)->GetInt("antIdCount"), std::optional<std::int32_t>(5));
}

TEST_F(SqliteStoreTest, AFailedFlushKeepsItsChangesForTheNextOne) {
  auto store = OpenOrFail(dir.path);
  ASSERT_NE(store, nullptr);
  store->SetInt("buildingIdCount", 3);
  ASSERT_TRUE(store->Flush());

  // An outside program holding the write lock makes the flush fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path / "formicary.db").c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first
  // statement, and the flush would go through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("buildingIdCount", 4);
  store->SetString("buildingData", "[]");
  Log::ClearRecent();
  EXPECT_FALSE(store->Flush());
  EXPECT_TRUE(LogMentions("could not save the store"));
  EXPECT_EQ(store->GetInt("buildingIdCount"), 4);
  EXPECT_EQ(store->PendingCount(), 2u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // "buildingData" is pending from the failed flush and was never in the file. The deletion has to
  // override that pending value, or the retry would still write it.
  store->DeleteKey("buildingData");
  store->SetString("DayManager", "a");
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->PendingCount(), 0u);
  // Needed before the next line, since an assignment opens the new store while the old one still
  // holds the folder, and that open would be refused.
  store.reset();
  store = OpenOrFail(dir.path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Entries(), (Entries{{"DayManager", "a"}, {"buildingIdCount", "4"}}));
}

// A bad row costs only itself: the store opens in place with its good entries and is not moved
// aside as a damaged file would be.
TEST_F(SqliteStoreTest, DamagedEntriesAreSkippedInOneLineThatNamesEachKey) {
  { OpenOrFail(dir.path)->SetString("antData", "[]"); }
  // Rows that another program wrote wrong: a number too big, a value of the other kind, a
  // kind the game never writes, and a key that is no text.
  RunSql(dir.path / "formicary.db",
         "INSERT INTO kv VALUES('foodCount', 0, 4294967296, NULL);"
         "INSERT INTO kv VALUES('DayManager', 1, 7, NULL);"
         "INSERT INTO kv VALUES('Lang', 5, 1, NULL);"
         "INSERT INTO kv VALUES(x'00ff', 0, 1, NULL);");
  Log::ClearRecent();
  auto store = OpenOrFail(dir.path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Entries(), (Entries{{"antData", "[]"}}));
  // "antData" is row 1, so the four inserted rows are 2 to 5 and the one without a readable key is
  // named by its row. 4294967296 is 2 to the power of 32, one more than even an unsigned 32-bit
  // number can hold.
  EXPECT_TRUE(LogMentions(
      "the store skipped 4 damaged entries: \"foodCount\" (its number does not fit 32 bits), "
      "\"DayManager\" (its value is not of its kind), \"Lang\" (its kind is unknown), the entry "
      "in row 5 (its key is no text)"));
}

}  // namespace
}  // namespace engine
