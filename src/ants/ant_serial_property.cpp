/*
 * Turns ant records and lists of ant kinds into JSON text and back. Writers build one array in
 * list order. Readers hand ReadRecordList a callback that judges one element at a time: it appends
 * a good one to a local vector, or returns false with a reason. So a bad element costs only
 * itself, and the result is none only when the list as a whole cannot be read.
 */
#include "ants/ant_serial_property.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/json.h"
#include "engine/json_record.h"
#include "terrain/placed_record.h"

namespace Assets::GameScript::Items::AntType {

namespace {

// A list entry that is a bare number, read with the same checks as a record member.
std::optional<std::int32_t> BareInt32(const engine::Json& value) {
  // GetInt32 looks a member up by name, so the bare value is wrapped in a throwaway object; "v"
  // never reaches stored text.
  engine::Json holder = engine::Json::object();
  holder["v"] = value;
  return engine::GetInt32(holder, "v");
}

}  // namespace

engine::Json ToJson(const AntSerialProperty& record) {
  engine::Json object = engine::Json::object();
  terrain::WritePlacedRecord(
      object, terrain::PlacedRecord{record.ID, record.X, record.Y, record.HP, record.TYPE});
  object["MOVE_PASSIVLE"] = record.MOVE_PASSIVLE;
  return object;
}

std::optional<AntSerialProperty> ReadAntSerialProperty(const engine::Json& value,
                                                       std::string* error) {
  // Members are read first and checked together afterwards; Take then yields either the finished
  // record or the reason.
  engine::RecordReader in(value);
  const terrain::PlacedRecord placed = terrain::ReadPlacedRecord(in);
  const bool movePassivle = in.Bool("MOVE_PASSIVLE");
  terrain::CheckPlacedRecord(in, placed, IsAntType(placed.TYPE), "ant kind");
  return in.Take(
      AntSerialProperty{placed.ID, placed.X, placed.Y, placed.HP, placed.TYPE, movePassivle},
      error);
}

std::string WriteAntSerialList(const std::vector<AntSerialProperty>& records) {
  engine::Json list = engine::Json::array();
  for (const AntSerialProperty& record : records) list.push_back(ToJson(record));
  return engine::WriteJson(list);
}

std::optional<std::vector<AntSerialProperty>> ReadAntSerialList(std::string_view text,
                                                                std::string_view key,
                                                                std::string* error) {
  std::vector<AntSerialProperty> records;
  const bool isList = engine::ReadRecordList(
      text, key, "ant record",
      [&records](const engine::Json& element, std::string* reason) {
        std::optional<AntSerialProperty> record = ReadAntSerialProperty(element, reason);
        if (record) records.push_back(*record);
        return record.has_value();
      },
      error);
  // A list whose entries were all refused still gives an empty vector, not none, so callers must
  // check for what they need.
  if (!isList) return std::nullopt;
  return records;
}

std::string WriteAntTypeList(const std::vector<AntTypeS>& types) {
  engine::Json list = engine::Json::array();
  for (AntTypeS type : types) list.push_back(ToInt(type));
  return engine::WriteJson(list);
}

std::optional<std::vector<AntTypeS>> ReadAntTypeList(std::string_view text, std::string_view key,
                                                     std::string* error) {
  std::vector<AntTypeS> types;
  const bool isList = engine::ReadRecordList(
      text, key, "entry",
      [&types](const engine::Json& element, std::string* reason) {
        const std::optional<std::int32_t> value = BareInt32(element);
        // Only multiples of 3 from 0 to 84 name a kind: 6 gives Soldier, 7 is refused.
        const std::optional<AntTypeS> type = value ? AntTypeFromInt(*value) : std::nullopt;
        if (!type) {
          *reason = engine::WriteJson(element) + " is no ant kind";
          return false;
        }
        // The first occurrence keeps its place: [0,3,3] gives Quene, Worker. With repeats refused,
        // the vector never exceeds 29 kinds, so a linear search is enough.
        if (std::find(types.begin(), types.end(), *type) != types.end()) {
          *reason = fmt::format("kind {} is listed already", ToInt(*type));
          return false;
        }
        types.push_back(*type);
        return true;
      },
      error);
  if (!isList) return std::nullopt;
  return types;
}

}  // namespace Assets::GameScript::Items::AntType
