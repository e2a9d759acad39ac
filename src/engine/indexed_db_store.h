#pragma once
// The player's store in a browser: the keys live in IndexedDB, a database the page reads whole
// before the game starts and writes one transaction per flush.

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
  /// ("clear" empties the database first). The transaction commits every change or none. False
  /// when no transaction could be started.
  virtual bool Write(const std::string& batch) = 0;
  /// How many write transactions failed or were aborted since the last call.
  virtual int TakeFailures() = 0;
};

/// A store kept in IndexedDB. Everything is read into memory at open; changes wait in memory
/// and each flush writes them in one transaction, so a page closed or reloaded at any moment
/// leaves the last whole save or the new one, never a mix of the two.
class IndexedDbStore final : public KeyValueStore {
 public:
  /// Reads the page's snapshot; an unreadable one is logged and the store starts empty.
  explicit IndexedDbStore(std::unique_ptr<StoreChannel> channel);

  /// Writes every change since the last flush in one transaction. A transaction that failed
  /// since the last flush is made good by writing the whole store this time.
  bool Flush() override;
  /// Whether the page has a database (a private window may refuse one).
  bool Persistent() const { return persistent_; }
  /// How many keys have changes waiting for the next flush.
  std::size_t PendingCount() const { return pending_.size(); }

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
};

}  // namespace engine
