#pragma once
// A cache that drops its least recently used entries past a fixed size, counted in entries or in
// a cost of the caller's choosing (bytes, say). Keyed by strings unless told otherwise.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine::sdl {

template <typename Value, typename Key = std::string, typename Hash = std::hash<Key>>
class LruCache {
  struct Entry;

 public:
  /// Where an entry is held: it can be marked used again without a search, until the next
  /// Insert (which may evict it) or Clear.
  using Handle = typename std::list<Entry>::iterator;

  /// A cache holding entries of at most `capacity` total cost (at least one entry).
  explicit LruCache(std::size_t capacity) : capacity_(std::max<std::size_t>(1, capacity)) {}

  /// The entry for a key, marked as most recently used; null when absent. With `handle`, also
  /// where it is held.
  Value* Find(const Key& key, Handle* handle = nullptr) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    if (handle) *handle = it->second;
    return &Use(it->second);
  }

  /// The entry a handle holds, marked as most recently used exactly as Find would.
  Value& Use(Handle handle) {
    entries_.splice(entries_.begin(), entries_, handle);
    return handle->value;
  }

  /// Stores an entry as most recently used, replacing one with the same key, and evicts the
  /// oldest entries past the capacity (never the new one). The returned reference lives until
  /// the next Insert.
  Value& Insert(const Key& key, Value value, std::size_t cost = 1, Handle* handle = nullptr) {
    if (auto it = index_.find(key); it != index_.end()) {
      total_ -= it->second->cost;
      entries_.erase(it->second);
      index_.erase(it);
    }
    entries_.push_front(Entry{key, std::move(value), cost});
    index_.emplace(key, entries_.begin());
    total_ += cost;
    while (total_ > capacity_ && entries_.size() > 1) {
      total_ -= entries_.back().cost;
      index_.erase(entries_.back().key);
      entries_.pop_back();
    }
    if (handle) *handle = entries_.begin();
    return entries_.front().value;
  }

  /// Number of entries held.
  std::size_t Size() const { return entries_.size(); }
  /// Total cost of the entries held.
  std::size_t Cost() const { return total_; }
  /// Drops every entry.
  void Clear() {
    index_.clear();
    entries_.clear();
    total_ = 0;
  }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
  };
  std::size_t capacity_;
  std::size_t total_ = 0;
  std::list<Entry> entries_;  // most recent first
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace engine::sdl
