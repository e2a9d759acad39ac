#pragma once
// The player's store on disk: one SQLite file in the data folder, written a flush at a time.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <sys/types.h>

#include "engine/kvstore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A store kept in `formicary.db` in the data folder. Everything is read into memory at open;
/// changes wait in memory and are written in one transaction at Flush() and when the store is
/// destroyed. The folder is locked for the store's lifetime, so a second running game on the same
/// folder is refused.
class SqliteStore final : public KeyValueStore {
 public:
  /// Opens (creating if needed) the store in dataDir; null with *error set when the folder cannot
  /// be used or is in use by another running game. A damaged store file is moved aside to
  /// `formicary.db.corrupt` (a later one to `.corrupt2`, `.corrupt3`..., the five newest kept;
  /// with a log line; DamageKeptAt names it) and the store starts empty. A folder that cannot be
  /// written opens the store read-only, without the lock. The store's backup is the file
  /// `formicary.backup` beside it.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& dataDir,
                                           std::string* error);
  /// Writes what is still pending, then releases the file and the folder lock.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  /// Writes every change since the last successful flush in one transaction. When the file at
  /// the store's path is no longer the one opened (deleted with its folder, or replaced), the
  /// store is first made anew there, and the whole store written.
  bool Flush() override;
  /// Flush with the commit not waited for on the disk (synchronous NORMAL for this one commit;
  /// in the WAL journal that keeps the file whole, and the next full Flush syncs it too).
  bool FlushUnsynced() override;
  /// The store file's path, for messages.
  std::string Path() const { return dbPath.string(); }
  /// How many keys have changes waiting for the next flush.
  std::size_t PendingCount() const { return pending.size(); }
  StoreFailure LastFailure() const override { return lastFailure; }
  std::string Folder() const override { return dbPath.parent_path().string(); }
  bool ReadOnly() const override { return readOnly; }

 protected:
  const StoreValue* Find(const std::string& key) const override;
  void Put(const std::string& key, StoreValue value) override;
  void Erase(const std::string& key) override;
  std::vector<std::pair<std::string, StoreValue>> All() const override;

 private:
  SqliteStore() = default;
  /// The store of a folder that cannot be written: read whole if its file is there, else empty.
  static std::unique_ptr<SqliteStore> OpenReadOnly(std::unique_ptr<SqliteStore> store);
  /// Makes the statements that write entries and notes which file the store is.
  bool Prepare();
  /// Whether the file at the store's path is the one the store has open.
  bool StillOnDisk() const;
  /// Makes the store anew at its path (the old file gone or replaced) with every value pending.
  bool Remake();

  std::filesystem::path dbPath;
  int lockFd = -1;
  bool readOnly = false;
  // Which file the store has open.
  dev_t fileDevice = 0;
  ino_t fileInode = 0;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  std::map<std::string, StoreValue> values;
  StoreFailure lastFailure = StoreFailure::none;
  // Per changed key, its new value, or none for a deletion.
  std::map<std::string, std::optional<StoreValue>> pending;
};

}  // namespace engine
