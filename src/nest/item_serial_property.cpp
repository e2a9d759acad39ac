/*
 * Converts stored food and enemy items between records and JSON text, and works out the id counter
 * after a load. Writing builds one object per record and renders the whole array at the end.
 * Reading passes each element through a callback that either refuses it with a reason or keeps it,
 * so a bad record costs only itself.
 */
#include "nest/item_serial_property.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/json.h"
#include "engine/json_record.h"
#include "frame/load_checks.h"
#include "terrain/placed_record.h"

namespace nest {

engine::Json ToJson(const ItemSerialProperty& record) {
  engine::Json object = engine::Json::object();
  terrain::WritePlacedRecord(object, record);
  return object;
}

std::optional<ItemSerialProperty> ReadItemSerialProperty(const engine::Json& value,
                                                         KindCheck isKind, std::string* error) {
  engine::RecordReader in(value);
  const terrain::PlacedRecord placed = terrain::ReadPlacedRecord(in);
  // `isKind` is called with whatever number came back for TYPE, so it must be set and must cope
  // with any value.
  terrain::CheckPlacedRecord(in, placed, isKind(placed.TYPE), "kind");
  return in.Take(placed, error);
}

std::string WriteItemSerialList(const std::vector<ItemSerialProperty>& records) {
  engine::Json list = engine::Json::array();
  for (const ItemSerialProperty& record : records) list.push_back(ToJson(record));
  return engine::WriteJson(list);
}

std::optional<std::vector<ItemSerialProperty>> ReadItemSerialList(
    std::string_view text, std::string_view key, KindCheck isKind, std::string* error,
    const std::function<void(const engine::Json&)>& kept) {
  std::vector<ItemSerialProperty> records;
  std::set<std::int32_t> ids;
  const bool isList = engine::ReadRecordList(
      text, key, "record",
      [&](const engine::Json& element, std::string* reason) {
        std::optional<ItemSerialProperty> record = ReadItemSerialProperty(element, isKind, reason);
        if (!record) return false;
        // An id is taken only once its record has read well, so a refused record leaves its id
        // free. Of two good records with id 4, the first stays.
        if (!ids.insert(record->ID).second) {
          *reason = "its id is used by an earlier record";
          return false;
        }
        records.push_back(*record);
        if (kept) kept(element);
        return true;
      },
      error);
  if (!isList) return std::nullopt;
  return records;
}

std::optional<std::int32_t> NextIdAfterLoad(std::int32_t storedCount,
                                            const std::vector<ItemSerialProperty>& records,
                                            std::string_view key) {
  // Stored ids start at 1, so 0 here means an empty list.
  std::int32_t highest = 0;
  for (const ItemSerialProperty& record : records) highest = std::max(highest, record.ID);
  return frame::IdCounterAfterLoad(storedCount, highest, 1, key);
}

}  // namespace nest
