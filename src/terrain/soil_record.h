#pragma once
// The soil's two saved records, written straight into their data pack text: "a" and then
// ",id,value,tag" per cell, the bytes the general record writer gives for the same cells, without
// building a record of 4270 named entries first.

#include <cstddef>
#include <cstdint>
#include <string>

namespace terrain {

/// Writes one per-cell record, cell by cell in the order they are added.
class CellRecordWriter {
 public:
  /// A writer with room for about that many entries.
  explicit CellRecordWriter(std::size_t entries = 0);

  /// Appends ",id,value,i".
  void Add(int id, std::int32_t value);
  /// Appends ",id,value,f", the value with at most 7 significant digits as the data pack writes
  /// it (100, 37.5, 33.33333, 1e-05).
  void Add(int id, float value);

  /// The record's text; the writer is empty afterwards.
  std::string Take();

 private:
  std::string text_;
};

}  // namespace terrain
