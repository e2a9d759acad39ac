/*
 * Builds the store's typed access on four virtual hooks, Find, Put, Erase and All, so a concrete
 * store must supply only those and Flush. To the typed getters a value of the other kind counts as
 * missing; nothing is converted. MemoryStore implements the hooks on a std::map that changes at
 * once, which leaves its Flush nothing to write: it counts calls and plays out the failures set up
 * beforehand.
 */
#include "engine/kvstore.h"

#include <algorithm>

namespace engine {

std::optional<std::int32_t> KeyValueStore::GetInt(const std::string& key) const {
  const StoreValue* value = Find(key);
  if (value == nullptr) return std::nullopt;
  if (const auto* number = std::get_if<std::int32_t>(value)) return *number;
  return std::nullopt;
}

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t fallback) const {
  // A stored 0 is returned as 0; the fallback replaces only an absent integer.
  return GetInt(key).value_or(fallback);
}

std::string KeyValueStore::GetString(const std::string& key, std::string fallback) const {
  const StoreValue* value = Find(key);
  if (value == nullptr) return fallback;
  if (const auto* text = std::get_if<std::string>(value)) return *text;
  return fallback;
}

std::optional<std::string> KeyValueStore::GetStringOpt(const std::string& key) const {
  const StoreValue* value = Find(key);
  if (value == nullptr) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(value)) return *text;
  return std::nullopt;
}

const std::string* KeyValueStore::FindString(const std::string& key) const {
  const StoreValue* value = Find(key);
  // Points into the stored variant itself, so replacing or deleting this key leaves the pointer
  // dangling.
  return value ? std::get_if<std::string>(value) : nullptr;
}

void KeyValueStore::SetInt(const std::string& key, std::int32_t value) {
  Put(key, value);
}

void KeyValueStore::SetString(const std::string& key, std::string value) {
  Put(key, std::move(value));
}

void KeyValueStore::DeleteKey(const std::string& key) {
  Erase(key);
}

bool KeyValueStore::HasKey(const std::string& key) const {
  return Find(key) != nullptr;
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::Entries() const {
  std::vector<std::pair<std::string, std::string>> entries;
  for (auto& [key, value] : All()) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      entries.emplace_back(key, std::to_string(*number));
    } else {
      // The variant has just two alternatives, so a value that is no integer must be a text and
      // std::get does not throw.
      entries.emplace_back(key, std::get<std::string>(value));
    }
  }
  // All promises no order. Keys compare as plain strings, so "a10" comes before "a2".
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

bool MemoryStore::Flush() {
  ++flushCount;
  // Tested before the planned failures, so a read-only flush does not use one up.
  if (readOnly) {
    lastFailure = StoreFailure::readOnly;
    return false;
  }
  // After FailFlushes(2, StoreFailure::diskFull) two flushes return false, then the third succeeds
  // and resets lastFailure to none.
  if (failingFlushes > 0) {
    --failingFlushes;
    lastFailure = failure;
    return false;
  }
  lastFailure = StoreFailure::none;
  return true;
}

const StoreValue* MemoryStore::Find(const std::string& key) const {
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

void MemoryStore::Put(const std::string& key, StoreValue value) {
  // Overwrites an existing entry, where a plain insert would keep the old value.
  values.insert_or_assign(key, std::move(value));
}

void MemoryStore::Erase(const std::string& key) {
  values.erase(key);
}

std::vector<std::pair<std::string, StoreValue>> MemoryStore::All() const {
  return {values.begin(), values.end()};
}

}  // namespace engine
