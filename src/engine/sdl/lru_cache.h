#pragma once
// A string-keyed cache that drops its least recently used entry past a fixed size.

#include <algorithm>
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine::sdl {

template <typename Value>
class LruCache {
 public:
  /// A cache holding at most `capacity` entries (at least one).
  explicit LruCache(std::size_t capacity) : capacity_(std::max<std::size_t>(1, capacity)) {}

  /// The entry for a key, marked as most recently used; null when absent.
  Value* Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->second;
  }

  /// Stores an entry as most recently used, replacing one with the same key, and evicts the
  /// oldest entries past the capacity. The returned reference lives until the next Insert.
  Value& Insert(const std::string& key, Value value) {
    if (auto it = index_.find(key); it != index_.end()) {
      entries_.erase(it->second);
      index_.erase(it);
    }
    entries_.emplace_front(key, std::move(value));
    index_.emplace(key, entries_.begin());
    while (entries_.size() > capacity_) {
      index_.erase(entries_.back().first);
      entries_.pop_back();
    }
    return entries_.front().second;
  }

  /// Number of entries held.
  std::size_t Size() const { return entries_.size(); }
  /// Drops every entry.
  void Clear() {
    index_.clear();
    entries_.clear();
  }

 private:
  std::size_t capacity_;
  std::list<std::pair<std::string, Value>> entries_;  // most recent first
  std::unordered_map<std::string, typename std::list<std::pair<std::string, Value>>::iterator>
      index_;
};

}  // namespace engine::sdl
