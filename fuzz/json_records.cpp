// Reads arbitrary text as the JSON of a saved list of records. Whatever parses must write and
// read back to the same value and the same text, and the record getters must agree with the
// values they read, whatever the case of the member names asked for.

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "engine/log.h"

namespace {

std::string FlipCase(std::string_view name) {
  std::string flipped(name);
  for (char& c : flipped) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return flipped;
}

void CheckRecord(const engine::Json& record) {
  for (const auto& [name, member] : record.items()) {
    if (engine::FindMember(record, name) == nullptr) std::abort();
    if (engine::FindMember(record, FlipCase(name)) == nullptr) std::abort();

    const engine::Json& found = *engine::FindMember(record, name);
    const auto integer = engine::GetInt32(record, name);
    const auto number = engine::GetFloat(record, name);
    const auto flag = engine::GetBool(record, name);
    const auto text = engine::GetString(record, name);
    if (integer && (!number || !found.is_number())) std::abort();
    if (integer && found.is_number_float() && found.get<float>() != static_cast<float>(*integer)) {
      std::abort();
    }
    if (number && !std::isfinite(*number)) std::abort();
    if (flag.has_value() != found.is_boolean()) std::abort();
    if (text.has_value() != found.is_string()) std::abort();
    if (text) {
      if (const auto millis = engine::ParseUtcDate(*text)) {
        if (engine::ParseUtcDate(engine::FormatUtcDate(*millis)) != millis) std::abort();
      }
    }
    engine::GetInt32(record, FlipCase(name));
    engine::GetFloat(record, FlipCase(name));
  }
}

void Visit(const engine::Json& value) {
  if (value.is_object()) {
    CheckRecord(value);
    for (const auto& member : value) Visit(member);
  } else if (value.is_array()) {
    for (const auto& element : value) Visit(element);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto value = engine::ReadJson(text, &error);
  if (!value) {
    if (error.empty()) std::abort();
    return 0;
  }
  Visit(*value);

  const std::string written = engine::WriteJson(*value);
  const auto back = engine::ReadJson(written);
  if (!back || engine::WriteJson(*back) != written) std::abort();
  // Member order and every number survive exactly (NaN cannot come out of a parse).
  if (*back != *value) std::abort();
  return 0;
}
