#pragma once
// The stored form of one ant, shared by the nest's roster and the map's expedition, and the
// JSON lists they are kept in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ants/ant_type.h"
#include "engine/json_fwd.h"

namespace Assets::GameScript::Items::AntType {

/// One stored ant: its id, its cell, its hit points, its kind and its may-move flag.
struct AntSerialProperty {
  std::int32_t ID = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  float HP = 0;
  std::int32_t TYPE = 0;
  bool MOVE_PASSIVLE = false;
};

/// The record as a JSON object with the members "ID", "X", "Y", "HP", "TYPE", "MOVE_PASSIVLE"
/// in this order.
engine::Json ToJson(const AntSerialProperty& record);

/// Reads one stored ant. Member names match without regard to letter case. Gives none, and the
/// reason in *error, for a value that is no object, a missing member or one of the wrong kind,
/// an id below 1, a kind that is no ant kind, a cell outside the grid, or hit points that are
/// not above 0.
std::optional<AntSerialProperty> ReadAntSerialProperty(const engine::Json& value,
                                                       std::string* error = nullptr);

/// The compact JSON array of the records, in list order.
std::string WriteAntSerialList(const std::vector<AntSerialProperty>& records);

/// Reads a stored list. Gives none (reason in *error) when the text is no JSON array; a record
/// that cannot be read is left out with a log line naming `key` and its place in the list.
std::optional<std::vector<AntSerialProperty>> ReadAntSerialList(std::string_view text,
                                                                std::string_view key,
                                                                std::string* error = nullptr);

/// The compact JSON array of kind values, e.g. [0,3,6].
std::string WriteAntTypeList(const std::vector<AntTypeS>& types);

/// Reads a stored list of kinds. Gives none (reason in *error) when the text is no JSON array;
/// an entry that is no kind, or a kind already listed, is left out with a log line.
std::optional<std::vector<AntTypeS>> ReadAntTypeList(std::string_view text, std::string_view key,
                                                     std::string* error = nullptr);

}  // namespace Assets::GameScript::Items::AntType
