#pragma once
// Reading the saved game's JSON records: one reader that takes a record's members in turn and
// keeps the first reason the record is refused for, worded the same for every kind of record,
// and the walk over a stored list that leaves out, with a log line, each record it refuses.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json_fwd.h"

namespace engine {

/// Reads the members of one stored record (names matched without regard to letter case). A
/// member that is missing or of the wrong kind refuses the record; each getter then gives a
/// zero value, so the reader can go on to the end and report the first reason only.
class RecordReader {
 public:
  /// Starts on `value`; a value that is no object is refused as "not an object".
  explicit RecordReader(const Json& value);

  /// A whole number in the 32-bit range ("NAME is missing or no 32-bit whole number").
  std::int32_t Int32(std::string_view name);
  /// A finite number as a 32-bit float ("NAME is missing or no finite number").
  float Float(std::string_view name);
  /// true or false ("NAME is missing or no boolean").
  bool Bool(std::string_view name);
  /// A text ("NAME is missing or no text").
  std::string Text(std::string_view name);
  /// A moment written as UTC text, in milliseconds since 1970 ("NAME is missing or no date").
  std::int64_t UtcDate(std::string_view name);

  /// Refuses the record for `reason`, unless it is refused already.
  void Refuse(std::string reason);
  /// Refuses the record for the reason `why()` gives, when `holds` is false.
  template <class Why>
  void Check(bool holds, Why&& why) {
    if (!holds && ok()) Refuse(why());
  }
  /// Whether nothing has refused the record so far.
  bool ok() const { return !refused_; }

  /// `record` when nothing refused it; otherwise none, and the first reason in *error.
  template <class Record>
  std::optional<Record> Take(Record record, std::string* error) const {
    if (ok()) return record;
    if (error) *error = reason_;
    return std::nullopt;
  }

 private:
  const Json& value_;
  bool refused_ = false;
  std::string reason_;
};

/// Takes one element of a stored list: true when it is kept, or false with the reason in
/// *reason.
using ListElementReader = std::function<bool(const Json& element, std::string* reason)>;

/// Reads the stored list `text`: false (the reason in *error) when it is no JSON array ("not
/// JSON: ..." or "not a JSON array"). Otherwise every element goes to `readOne` in order, and
/// one it refuses is logged as "KEY: WHAT N left out: REASON", N its place in the list.
/// The keys of the lists that had an element left out since the last call, each once, in the
/// order found (a load tells the player what it did without). Game thread only.
std::vector<std::string> TakeKeysWithElementsLeftOut();
bool ReadRecordList(std::string_view text, std::string_view key, std::string_view what,
                    const ListElementReader& readOne, std::string* error = nullptr);

}  // namespace engine
