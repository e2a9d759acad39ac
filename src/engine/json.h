#pragma once
// The JSON text in which the saved game keeps its lists of records, and the checked getters that
// every record reader uses.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json_fwd.h"

namespace engine {

/// Deepest nesting of arrays and objects that ReadJson accepts; saved games nest a few levels.
inline constexpr int kMaxJsonDepth = 64;

/// Writes a value as compact JSON in the save format: no whitespace, members in insertion order,
/// floats in their shortest form with ".0" added to whole numbers, every character outside
/// printable ASCII escaped as \uXXXX (lower-case hex). Independent of the process locale.
std::string WriteJson(const Json& value);

/// Parses JSON text; returns nullopt (and a message in *error when given) for malformed text,
/// for out-of-range numbers and for nesting deeper than kMaxJsonDepth. Never throws.
std::optional<Json> ReadJson(std::string_view text, std::string* error = nullptr);

/// Finds a member of an object by name, preferring an exact match and otherwise ignoring ASCII
/// letter case; null when the value is not an object or has no such member.
const Json* FindMember(const Json& object, std::string_view name);

/// Reads a member holding a whole number in the 32-bit signed range (a float only when it is
/// exactly such a whole number); nullopt when missing, of another kind, fractional or out of range.
std::optional<std::int32_t> GetInt32(const Json& object, std::string_view name);

/// Reads a member holding a number (integer or float) as a 32-bit float; nullopt otherwise.
std::optional<float> GetFloat(const Json& object, std::string_view name);

/// Reads a member holding true or false; nullopt otherwise.
std::optional<bool> GetBool(const Json& object, std::string_view name);

/// Reads a member holding a text; nullopt otherwise.
std::optional<std::string> GetString(const Json& object, std::string_view name);

/// Writes a moment as UTC text, e.g. "2018-05-01T12:34:56.789Z". Moments outside the years
/// 0000-9999 are clamped to that range so that the text always reads back.
std::string FormatUtcDate(std::int64_t unixMillis);

/// Reads the text FormatUtcDate writes (milliseconds optional: "2018-05-01T12:34:56Z") back to
/// milliseconds since 1970-01-01T00:00:00Z; nullopt for anything else or an impossible date.
std::optional<std::int64_t> ParseUtcDate(std::string_view text);

}  // namespace engine
