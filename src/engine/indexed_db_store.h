#pragma once
// The player's store in a browser: the keys live in IndexedDB, a database the page reads whole
// before the game starts and writes one transaction per flush.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kvstore.h"

namespace engine {

/// The page's side of the store: the keys as they were when the page opened, and the writes.
class StoreChannel {
 public:
  virtual ~StoreChannel() = default;
  /// Every key and value that the database held when the page opened, as a JSON object of
  /// integers and texts; none when the page has no database (the store then lives in memory).
  virtual std::optional<std::string> Snapshot() = 0;
  /// Starts one write transaction with a batch: {"clear":bool,"put":{key:value},"delete":[key]}
  /// ("clear" empties the database first). The transaction commits every change or none.
  /// Returns the transaction's number (counting from 1), or 0 when none could be started.
  virtual int Write(const std::string& batch) = 0;
  /// The transactions that ended since the last call, in the order they ended: each one's
  /// number and, for one that failed or was aborted, the browser's name for the error
  /// ("QuotaExceededError"...); empty for one that committed.
  virtual std::vector<std::pair<int, std::string>> TakeFinished() = 0;
  /// Why the page found its database damaged (it could not be opened as the game's, or not
  /// read); empty when it opened whole. A damaged one is made usable again, empty, if it can be.
  virtual std::string Damage() { return {}; }
  /// Whether the page keeps a backup in a second database of its own.
  virtual bool KeepsBackup() { return false; }
  /// The backup's text as the page read it before the game started; none when none is kept.
  virtual std::optional<std::string> BackupSnapshot() { return std::nullopt; }
  /// Starts one transaction that replaces the backup with `text`, whole or not at all; false
  /// when none could be started.
  virtual bool WriteBackup(const std::string& /*text*/) { return false; }
  /// Starts one transaction that drops the backup.
  virtual void RemoveBackup() {}
};

/// The browser's backup: one text in a second IndexedDB database, so that a main database
/// that can no longer be opened or read leaves it whole. Read gives the newest text written
/// this visit, or the one the page read before the game started.
class IndexedDbBackup final : public SaveBackup {
 public:
  explicit IndexedDbBackup(StoreChannel& channel)
      : channel_(channel), text_(channel.BackupSnapshot()) {}
  bool Write(const std::string& text) override;
  std::optional<std::string> Read() const override { return text_; }
  void Remove() override;
  std::string Where() const override { return "the browser's database formicary-backup"; }

 private:
  StoreChannel& channel_;
  std::optional<std::string> text_;
};

/// A store kept in IndexedDB. Everything is read into memory at open; changes wait in memory
/// and each flush writes them in one transaction, so a page closed or reloaded at any moment
/// leaves the last whole save or the new one, never a mix of the two.
class IndexedDbStore final : public KeyValueStore {
 public:
  /// Reads the page's snapshot; an unreadable one is logged and the store starts empty. When the
  /// page keeps a backup, the store holds it; a database the page found damaged is noted as
  /// kept where it is (DamageKeptAt), so the title can bring the colony back from the backup.
  explicit IndexedDbStore(std::unique_ptr<StoreChannel> channel);

  /// Starts one transaction with every change since the last flush; it has landed once
  /// WhenWritten says so. After a transaction that failed, the next flush writes the whole store.
  /// False when the browser would start no transaction (the changes then wait for the next).
  bool Flush() override;
  /// Why the last transaction that ended (or the last flush) failed; none when it landed.
  StoreFailure LastFailure() const override { return lastFailure_; }
  /// `done` runs once every transaction started so far has ended, with why one failed.
  void WhenWritten(std::function<void(StoreFailure)> done) override;
  /// Takes in the transactions that ended and runs the waits that are over; the page calls it
  /// on the game thread before every frame. A failure that no wait covers goes to the listener.
  void Settle();
  /// Who is told of a failed transaction that nobody waited for (an autosave's): the game's
  /// failed-save message.
  void SetFailureListener(std::function<void(StoreFailure)> listener) {
    failureListener_ = std::move(listener);
  }
  /// Whether the page has a database (a private window may refuse one).
  bool Persistent() const { return persistent_; }
  /// How many keys have changes waiting for the next flush.
  std::size_t PendingCount() const { return pending_.size(); }
  /// How many transactions have been started and not yet ended.
  std::size_t InFlight() const { return inFlight_.size(); }

 protected:
  const StoreValue* Find(const std::string& key) const override;
  void Put(const std::string& key, StoreValue value) override;
  void Erase(const std::string& key) override;
  std::vector<std::pair<std::string, StoreValue>> All() const override;

 private:
  std::string Batch(bool whole) const;

  std::unique_ptr<StoreChannel> channel_;
  bool persistent_ = false;
  std::map<std::string, StoreValue> values_;
  // Per changed key, its new value, or none for a deletion.
  std::map<std::string, std::optional<StoreValue>> pending_;
  // The next flush writes everything: a transaction failed since the last one that landed.
  bool wholeNext_ = false;
  StoreFailure lastFailure_ = StoreFailure::none;
  std::map<int, bool> inFlight_;  // transaction number -> some wait covers it
  struct Wait {
    int upTo;  // the last transaction it waits for
    StoreFailure why;
    std::function<void(StoreFailure)> done;
  };
  std::vector<Wait> waits_;
  std::function<void(StoreFailure)> failureListener_;
};

}  // namespace engine
