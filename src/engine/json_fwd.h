#pragma once
// The saved game's JSON value by name only, for headers that pass it along without looking
// inside; engine/json.h has the whole type and its readers.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A JSON value whose objects keep their members in insertion order and whose floats are 32-bit.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

}  // namespace engine
