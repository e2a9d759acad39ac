#include "nest/item_serial_property.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <set>

#include "engine/log.h"
#include "frame/load_checks.h"
#include "terrain/soil_manager.h"

namespace nest {

namespace {

std::optional<ItemSerialProperty> Refuse(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace

engine::Json ToJson(const ItemSerialProperty& record) {
  engine::Json object = engine::Json::object();
  object["ID"] = record.ID;
  object["X"] = record.X;
  object["Y"] = record.Y;
  object["HP"] = record.HP;
  object["TYPE"] = record.TYPE;
  return object;
}

std::optional<ItemSerialProperty> ReadItemSerialProperty(const engine::Json& value,
                                                         KindCheck isKind, std::string* error) {
  if (!value.is_object()) return Refuse(error, "not an object");
  const auto id = engine::GetInt32(value, "ID");
  const auto x = engine::GetInt32(value, "X");
  const auto y = engine::GetInt32(value, "Y");
  const auto hp = engine::GetFloat(value, "HP");
  const auto type = engine::GetInt32(value, "TYPE");
  if (!id) return Refuse(error, "ID is missing or no 32-bit whole number");
  if (!x) return Refuse(error, "X is missing or no 32-bit whole number");
  if (!y) return Refuse(error, "Y is missing or no 32-bit whole number");
  if (!hp) return Refuse(error, "HP is missing or no number");
  if (!type) return Refuse(error, "TYPE is missing or no 32-bit whole number");
  // Ids are handed out from 1.
  if (*id < 1) return Refuse(error, fmt::format("ID {} is below 1", *id));
  if (!isKind(*type)) return Refuse(error, fmt::format("TYPE {} is no kind", *type));
  if (*x < 0 || *x >= terrain::kSoilWidth || *y < 0 || *y >= terrain::kSoilHeight)
    return Refuse(error, fmt::format("cell ({}, {}) is outside the grid", *x, *y));
  // A record without hit points would be used up (and pay) the moment it is put back.
  if (!(*hp > 0)) return Refuse(error, fmt::format("HP {} is not above 0", *hp));
  return ItemSerialProperty{*id, *x, *y, *hp, *type};
}

std::string WriteItemSerialList(const std::vector<ItemSerialProperty>& records) {
  engine::Json list = engine::Json::array();
  for (const ItemSerialProperty& record : records) list.push_back(ToJson(record));
  return engine::WriteJson(list);
}

std::optional<std::vector<ItemSerialProperty>> ReadItemSerialList(std::string_view text,
                                                                  std::string_view key,
                                                                  KindCheck isKind,
                                                                  std::string* error) {
  std::string parseError;
  const std::optional<engine::Json> list = engine::ReadJson(text, &parseError);
  if (!list) {
    if (error) *error = "not JSON: " + parseError;
    return std::nullopt;
  }
  if (!list->is_array()) {
    if (error) *error = "not a JSON array";
    return std::nullopt;
  }
  std::vector<ItemSerialProperty> records;
  std::set<std::int32_t> ids;
  records.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    std::string reason;
    std::optional<ItemSerialProperty> record = ReadItemSerialProperty((*list)[i], isKind, &reason);
    if (record && !ids.insert(record->ID).second) {
      record.reset();
      reason = "its id is used by an earlier record";
    }
    if (record)
      records.push_back(*record);
    else
      engine::Log::Warning(fmt::format("{}: record {} left out: {}", key, i, reason));
  }
  return records;
}

std::optional<std::int32_t> NextIdAfterLoad(std::int32_t storedCount,
                                            const std::vector<ItemSerialProperty>& records,
                                            std::string_view key) {
  std::int32_t highest = 0;
  for (const ItemSerialProperty& record : records) highest = std::max(highest, record.ID);
  return frame::IdCounterAfterLoad(storedCount, highest, 1, key);
}

}  // namespace nest
