#include "engine/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDbName = "formicary.db";
constexpr const char* kLockName = "formicary.lock";
constexpr const char* kCorruptSuffix = ".corrupt";
// Damaged stores are kept as formicary.db.corrupt, then .corrupt2, .corrupt3...; beyond this
// many, the oldest kept goes, so a store damaged again and again cannot fill the disk.
constexpr int kKeptDamagedStores = 5;
// A file found at the store's path that is not the store the game opened.
constexpr const char* kReplacedSuffix = ".replaced";
constexpr const char* kBackupName = "formicary.backup";
constexpr int kSchemaVersion = 1;
constexpr int kKindInt = 0;
constexpr int kKindText = 1;
// The folder lock keeps other games away, so only an outside tool can hold the file busy.
constexpr int kBusyTimeoutMs = 500;
// How many damaged entries one log line names; the rest are counted.
constexpr int kNamedSkips = 10;

// Corrupt makes Open move the file aside and start afresh; Failed leaves the file in place and
// refuses the start, as for a busy or read-only store.
enum class OpenOutcome { Ready, Corrupt, Failed };

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

OpenOutcome Classify(int rc) {
  return IsCorruption(rc) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
}

// What a failed call means for the player: a full disk shows as SQLITE_FULL, or as an I/O error
// whose system error is ENOSPC (a log or shared-memory file that cannot grow).
StoreFailure FailureOf(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const int system = db != nullptr ? sqlite3_system_errno(db) : 0;
  if (primary == SQLITE_FULL || system == ENOSPC || system == EDQUOT) return StoreFailure::diskFull;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return StoreFailure::locked;
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM || system == EROFS)
    return StoreFailure::readOnly;
  return StoreFailure::other;
}

StoreFailure FailureOfErrno(int error) {
  if (error == ENOSPC || error == EDQUOT) return StoreFailure::diskFull;
  if (error == EROFS || error == EACCES || error == EPERM) return StoreFailure::readOnly;
  return StoreFailure::other;
}

std::string ErrorText(sqlite3* db, int rc) {
  if (db != nullptr && FailureOf(db, rc) == StoreFailure::diskFull)
    return fmt::format("the disk is full ({}, {})", sqlite3_errmsg(db), rc);
  if (db == nullptr) return sqlite3_errstr(rc);
  return fmt::format("{} ({})", sqlite3_errmsg(db), rc);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  // The text is fetched before its length because fetching may convert the value, and the count
  // must be that of the converted form. SQL NULL becomes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  int bytes = sqlite3_column_bytes(stmt, column);
  return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
}

// A stored key as a log line shows it: quoted, and cut when it is long.
std::string QuotedKey(const std::string& key) {
  constexpr std::size_t kShown = 64;
  if (key.size() <= kShown) return "\"" + key + "\"";
  // Steps back over UTF-8 continuation bytes so that no character is split: if a three-byte
  // character starts at byte 63, byte 64 is a continuation and the cut moves to 63.
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;
  return fmt::format("\"{}...\" ({} bytes)", key.substr(0, cut), key.size());
}

// Runs a fixed query and collects one column of its rows as text.
int QueryColumn(sqlite3* db, const char* sql, int column, std::vector<std::string>* rows) {
  Statement statement;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement.stmt)) == SQLITE_ROW) {
    if (rows != nullptr) rows->push_back(ColumnText(statement.stmt, column));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Opened {
  sqlite3* db = nullptr;
  std::map<std::string, StoreValue> values;
};

// Whether the file holds no table at all: a new store (SQLite makes a missing or empty file so).
bool HoldsNoTable(const std::vector<std::string>& version, const std::vector<std::string>& tables) {
  return tables.empty() && !version.empty() && version[0] == "0";
}

OpenOutcome CheckLayout(sqlite3* db, bool readOnly, std::string* why) {
  std::vector<std::string> version;
  std::vector<std::string> tables;
  int rc = QueryColumn(db, "PRAGMA user_version", 0, &version);
  if (rc == SQLITE_OK) {
    rc = QueryColumn(db, "SELECT name FROM sqlite_master WHERE type = 'table'", 0, &tables);
  }
  if (rc != SQLITE_OK) {
    *why = ErrorText(db, rc);
    return Classify(rc);
  }
  if (HoldsNoTable(version, tables) && readOnly) return OpenOutcome::Ready;
  if (HoldsNoTable(version, tables)) {
    rc = sqlite3_exec(db,
                      "BEGIN IMMEDIATE;"
                      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                      " ival INTEGER, sval TEXT);"
                      "PRAGMA user_version = 1;"
                      "COMMIT;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      *why = ErrorText(db, rc);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return Classify(rc);
    }
    return OpenOutcome::Ready;
  }
  std::vector<std::string> columns;
  rc = QueryColumn(db, "PRAGMA table_info(kv)", 1, &columns);
  if (rc != SQLITE_OK) {
    *why = ErrorText(db, rc);
    return Classify(rc);
  }
  const std::vector<std::string> expected = {"key", "kind", "ival", "sval"};
  if (version.empty() || version[0] != std::to_string(kSchemaVersion) || columns != expected) {
    *why = "it does not hold the game's table";
    return OpenOutcome::Corrupt;
  }
  return OpenOutcome::Ready;
}

// A bad entry is skipped and logged while the rest load; only a failing SQLite call fails the
// load. `values` may then be partly filled, and OpenDatabase clears it.
OpenOutcome LoadValues(sqlite3* db, std::map<std::string, StoreValue>* values, std::string* why) {
  Statement statement;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, ival, sval, rowid FROM kv", -1,
                              &statement.stmt, nullptr);
  if (rc != SQLITE_OK) {
    *why = ErrorText(db, rc);
    return Classify(rc);
  }
  sqlite3_stmt* stmt = statement.stmt;
  // The damaged entries, each named by its key (or, when the key itself is no text, by its
  // row), so that the log says which stored value the game did without.
  int skipped = 0;
  std::string named;
  auto skip = [&](const std::string& which, const char* why) {
    if (++skipped <= kNamedSkips)
      named += fmt::format("{}{} ({})", skipped > 1 ? ", " : "", which, why);
  };
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // The stored type is checked before reading, because SQLite would convert silently: a key
    // stored as a blob would come back as text.
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
      skip(fmt::format("the entry in row {}", sqlite3_column_int64(stmt, 4)), "its key is no text");
      continue;
    }
    std::string key = ColumnText(stmt, 0);
    std::int64_t kind = sqlite3_column_int64(stmt, 1);
    // SQLite lets a column hold other types than the declared one, so kind and actual type must
    // agree: kind 0 with a NULL ival is skipped.
    if (kind == kKindInt && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
      std::int64_t number = sqlite3_column_int64(stmt, 2);
      // 2147483648 is refused here rather than wrapped by the cast. `key` is moved from only once
      // the entry is accepted, so the skip below can still name it.
      if (number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()) {
        values->insert_or_assign(std::move(key), static_cast<std::int32_t>(number));
        continue;
      }
      skip(QuotedKey(key), "its number does not fit 32 bits");
    } else if (kind == kKindText && sqlite3_column_type(stmt, 3) == SQLITE_TEXT) {
      values->insert_or_assign(std::move(key), ColumnText(stmt, 3));
      continue;
    } else {
      skip(QuotedKey(key), kind == kKindInt || kind == kKindText ? "its value is not of its kind"
                                                                 : "its kind is unknown");
    }
  }
  if (rc != SQLITE_DONE) {
    *why = ErrorText(db, rc);
    return Classify(rc);
  }
  if (skipped > 0) {
    Log::Warning(fmt::format(
        "the store skipped {} damaged {}: {}{}", skipped, skipped == 1 ? "entry" : "entries", named,
        skipped > kNamedSkips ? fmt::format(" and {} more", skipped - kNamedSkips) : ""));
  }
  return OpenOutcome::Ready;
}

bool HasTable(sqlite3* db) {
  std::vector<std::string> tables;
  return QueryColumn(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'kv'", 0,
                     &tables) == SQLITE_OK &&
         !tables.empty();
}

// Opens the store file and reads it whole. A read-only open writes nothing: no journal mode, no
// table made; `immutable` also takes no locks and reads no log (a folder where even the
// shared-memory file cannot be made).
OpenOutcome OpenDatabase(const fs::path& dbPath, Opened* opened, std::string* why,
                         bool readOnly = false, bool immutable = false) {
  sqlite3* db = nullptr;
  const std::string name =
      immutable ? "file:" + dbPath.string() + "?mode=ro&immutable=1" : dbPath.string();
  const int flags = readOnly ? SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0)
                             : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  auto fail = [&](OpenOutcome outcome) {
    sqlite3_close_v2(db);
    opened->values.clear();
    return outcome;
  };
  if (rc != SQLITE_OK) {
    *why = ErrorText(db, rc);
    return fail(Classify(rc));
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file has passed its checks, closing must not delete a log that may hold the
  // player's last save, so that a damaged store is moved aside whole.
  int persistLog = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);

  // Check before the first write, so that a damaged file is moved aside as it was found.
  std::vector<std::string> problems;
  rc = QueryColumn(db, "PRAGMA integrity_check", 0, &problems);
  if (rc != SQLITE_OK) {
    *why = ErrorText(db, rc);
    return fail(Classify(rc));
  }
  if (problems.empty() || problems[0] != "ok") {
    *why = problems.empty() ? "the integrity check gave no answer" : problems[0];
    return fail(OpenOutcome::Corrupt);
  }

  if (readOnly) {
    OpenOutcome outcome = CheckLayout(db, true, why);
    if (outcome == OpenOutcome::Ready && HasTable(db))
      outcome = LoadValues(db, &opened->values, why);
    if (outcome != OpenOutcome::Ready) return fail(outcome);
    opened->db = db;
    return OpenOutcome::Ready;
  }

  std::vector<std::string> mode;
  rc = QueryColumn(db, "PRAGMA journal_mode = WAL", 0, &mode);
  if (rc == SQLITE_OK) rc = QueryColumn(db, "PRAGMA synchronous = FULL", 0, nullptr);
  if (rc != SQLITE_OK) {
    *why = ErrorText(db, rc);
    return fail(Classify(rc));
  }
  if (mode.empty() || mode[0] != "wal") {
    // A rollback journal still commits atomically; only concurrency and speed suffer.
    Log::Warning(fmt::format("the store {} could not use a write-ahead log (journal mode {})",
                             dbPath.string(), mode.empty() ? "?" : mode[0]));
  }

  OpenOutcome outcome = CheckLayout(db, false, why);
  if (outcome == OpenOutcome::Ready) outcome = LoadValues(db, &opened->values, why);
  if (outcome != OpenOutcome::Ready) return fail(outcome);
  persistLog = 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);
  opened->db = db;
  return OpenOutcome::Ready;
}

// Moves the damaged file and its journal files aside so the player's data is kept for a look.
bool MoveAside(const fs::path& dbPath, std::string* why, const std::string& suffixAside) {
  const std::string from = dbPath.string();
  const std::string to = from + suffixAside;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ec;
    fs::remove(to + suffix, ec);
    if (!fs::exists(from + suffix, ec)) continue;
    fs::rename(from + suffix, to + suffix, ec);
    if (ec) {
      *why = fmt::format("cannot move {} aside: {}", from + suffix, ec.message());
      return false;
    }
  }
  return true;
}

// The suffix the next damaged store is kept under: one past the newest kept, after the oldest
// kept beyond the cap have gone (each with its log files).
std::string NextCorruptSuffix(const fs::path& dbPath) {
  const std::string stem = dbPath.filename().string() + kCorruptSuffix;
  std::vector<long> kept;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dbPath.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(stem, 0) != 0) continue;
    const std::string number = name.substr(stem.size());
    if (number.empty()) {
      kept.push_back(1);
    } else if (number.size() <= 9 && number[0] != '0' &&
               number.find_first_not_of("0123456789") == std::string::npos) {
      kept.push_back(std::stol(number));
    }
  }
  std::sort(kept.begin(), kept.end());
  auto suffixOf = [](long number) {
    return number == 1 ? std::string(kCorruptSuffix) : kCorruptSuffix + std::to_string(number);
  };
  for (std::size_t i = 0; i + kKeptDamagedStores <= kept.size(); ++i) {
    for (const char* log : {"", "-wal", "-shm"})
      fs::remove(dbPath.string() + suffixOf(kept[i]) + log, ec);
    Log::Info(fmt::format("the oldest damaged store kept, {}, is dropped",
                          dbPath.string() + suffixOf(kept[i])));
  }
  return suffixOf(kept.empty() ? 1 : kept.back() + 1);
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so `text` must stay unchanged until
// the bindings are cleared; Flush meets this by binding strings held in `pending`.
int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Binds key, kind and value to the statement that writes one entry.
int BindValue(sqlite3_stmt* stmt, const std::string& key, const StoreValue& value) {
  int rc = BindText(stmt, 1, key);
  // The column not used is bound to NULL: 7 is written as kind 0, ival 7, sval NULL, and "ab" as
  // kind 1, ival NULL, sval "ab". A failing bind skips those after it.
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, kKindInt);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 3, *number);
    if (rc == SQLITE_OK) rc = sqlite3_bind_null(stmt, 4);
  } else {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, kKindText);
    if (rc == SQLITE_OK) rc = sqlite3_bind_null(stmt, 3);
    if (rc == SQLITE_OK) rc = BindText(stmt, 4, std::get<std::string>(value));
  }
  return rc;
}

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};

std::optional<FileIdentity> IdentityOf(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

bool SameFile(int fd, const fs::path& path) {
  struct stat held {};
  const auto there = IdentityOf(path);
  return fd >= 0 && ::fstat(fd, &held) == 0 && there && there->device == held.st_dev &&
         there->inode == held.st_ino;
}

}  // namespace

bool SqliteStore::Prepare() {
  sqlite3_finalize(upsertStatement);
  sqlite3_finalize(deleteStatement);
  upsertStatement = deleteStatement = nullptr;
  int rc = sqlite3_prepare_v2(db,
                              "INSERT OR REPLACE INTO kv(key, kind, ival, sval)"
                              " VALUES(?1, ?2, ?3, ?4)",
                              -1, &upsertStatement, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &deleteStatement, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error(fmt::format("cannot use the store {}: {}", Path(), ErrorText(db, rc)));
    return false;
  }
  if (const auto identity = IdentityOf(dbPath)) {
    fileDevice = identity->device;
    fileInode = identity->inode;
  }
  return true;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenReadOnly(std::unique_ptr<SqliteStore> store) {
  store->readOnly = true;
  Log::Warning(fmt::format(
      "the data folder {} cannot be written: the game plays, but saves nothing", store->Folder()));
  std::error_code ec;
  if (!fs::exists(store->dbPath, ec)) return store;
  Opened opened;
  std::string why;
  OpenOutcome outcome = OpenDatabase(store->dbPath, &opened, &why, true);
  if (outcome == OpenOutcome::Failed)
    outcome = OpenDatabase(store->dbPath, &opened, &why, true, true);
  if (outcome == OpenOutcome::Corrupt) {
    // It cannot be moved aside in a folder that cannot be written: it is kept where it is.
    Log::Error(
        fmt::format("the store {} is damaged ({}); it is left as it is", store->Path(), why));
    store->SetDamageKeptAt(store->Path());
  } else if (outcome == OpenOutcome::Failed) {
    Log::Error(fmt::format("cannot read the store {}: {}", store->Path(), why));
  }
  store->db = opened.db;
  store->values = std::move(opened.values);
  return store;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& dataDir, std::string* error) {
  auto setError = [&](std::string text) {
    if (error != nullptr) *error = std::move(text);
    return nullptr;
  };
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir)) {
    return setError(fmt::format("cannot create the data folder {}: {}", dataDir.string(),
                                ec ? ec.message() : "it is not a folder"));
  }

  std::unique_ptr<SqliteStore> store(new SqliteStore());
  store->dbPath = dataDir / kDbName;
  store->SetBackup(std::make_unique<FileBackup>(dataDir / kBackupName));
  const fs::path lockPath = dataDir / kLockName;
  // A folder that cannot be written is read, and nothing is written into it; so no other game
  // can change the file under this one, and no lock is needed.
  if (::access(dataDir.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES))
    return OpenReadOnly(std::move(store));
  store->lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (store->lockFd < 0 && (errno == EROFS || errno == EACCES))
    return OpenReadOnly(std::move(store));
  if (store->lockFd < 0) {
    return setError(
        fmt::format("cannot use the data folder {}: {}", dataDir.string(), std::strerror(errno)));
  }
  if (::flock(store->lockFd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      return setError(fmt::format("the data folder {} is in use by another running Formicary",
                                  dataDir.string()));
    }
    return setError(
        fmt::format("cannot lock the data folder {}: {}", dataDir.string(), std::strerror(errno)));
  }

  // A start refused for lack of space leaves nothing behind that it made itself.
  bool hadFile[3];
  const char* const kFileSuffixes[] = {"", "-wal", "-shm"};
  for (int i = 0; i < 3; ++i)
    hadFile[i] = fs::exists(store->dbPath.string() + kFileSuffixes[i], ec);
  auto removeEmptyNewFiles = [&] {
    for (int i = 0; i < 3; ++i) {
      const fs::path file = store->dbPath.string() + kFileSuffixes[i];
      if (!hadFile[i] && fs::exists(file, ec) && fs::file_size(file, ec) == 0) fs::remove(file, ec);
    }
  };

  Opened opened;
  std::string why;
  OpenOutcome outcome = OpenDatabase(store->dbPath, &opened, &why);
  if (outcome == OpenOutcome::Corrupt) {
    std::string moveWhy;
    const std::string keptAs = store->Path() + NextCorruptSuffix(store->dbPath);
    if (!MoveAside(store->dbPath, &moveWhy, keptAs.substr(store->Path().size()))) {
      return setError(
          fmt::format("the store {} is damaged ({}) and {}", store->Path(), why, moveWhy));
    }
    Log::Error(fmt::format("the store {} is damaged ({}); moved it to {} and started empty",
                           store->Path(), why, keptAs));
    store->SetDamageKeptAt(keptAs);
    outcome = OpenDatabase(store->dbPath, &opened, &why);
  }
  if (outcome != OpenOutcome::Ready) {
    removeEmptyNewFiles();
    return setError(fmt::format("cannot open the store {}: {}", store->Path(), why));
  }
  store->db = opened.db;
  store->values = std::move(opened.values);
  if (!store->Prepare()) return setError(fmt::format("cannot open the store {}", store->Path()));
  return store;
}

SqliteStore::~SqliteStore() {
  if (!readOnly && !pending.empty()) Flush();
  sqlite3_finalize(upsertStatement);
  sqlite3_finalize(deleteStatement);
  if (db != nullptr) sqlite3_close_v2(db);
  // Closing the descriptor releases the folder lock, after the database is closed.
  if (lockFd >= 0) ::close(lockFd);
}

bool SqliteStore::StillOnDisk() const {
  const auto identity = IdentityOf(dbPath);
  return db != nullptr && identity && identity->device == fileDevice &&
         identity->inode == fileInode;
}

bool SqliteStore::Remake() {
  std::error_code ec;
  const bool another = db != nullptr && fs::exists(dbPath, ec);
  Log::Warning(fmt::format("the store {} {}: it is made anew there with the whole save", Path(),
                           another ? "is no longer the file the game opened" : "has gone"));
  auto fail = [&](StoreFailure why, const std::string& what) {
    lastFailure = why;
    Log::Error(
        fmt::format("could not make the store {} anew: {}; {} changes are kept for the "
                    "next try",
                    Path(), what, pending.size()));
    return false;
  };
  const fs::path folder = dbPath.parent_path();
  fs::create_directories(folder, ec);
  if (ec) return fail(FailureOfErrno(ec.value()), ec.message());
  // The folder's lock may have gone with the file: take the one there now, so that the file is
  // never shared with another running game.
  const fs::path lockPath = folder / kLockName;
  if (!SameFile(lockFd, lockPath)) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail(FailureOfErrno(errno), std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return fail(StoreFailure::locked, "another running Formicary uses the folder now");
    }
    if (lockFd >= 0) ::close(lockFd);
    lockFd = fd;
  }
  std::string why;
  if (another && !MoveAside(dbPath, &why, kReplacedSuffix)) return fail(StoreFailure::other, why);
  if (another)
    Log::Warning(fmt::format("the file found there is kept as {}", Path() + kReplacedSuffix));
  sqlite3_finalize(upsertStatement);
  sqlite3_finalize(deleteStatement);
  upsertStatement = deleteStatement = nullptr;
  if (db != nullptr) sqlite3_close_v2(db);
  db = nullptr;
  Opened opened;
  if (OpenDatabase(dbPath, &opened, &why) != OpenOutcome::Ready) {
    if (opened.db != nullptr) sqlite3_close_v2(opened.db);
    return fail(StoreFailure::other, why);
  }
  db = opened.db;
  if (!Prepare()) {
    sqlite3_close_v2(db);
    db = nullptr;
    return fail(StoreFailure::other, "its statements cannot be made");
  }
  // The new file holds nothing yet: the whole store goes into this flush.
  for (const auto& [key, value] : values) pending.insert_or_assign(key, value);
  return true;
}

bool SqliteStore::Flush() {
  if (pending.empty()) return true;
  if (readOnly) {
    lastFailure = StoreFailure::readOnly;
    return false;
  }
  if (!StillOnDisk() && !Remake()) return false;
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it) {
    const auto& [key, change] = *it;
    sqlite3_stmt* stmt = change ? upsertStatement : deleteStatement;
    rc = change ? BindValue(stmt, key, *change) : BindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = ErrorText(db, rc);
    lastFailure = FailureOf(db, rc);
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::Error(fmt::format("could not save the store {}: {}; {} changes are kept for the next try",
                           Path(), why, pending.size()));
    return false;
  }
  pending.clear();
  lastFailure = StoreFailure::none;
  return true;
}

bool SqliteStore::FlushUnsynced() {
  if (pending.empty()) return true;
  if (readOnly || !StillOnDisk()) return Flush();
  sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  const bool ok = Flush();
  sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  return ok;
}

// Map nodes do not move, so the pointer survives a Put of other keys; a Put of this key changes
// the value behind it, and Erase of this key ends it.
const StoreValue* SqliteStore::Find(const std::string& key) const {
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

void SqliteStore::Put(const std::string& key, StoreValue value) {
  // Copied first, as the next line moves from `value`. Repeated writes of a key leave one pending
  // entry: putting 1 and then 2 saves just 2.
  pending.insert_or_assign(key, value);
  values.insert_or_assign(key, std::move(value));
}

void SqliteStore::Erase(const std::string& key) {
  values.erase(key);
  // Replaces a waiting write of the same key. For a key that was never saved, the DELETE matches
  // no row and still succeeds.
  pending.insert_or_assign(key, std::nullopt);
}

std::vector<std::pair<std::string, StoreValue>> SqliteStore::All() const {
  return {values.begin(), values.end()};
}

}  // namespace engine
