/*
 * Turns stored JSON text into records, tolerating a bad element but not a bad list. ReadRecordList
 * parses the text and passes its elements to a callback, which can read members through a
 * RecordReader; the reader's getters funnel into Member, which reports failures through Refuse.
 * Keys of lists that lost elements gather in one static vector until TakeKeysWithElementsLeftOut
 * empties it.
 */
#include "engine/json_record.h"

#include <utility>

#include <algorithm>

#include <fmt/format.h>

#include "engine/json.h"
#include "engine/log.h"

namespace engine {

namespace {

// An empty value becomes a refusal plus T{}: a failed Bool("on") gives "on is missing or no
// boolean" and returns false.
template <class T>
T Member(RecordReader& reader, std::optional<T> value, std::string_view name,
         std::string_view kind) {
  if (value) return *value;
  reader.Refuse(fmt::format("{} is missing or no {}", name, kind));
  return T{};
}

}  // namespace

// Keeps only a reference, so the JSON value must outlive the reader.
RecordReader::RecordReader(const Json& value) : value_(value) {
  if (!value.is_object()) Refuse("not an object");
}

std::int32_t RecordReader::Int32(std::string_view name) {
  return Member(*this, GetInt32(value_, name), name, "32-bit whole number");
}

float RecordReader::Float(std::string_view name) {
  return Member(*this, GetFloat(value_, name), name, "finite number");
}

bool RecordReader::Bool(std::string_view name) {
  return Member(*this, GetBool(value_, name), name, "boolean");
}

std::string RecordReader::Text(std::string_view name) {
  return Member(*this, GetString(value_, name), name, "text");
}

std::int64_t RecordReader::UtcDate(std::string_view name) {
  const std::optional<std::string> text = GetString(value_, name);
  // An absent member, one that is no text and a text that does not parse all end in the same
  // "date" reason.
  return Member(*this, text ? ParseUtcDate(*text) : std::nullopt, name, "date");
}

void RecordReader::Refuse(std::string reason) {
  if (refused_) return;
  refused_ = true;
  reason_ = std::move(reason);
}

namespace {

std::vector<std::string>& KeysWithElementsLeftOut() {
  static std::vector<std::string> keys;
  return keys;
}

}  // namespace

std::vector<std::string> TakeKeysWithElementsLeftOut() {
  return std::exchange(KeysWithElementsLeftOut(), {});
}

bool ReadRecordList(std::string_view text, std::string_view key, std::string_view what,
                    const ListElementReader& readOne, std::string* error) {
  std::string parseError;
  const std::optional<Json> list = ReadJson(text, &parseError);
  if (!list) {
    if (error) *error = "not JSON: " + parseError;
    return false;
  }
  if (!list->is_array()) {
    if (error) *error = "not a JSON array";
    return false;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    std::string reason;
    if (readOne((*list)[i], &reason)) continue;
    Log::Warning(fmt::format("{}: {} {} left out: {}", key, what, i, reason));
    auto& keys = KeysWithElementsLeftOut();
    // If elements 2 and 5 are refused, both are logged but the key is added once.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
  }
  // True even when the list is empty or every element was refused.
  return true;
}

}  // namespace engine
