#pragma once
// The stored form of one food item or one nest enemy, and the JSON lists they are kept in. Both
// keep the same members: "ID", "X", "Y", "HP", "TYPE".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json_fwd.h"
#include "terrain/placed_record.h"

namespace nest {

/// One stored item: its id, its cell, its hit points and its kind's value.
using ItemSerialProperty = terrain::PlacedRecord;

/// Whether a stored TYPE names a kind of the list being read.
using KindCheck = bool (*)(std::int32_t);

/// The record as a JSON object with the members "ID", "X", "Y", "HP", "TYPE" in this order.
engine::Json ToJson(const ItemSerialProperty& record);

/// Reads one stored record. Member names match without regard to letter case. Gives none, and
/// the reason in *error, for a value that is no object, a missing member or one of the wrong
/// kind, an id below 1, a TYPE that `isKind` refuses, a cell outside the grid, or hit points
/// that are not above 0.
std::optional<ItemSerialProperty> ReadItemSerialProperty(const engine::Json& value,
                                                         KindCheck isKind,
                                                         std::string* error = nullptr);

/// The compact JSON array of the records, in list order.
std::string WriteItemSerialList(const std::vector<ItemSerialProperty>& records);

/// Reads a stored list. Gives none (reason in *error) when the text is no JSON array. A record
/// that cannot be read, or repeats an id read before, is left out with a log line naming `key`
/// and its place in the list. `kept`, when given, sees the stored object of every record kept,
/// in order (for members a list keeps beside these five).
std::optional<std::vector<ItemSerialProperty>> ReadItemSerialList(
    std::string_view text, std::string_view key, KindCheck isKind, std::string* error = nullptr,
    const std::function<void(const engine::Json&)>& kept = {});

/// The id counter to go on with after a load: the stored one, raised above the highest stored
/// id when it is not already (with a log line); at the top of the range the ids saturate.
std::optional<std::int32_t> NextIdAfterLoad(std::int32_t storedCount,
                                            const std::vector<ItemSerialProperty>& records,
                                            std::string_view key);

}  // namespace nest

namespace Assets::GameScript::Items::FoodType {
/// The stored form of one food item.
using FoodSerialProperty = nest::ItemSerialProperty;
}  // namespace Assets::GameScript::Items::FoodType

namespace Assets::GameScript::Items::EnemyType {
/// The stored form of one nest enemy.
using EnemySerialProperty = nest::ItemSerialProperty;
}  // namespace Assets::GameScript::Items::EnemyType
