#pragma once
// The data pack string: the one-line text in which the colony's counters and the soil keep flat
// records of numbers, e.g. "a,foodCount,980,i,foodLevel,2,i".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// One value of a data pack record: a 32-bit integer, a 32-bit float, a boolean or a text.
using DataPackValue = std::variant<std::int32_t, float, bool, std::string>;

/// A flat record of named values that keeps the order in which entries were added.
class DataPackRecord {
 public:
  using Entry = std::pair<std::string, DataPackValue>;

  /// Appends an entry; refuses (returns false) a key already present, and a key or text value
  /// holding a comma, which the one-line form cannot carry.
  bool Add(std::string key, DataPackValue value);

  /// The value under a key, or null.
  const DataPackValue* Find(std::string_view key) const;

  /// The value under a key when it is of that exact kind; nullopt when missing or of another kind.
  std::optional<std::int32_t> GetInt(std::string_view key) const;
  std::optional<float> GetFloat(std::string_view key) const;
  std::optional<bool> GetBool(std::string_view key) const;
  std::optional<std::string> GetString(std::string_view key) const;

  /// Number of entries.
  std::size_t Size() const { return entries_.size(); }
  /// True when the record has no entry.
  bool Empty() const { return entries_.empty(); }
  /// The entries in insertion order.
  const std::vector<Entry>& Entries() const { return entries_; }
  /// Range-for over the entries in insertion order.
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  /// Same entries in the same order with equal values.
  bool operator==(const DataPackRecord& other) const { return entries_ == other.entries_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  friend std::optional<DataPackRecord> DecodeDataPackString(std::string_view text);
  // Makes the index if it is not made yet.
  void Index() const;

  std::vector<Entry> entries_;
  // Position of each key in entries_, so a record of thousands of cells builds in linear time.
  // It is made at the first look-up or Add: a record read back only to be walked through (the
  // soil's thousands of cells) never pays for it. Like the rest of the game's records, one is
  // used by one thread at a time.
  mutable std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
  mutable bool indexed_ = false;
};

/// The marker that opens every data pack string.
inline constexpr std::string_view kDataPackMarker = "a";

/// Writes a record as "a" followed by ",key,value,tag" per entry (tags i, f, b, s); floats with
/// at most 7 significant digits and "." as decimal point, booleans as True or False.
std::string EncodeDataPackString(const DataPackRecord& record);

/// Reads a data pack string back. Nullopt for a text whose first field is not the marker (the
/// empty text of a missing key included), and, with a log line, for fields that are not whole
/// triples, an unreadable number or boolean, or a key given twice. A triple whose tag starts with
/// any other letter than f, i, s, b is skipped.
std::optional<DataPackRecord> DecodeDataPackString(std::string_view text);

}  // namespace engine
