/*
 * Converts records of named, typed values to comma-separated text and back, and answers look-ups
 * by key. Encoding walks the entries in order and writes a key, a value text and a one-letter tag
 * for each. Decoding splits at commas, parses each value by its tag and appends straight to the
 * record's entries, so it does its own check for repeated keys. Look-ups and Add share an index
 * from key to position that is filled on first use. Nothing is escaped: the format holds together
 * because Add refuses commas in keys and texts.
 */
#include "engine/data_pack.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

#include "engine/log.h"

namespace engine {
namespace {

// Significant digits written for a float. Larger detail is lost on a round trip: 16777216 is
// written as 1.677722e+07 and reads back as 16777220.
constexpr int kFloatDigits = 7;

// No conversion between kinds takes place: an entry stored as the integer 980 gives nullopt when
// asked for as a float, not 980.0.
template <class T>
std::optional<T> GetAs(const DataPackRecord& record, std::string_view key) {
  const DataPackValue* value = record.Find(key);
  if (!value) return std::nullopt;
  if (const T* held = std::get_if<T>(value)) return *held;
  return std::nullopt;
}

void AppendValue(std::string& out, const DataPackValue& value) {
  std::array<char, 64> buffer{};
  char* const first = buffer.data();
  char* const last = buffer.data() + buffer.size();
  if (const auto* integer = std::get_if<std::int32_t>(&value)) {
    // The end pointer is used without checking for an error because the longest 32-bit integer,
    // -2147483648, takes 11 of the 64 characters.
    out.append(first, std::to_chars(first, last, *integer).ptr);
  } else if (const auto* number = std::get_if<float>(&value)) {
    // The same text as printf's %.7g in the C locale, whatever the process locale is, and the
    // same on every platform.
    fmt::format_to(std::back_inserter(out), "{:.{}g}", *number, kFloatDigits);
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    out += *flag ? "True" : "False";
  } else {
    // Text is the one alternative left here. A fifth kind added to the variant would reach this
    // line and make std::get throw, so it needs a branch of its own above.
    out += std::get<std::string>(value);
  }
}

// The cases follow the order of the alternatives in DataPackValue; reordering that variant would
// silently change the tags written.
char Tag(const DataPackValue& value) {
  switch (value.index()) {
    case 0:
      return 'i';
    case 1:
      return 'f';
    case 2:
      return 'b';
    default:
      return 's';
  }
}

// Folds only the ASCII letters of the first argument, so the second must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != lowerWord[i]) return false;
  }
  return true;
}

// The views point into the given text, which must outlive them. There is at least one field even
// for empty text, and a trailing comma adds an empty one: "a,b," gives "a", "b" and "".
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  fields.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1);
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

// Reads the value text of one triple by its tag; nullopt when the text is not of that kind.
// A tag outside f, i, s, b sets `skip` instead.
std::optional<DataPackValue> ParseValue(char tag, std::string_view text, bool& skip) {
  skip = false;
  const char* const first = text.data();
  const char* const last = text.data() + text.size();
  switch (tag) {
    case 'i': {
      std::int32_t value = 0;
      const auto result = std::from_chars(first, last, value);
      // The whole field must be consumed: "12x" stops at the x and is refused, as are an empty
      // field and 2147483648, which is out of range.
      if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
      return value;
    }
    case 'f': {
      float value = 0.0f;
      const auto result = fast_float::from_chars(first, last, value);
      // The parser accepts words such as "nan" and "inf" as floats, hence the finite test.
      if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
        return std::nullopt;
      }
      return value;
    }
    case 'b':
      if (EqualsIgnoringCase(text, "true")) return true;
      if (EqualsIgnoringCase(text, "false")) return false;
      return std::nullopt;
    case 's':
      return std::string(text);
    default:
      skip = true;
      return std::nullopt;
  }
}

}  // namespace

bool DataPackRecord::Add(std::string key, DataPackValue value) {
  if (key.find(',') != std::string::npos) return false;
  if (const auto* text = std::get_if<std::string>(&value);
      text && text->find(',') != std::string::npos) {
    return false;
  }
  // This look-up also makes the index, so from here on the new entry has to be put into it by
  // hand.
  if (Find(key)) return false;
  // The position is the size before the append, and the key is copied here before the next line
  // moves it away.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(std::move(key), std::move(value));
  return true;
}

void DataPackRecord::Index() const {
  if (indexed_) return;
  index_.reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
  indexed_ = true;
}

// The pointer leads into the entries' storage, so a later Add that makes the vector grow leaves it
// dangling.
const DataPackValue* DataPackRecord::Find(std::string_view key) const {
  Index();
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

std::optional<std::int32_t> DataPackRecord::GetInt(std::string_view key) const {
  return GetAs<std::int32_t>(*this, key);
}

std::optional<float> DataPackRecord::GetFloat(std::string_view key) const {
  return GetAs<float>(*this, key);
}

std::optional<bool> DataPackRecord::GetBool(std::string_view key) const {
  return GetAs<bool>(*this, key);
}

std::optional<std::string> DataPackRecord::GetString(std::string_view key) const {
  return GetAs<std::string>(*this, key);
}

std::string EncodeDataPackString(const DataPackRecord& record) {
  std::string out(kDataPackMarker);
  for (const auto& [key, value] : record) {
    out += ',';
    out += key;
    out += ',';
    AppendValue(out, value);
    out += ',';
    out += Tag(value);
  }
  return out;
}

std::optional<DataPackRecord> DecodeDataPackString(std::string_view text) {
  const std::vector<std::string_view> fields = SplitAtCommas(text);
  if (fields.front() != kDataPackMarker) return std::nullopt;
  // The example "a,foodCount,980,i,foodLevel,2,i" has 7 fields, and 6 after the marker make two
  // triples. The marker alone passes too and gives an empty record.
  if ((fields.size() - 1) % 3 != 0) {
    Log::Warning(fmt::format("Data pack string has {} fields after its marker, not whole triples",
                             fields.size() - 1));
    return std::nullopt;
  }
  DataPackRecord record;
  record.entries_.reserve((fields.size() - 1) / 3);
  for (std::size_t i = 1; i < fields.size(); i += 3) {
    const std::string_view key = fields[i];
    const std::string_view valueText = fields[i + 1];
    const std::string_view tagField = fields[i + 2];
    // An empty tag field names no kind either: skipped like an unknown tag.
    const char tag = tagField.empty() ? '\0' : tagField.front();
    bool skip = false;
    std::optional<DataPackValue> value = ParseValue(tag, valueText, skip);
    // Has to come before the test for a missing value, since a skipped triple also comes back as
    // nullopt and would otherwise reject the whole text. Its key is not recorded, so it cannot
    // count as a repeat.
    if (skip) continue;
    if (!value) {
      Log::Warning(fmt::format("Data pack entry \"{}\" has value \"{}\" that is not of kind {}",
                               key, valueText, tag));
      return std::nullopt;
    }
    // Split at the commas, neither the key nor a text can hold one.
    record.entries_.emplace_back(std::string(key), std::move(*value));
  }
  // A key given twice is found by sorting the keys' hashes (only keys of one hash are compared
  // as texts), without the index that a walk through the record does not need.
  std::vector<std::pair<std::size_t, std::size_t>> hashes;  // hash, entry
  hashes.reserve(record.entries_.size());
  for (std::size_t i = 0; i < record.entries_.size(); ++i)
    hashes.emplace_back(std::hash<std::string_view>{}(record.entries_[i].first), i);
  std::sort(hashes.begin(), hashes.end());
  for (std::size_t i = 1; i < hashes.size(); ++i) {
    // Walks back from i through the neighbours with the same hash. With equal hashes at 0, 1 and
    // 2, i = 2 is compared with 1 and then 0, so two equal keys are found even when a different
    // key of that hash sorts between them.
    for (std::size_t j = i; j-- > 0 && hashes[j].first == hashes[i].first;) {
      const std::string& key = record.entries_[hashes[i].second].first;
      if (key != record.entries_[hashes[j].second].first) continue;
      Log::Warning(fmt::format("Data pack key \"{}\" appears twice", key));
      return std::nullopt;
    }
  }
  return record;
}

}  // namespace engine
