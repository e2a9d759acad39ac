#include "ants/ant_serial_property.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log.h"
#include "terrain/soil_manager.h"

namespace Assets::GameScript::Items::AntType {

namespace {

std::optional<AntSerialProperty> Refuse(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

// A list entry that is a bare number, read with the same checks as a record member.
std::optional<std::int32_t> BareInt32(const engine::Json& value) {
  engine::Json holder = engine::Json::object();
  holder["v"] = value;
  return engine::GetInt32(holder, "v");
}

std::optional<engine::Json> ReadArray(std::string_view text, std::string* error) {
  std::string parseError;
  std::optional<engine::Json> parsed = engine::ReadJson(text, &parseError);
  if (!parsed) {
    if (error) *error = "not JSON: " + parseError;
    return std::nullopt;
  }
  if (!parsed->is_array()) {
    if (error) *error = "not a JSON array";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

engine::Json ToJson(const AntSerialProperty& record) {
  engine::Json object = engine::Json::object();
  object["ID"] = record.ID;
  object["X"] = record.X;
  object["Y"] = record.Y;
  object["HP"] = record.HP;
  object["TYPE"] = record.TYPE;
  object["MOVE_PASSIVLE"] = record.MOVE_PASSIVLE;
  return object;
}

std::optional<AntSerialProperty> ReadAntSerialProperty(const engine::Json& value,
                                                       std::string* error) {
  if (!value.is_object()) return Refuse(error, "not an object");
  const auto id = engine::GetInt32(value, "ID");
  const auto x = engine::GetInt32(value, "X");
  const auto y = engine::GetInt32(value, "Y");
  const auto hp = engine::GetFloat(value, "HP");
  const auto type = engine::GetInt32(value, "TYPE");
  const auto movePassivle = engine::GetBool(value, "MOVE_PASSIVLE");
  if (!id) return Refuse(error, "ID is missing or no 32-bit whole number");
  if (!x) return Refuse(error, "X is missing or no 32-bit whole number");
  if (!y) return Refuse(error, "Y is missing or no 32-bit whole number");
  if (!hp) return Refuse(error, "HP is missing or no finite number");
  if (!type) return Refuse(error, "TYPE is missing or no 32-bit whole number");
  if (!movePassivle) return Refuse(error, "MOVE_PASSIVLE is missing or no boolean");
  // Ids are handed out from 1; 0 means "no ant" wherever an ant is named by id.
  if (*id < 1) return Refuse(error, fmt::format("ID {} is below 1", *id));
  if (!IsAntType(*type)) return Refuse(error, fmt::format("TYPE {} is no ant kind", *type));
  if (*x < 0 || *x >= terrain::kSoilWidth || *y < 0 || *y >= terrain::kSoilHeight)
    return Refuse(error, fmt::format("cell ({}, {}) is outside the grid", *x, *y));
  // A stored ant with no hit points left would die the moment it is put back.
  if (!(*hp > 0)) return Refuse(error, fmt::format("HP {} is not above 0", *hp));
  return AntSerialProperty{*id, *x, *y, *hp, *type, *movePassivle};
}

std::string WriteAntSerialList(const std::vector<AntSerialProperty>& records) {
  engine::Json list = engine::Json::array();
  for (const AntSerialProperty& record : records) list.push_back(ToJson(record));
  return engine::WriteJson(list);
}

std::optional<std::vector<AntSerialProperty>> ReadAntSerialList(std::string_view text,
                                                                std::string_view key,
                                                                std::string* error) {
  const std::optional<engine::Json> list = ReadArray(text, error);
  if (!list) return std::nullopt;
  std::vector<AntSerialProperty> records;
  records.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    std::string reason;
    if (auto record = ReadAntSerialProperty((*list)[i], &reason))
      records.push_back(*record);
    else
      engine::Log::Warning(fmt::format("{}: ant record {} left out: {}", key, i, reason));
  }
  return records;
}

std::string WriteAntTypeList(const std::vector<AntTypeS>& types) {
  engine::Json list = engine::Json::array();
  for (AntTypeS type : types) list.push_back(ToInt(type));
  return engine::WriteJson(list);
}

std::optional<std::vector<AntTypeS>> ReadAntTypeList(std::string_view text, std::string_view key,
                                                     std::string* error) {
  const std::optional<engine::Json> list = ReadArray(text, error);
  if (!list) return std::nullopt;
  std::vector<AntTypeS> types;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::optional<std::int32_t> value = BareInt32((*list)[i]);
    const std::optional<AntTypeS> type = value ? AntTypeFromInt(*value) : std::nullopt;
    if (!type) {
      engine::Log::Warning(fmt::format("{}: entry {} left out: {} is no ant kind", key, i,
                                       engine::WriteJson((*list)[i])));
      continue;
    }
    if (std::find(types.begin(), types.end(), *type) != types.end()) {
      engine::Log::Warning(
          fmt::format("{}: entry {} left out: kind {} is listed already", key, i, ToInt(*type)));
      continue;
    }
    types.push_back(*type);
  }
  return types;
}

}  // namespace Assets::GameScript::Items::AntType
