#include "terrain/placed_record.h"

#include <fmt/format.h>

#include "engine/json.h"
#include "engine/json_record.h"
#include "terrain/soil_manager.h"

namespace terrain {

PlacedRecord ReadPlacedRecord(engine::RecordReader& in) {
  // Braced, so the members are read (and a missing one reported) in their stored order.
  return PlacedRecord{in.Int32("ID"), in.Int32("X"), in.Int32("Y"), in.Float("HP"),
                      in.Int32("TYPE")};
}

void WritePlacedRecord(engine::Json& object, const PlacedRecord& record) {
  object["ID"] = record.ID;
  object["X"] = record.X;
  object["Y"] = record.Y;
  object["HP"] = record.HP;
  object["TYPE"] = record.TYPE;
}

void CheckPlacedRecord(engine::RecordReader& in, const PlacedRecord& record, bool knownKind,
                       std::string_view kindName) {
  // Ids are handed out from 1; 0 means "none" wherever a thing is named by id.
  in.Check(record.ID >= 1, [&] { return fmt::format("ID {} is below 1", record.ID); });
  in.Check(knownKind, [&] { return fmt::format("TYPE {} is no {}", record.TYPE, kindName); });
  in.Check(record.X >= 0 && record.X < kSoilWidth && record.Y >= 0 && record.Y < kSoilHeight,
           [&] { return fmt::format("cell ({}, {}) is outside the grid", record.X, record.Y); });
  // A thing stored without hit points would die (and pay) the moment it is put back.
  in.Check(record.HP > 0, [&] { return fmt::format("HP {} is not above 0", record.HP); });
}

}  // namespace terrain
