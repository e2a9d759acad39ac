/*
 * Keeps the player's keys in memory and carries their changes to the browser through a
 * StoreChannel. The constructor fills values_ from the page's snapshot; Put and Erase then change
 * values_ and note the key in pending_. Flush turns those notes into one JSON batch, and its
 * transaction stays in inFlight_ until Settle hears that it ended. A failed transaction sets
 * wholeNext_, which makes the next Flush send all of values_. Callbacks given to WhenWritten while
 * something is in flight run from Settle, so they depend on its being called regularly.
 */
#include "engine/indexed_db_store.h"

#include <nlohmann/json.hpp>

#include <limits>

#include <fmt/format.h>

#include "engine/log.h"

namespace engine {
namespace {

using nlohmann::json;

json ToJson(const StoreValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return *integer;
  return std::get<std::string>(value);
}

}  // namespace

// The name the player is told when the damaged database cannot be brought back.
constexpr const char* kMainDatabase = "the browser's database formicary";

bool IndexedDbBackup::Write(const std::string& text) {
  if (!channel_.WriteBackup(text)) {
    Log::Warning("the browser would start no transaction for the backup");
    return false;
  }
  // Changed only once the transaction has started, so after a refusal Read still gives the earlier
  // text.
  text_ = text;
  return true;
}

void IndexedDbBackup::Remove() {
  channel_.RemoveBackup();
  text_.reset();
}

IndexedDbStore::IndexedDbStore(std::unique_ptr<StoreChannel> channel)
    : channel_(std::move(channel)) {
  if (channel_->KeepsBackup()) SetBackup(std::make_unique<IndexedDbBackup>(*channel_));
  if (const std::string damage = channel_->Damage(); !damage.empty()) {
    Log::Error(
        fmt::format("the saved data in this browser is damaged ({}); the game starts "
                    "from what can still be read",
                    damage));
    SetDamageKeptAt(kMainDatabase);
  }
  const std::optional<std::string> snapshot = channel_->Snapshot();
  persistent_ = snapshot.has_value();
  if (!persistent_) {
    Log::Warning("this browser keeps no data for the page: the game will not be saved");
    return;
  }
  // With exceptions turned off, a broken text becomes a discarded value, which is_object() refuses
  // as well.
  const json keys = json::parse(*snapshot, nullptr, false);
  if (!keys.is_object()) {
    const std::string found =
        keys.is_discarded() ? std::string("no JSON") : std::string("a JSON ") + keys.type_name();
    Log::Error("the saved data in this browser could not be read (it holds " + found +
               ", not a table of keys); the game starts afresh");
    return;
  }
  for (const auto& [key, value] : keys.items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (value.is_number_integer() &&
               value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
               value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
      values_[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
    } else {
      // A fraction, a boolean, a nested value or an integer such as 3000000000 ends here; only
      // that key is lost.
      Log::Warning("stored key " + key + " holds neither a whole number nor a text: left out");
    }
  }
}

std::string IndexedDbStore::Batch(bool whole) const {
  // A change of a to 5 and a deletion of b give {"clear":false,"delete":["b"],"put":{"a":5}}. A
  // whole batch needs no deletions, because "clear" already drops the keys that values_ no longer
  // has.
  json batch = {{"clear", whole}, {"put", json::object()}, {"delete", json::array()}};
  if (whole) {
    for (const auto& [key, value] : values_) batch["put"][key] = ToJson(value);
  } else {
    for (const auto& [key, change] : pending_) {
      if (change) {
        batch["put"][key] = ToJson(*change);
      } else {
        batch["delete"].push_back(key);
      }
    }
  }
  return batch.dump();
}

bool IndexedDbStore::Flush() {
  if (!persistent_) return true;
  if (!wholeNext_ && pending_.empty()) return true;
  // A write that the browser refused (storage full, the database closed under us) left the
  // database at the save before it; writing everything makes it whole again.
  if (wholeNext_)
    Log::Warning("an earlier save did not reach the browser's storage; writing it all again");
  std::string batch;
  try {
    batch = Batch(wholeNext_);
  } catch (const std::exception& error) {  // a text that is not UTF-8 cannot go into JSON
    Log::Error(std::string("the game could not be saved: ") + error.what());
    // pending_ and wholeNext_ stay as they are, so the changes are not forgotten.
    lastFailure_ = StoreFailure::other;
    return false;
  }
  const int transaction = channel_->Write(batch);
  if (transaction == 0) {
    Log::Error("the game could not be saved: the browser's storage refused the write");
    lastFailure_ = StoreFailure::other;
    return false;
  }
  inFlight_[transaction] = false;
  // The notes go when the transaction starts, not when it lands. Should it fail, values_ still
  // holds everything for the whole write.
  pending_.clear();
  wholeNext_ = false;
  return true;
}

void IndexedDbStore::WhenWritten(std::function<void(StoreFailure)> done) {
  // With nothing in flight `done` runs before this call returns, and hears of a Flush that has
  // just failed too.
  if (inFlight_.empty()) {
    done(lastFailure_);
    return;
  }
  for (auto& [transaction, covered] : inFlight_) covered = true;
  // The map's last key is the newest transaction: with 3 and 4 in flight, the wait runs up to 4.
  waits_.push_back({inFlight_.rbegin()->first, StoreFailure::none, std::move(done)});
}

void IndexedDbStore::Settle() {
  for (const auto& [transaction, error] : channel_->TakeFinished()) {
    const auto it = inFlight_.find(transaction);
    if (it == inFlight_.end()) continue;
    const bool covered = it->second;
    inFlight_.erase(it);
    if (error.empty()) {
      // wholeNext_ is left alone: if 3 fails and 4 lands, 4 may lack what 3 carried, so the next
      // flush must still write everything.
      lastFailure_ = StoreFailure::none;
      continue;
    }
    const StoreFailure why =
        error == "QuotaExceededError" ? StoreFailure::diskFull : StoreFailure::other;
    Log::Error("the game could not be saved: the browser's storage answered " + error);
    lastFailure_ = why;
    wholeNext_ = true;
    // A wait keeps its first failure and ignores transactions started after it.
    for (Wait& wait : waits_)
      if (transaction <= wait.upTo && wait.why == StoreFailure::none) wait.why = why;
    if (!covered && failureListener_) failureListener_(why);
  }
  // Transactions end in the order they began, so a wait is over once none up to its last is
  // still running.
  const int oldest = inFlight_.empty() ? std::numeric_limits<int>::max() : inFlight_.begin()->first;
  std::vector<Wait> over;
  for (auto it = waits_.begin(); it != waits_.end();) {
    // With 4 still running, a wait up to 3 is over and one up to 4 stays.
    if (it->upTo < oldest) {
      over.push_back(std::move(*it));
      it = waits_.erase(it);
    } else {
      ++it;
    }
  }
  // Run only after the finished waits have left waits_, so a callback may call WhenWritten without
  // upsetting the loop above.
  for (Wait& wait : over) wait.done(wait.why);
}

const StoreValue* IndexedDbStore::Find(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void IndexedDbStore::Put(const std::string& key, StoreValue value) {
  // The copy comes before the move; the other way round pending_ would note a moved-from value.
  pending_[key] = value;
  values_[key] = std::move(value);
}

void IndexedDbStore::Erase(const std::string& key) {
  // Erasing an absent key notes nothing. A Put and then an Erase before one flush leave just the
  // deletion.
  if (values_.erase(key) > 0) pending_[key] = std::nullopt;
}

std::vector<std::pair<std::string, StoreValue>> IndexedDbStore::All() const {
  return {values_.begin(), values_.end()};
}

}  // namespace engine
