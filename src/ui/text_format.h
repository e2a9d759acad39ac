#pragma once
// Filling the numbered placeholders ("{0}", "{1}") of a text from the language files.

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/log.h"

namespace ui {

/// Fills `pattern` with `args`. A pattern that cannot be filled (a bad placeholder, too few
/// values) is logged and returned as it stands, so the player still sees the text.
template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
  try {
    return fmt::format(fmt::runtime(pattern), args...);
  } catch (const fmt::format_error& e) {
    engine::Log::Warning(
        fmt::format("text pattern \"{}\" cannot be filled: {}", pattern, e.what()));
    return std::string(pattern);
  }
}

}  // namespace ui
