#pragma once
// What the stored form of every thing placed in the nest's grid (an ant, a food item, an enemy)
// holds, and the checks such a record passes before the thing is put back.

#include <cstdint>
#include <string_view>

#include "engine/json_fwd.h"

namespace engine {
class RecordReader;
}

namespace terrain {

/// A stored thing's id, its cell, its hit points and its kind's value.
struct PlacedRecord {
  std::int32_t ID = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  float HP = 0;
  std::int32_t TYPE = 0;
  friend bool operator==(const PlacedRecord&, const PlacedRecord&) = default;
};

/// Reads the members "ID", "X", "Y", "HP", "TYPE", in this order.
PlacedRecord ReadPlacedRecord(engine::RecordReader& in);
/// Writes the same members, in the same order, into the JSON object `object`.
void WritePlacedRecord(engine::Json& object, const PlacedRecord& record);

/// Refuses a record that could not be put back: an id below 1, a kind that is none
/// (`knownKind` false: "TYPE T is no KIND", KIND being `kindName`), a cell outside the grid, or
/// hit points that are not above 0; checked in this order.
void CheckPlacedRecord(engine::RecordReader& in, const PlacedRecord& record, bool knownKind,
                       std::string_view kindName);

}  // namespace terrain
