#pragma once
// The game's persistent key-value store: string keys holding 32-bit integers or texts.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/save_backup.h"

namespace engine {

/// A stored value: a 32-bit integer or a text.
using StoreValue = std::variant<std::int32_t, std::string>;

/// Why the last flush failed, in the words a player understands.
enum class StoreFailure { none, diskFull, locked, readOnly, other };

/// The store the game saves into. Reads always see the latest Set/Delete, flushed or not.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  /// The integer under key; none when the key is missing or holds a text.
  std::optional<std::int32_t> GetInt(const std::string& key) const;
  /// The integer under key, or fallback when the key is missing or holds a text.
  std::int32_t GetInt(const std::string& key, std::int32_t fallback) const;
  /// The text under key, or fallback when the key is missing or holds an integer.
  std::string GetString(const std::string& key, std::string fallback = "") const;
  /// The text under key; none when the key is missing or holds an integer.
  std::optional<std::string> GetStringOpt(const std::string& key) const;
  /// The text under key without a copy, or null when the key is missing or holds an integer;
  /// valid until the next change to the store.
  const std::string* FindString(const std::string& key) const;
  /// Stores an integer under key, replacing whatever the key held.
  void SetInt(const std::string& key, std::int32_t value);
  /// Stores a text under key, replacing whatever the key held.
  void SetString(const std::string& key, std::string value);
  /// Removes key; nothing happens when it is missing.
  void DeleteKey(const std::string& key);
  /// True when key holds a value of either kind.
  bool HasKey(const std::string& key) const;
  /// Writes the changes made since the last flush; false (with a log line) when that failed,
  /// in which case the changes stay pending for the next flush.
  virtual bool Flush() = 0;
  /// Writes them as Flush does, in one transaction, but without waiting for the disk: the store
  /// stays whole whatever happens, a crash of the game loses nothing, and only a power cut
  /// before the next Flush may take this last write back (whole, never half of it). For writes
  /// the game can make again, on the way into a long load. Stores without a disk just Flush.
  virtual bool FlushUnsynced() { return Flush(); }
  /// Every key with its value as text (integers in decimal), sorted by key, unflushed changes
  /// included.
  std::vector<std::pair<std::string, std::string>> Entries() const;
  /// Why the last flush failed; none after a flush that succeeded.
  virtual StoreFailure LastFailure() const { return StoreFailure::none; }
  /// Calls `done` once every flush made so far has reached the storage, with why one of them
  /// failed (none when all landed). A store whose flush writes before it returns (a file, memory)
  /// calls it at once; one that writes in the background (a browser's database) calls it on the
  /// game thread when those writes are over. Leaving a scene waits for this.
  virtual void WhenWritten(std::function<void(StoreFailure)> done) { done(LastFailure()); }
  /// The folder the store keeps its files in, for files kept beside it; empty when it has none.
  virtual std::string Folder() const { return {}; }
  /// True when the store could only be opened for reading: the game plays, every flush fails
  /// (StoreFailure::readOnly) and the changes live in memory.
  virtual bool ReadOnly() const { return false; }

  /// The second copy of the newest save kept outside the store; null when there is none.
  SaveBackup* Backup() const { return backup_.get(); }
  /// Gives the store its backup.
  void SetBackup(std::unique_ptr<SaveBackup> backup) { backup_ = std::move(backup); }
  /// Where the damaged store found when it was opened is kept (the file moved aside); empty
  /// when the store opened whole, or once the damage has been dealt with.
  const std::string& DamageKeptAt() const { return damageKeptAt_; }
  /// Notes that the store was found damaged and kept at `where`; started empty.
  void SetDamageKeptAt(std::string where) { damageKeptAt_ = std::move(where); }

 protected:
  /// The value under key, or null; valid until the next change.
  virtual const StoreValue* Find(const std::string& key) const = 0;
  /// Sets key to value.
  virtual void Put(const std::string& key, StoreValue value) = 0;
  /// Removes key if present.
  virtual void Erase(const std::string& key) = 0;
  /// Every key and value, in any order.
  virtual std::vector<std::pair<std::string, StoreValue>> All() const = 0;

 private:
  std::unique_ptr<SaveBackup> backup_;
  std::string damageKeptAt_;
};

/// A store that lives in memory only, for unit tests.
class MemoryStore final : public KeyValueStore {
 public:
  /// Counts the call; there is nothing to write, unless a failure was asked for.
  bool Flush() override;
  /// How many times Flush was called.
  int FlushCount() const { return flushCount; }
  /// The next `count` flushes fail with `why` (a test's full disk or locked store).
  void FailFlushes(int count, StoreFailure why) {
    failingFlushes = count;
    failure = why;
  }
  StoreFailure LastFailure() const override { return lastFailure; }
  /// Gives the store a folder for the files kept beside it.
  void SetFolder(std::string path) { folder = std::move(path); }
  std::string Folder() const override { return folder; }
  /// From now on every flush fails as a read-only folder's does.
  void SetReadOnly(bool on) { readOnly = on; }
  bool ReadOnly() const override { return readOnly; }

 protected:
  const StoreValue* Find(const std::string& key) const override;
  void Put(const std::string& key, StoreValue value) override;
  void Erase(const std::string& key) override;
  std::vector<std::pair<std::string, StoreValue>> All() const override;

 private:
  std::map<std::string, StoreValue> values;
  int flushCount = 0;
  int failingFlushes = 0;
  StoreFailure failure = StoreFailure::other;
  StoreFailure lastFailure = StoreFailure::none;
  std::string folder;
  bool readOnly = false;
};

}  // namespace engine
