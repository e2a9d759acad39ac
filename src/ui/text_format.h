#pragma once
// Filling the numbered placeholders ("{0}", "{1}") of a text from the language files.

#include <fmt/format.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log.h"

namespace ui {

/// The widest field and the longest precision a placeholder may ask for: enough for any
/// layout, small enough that a mistyped "{0:>100000000}" costs nothing.
inline constexpr std::size_t kMaxPlaceholderWidth = 1000;

/// `pattern` with every width and precision above kMaxPlaceholderWidth lowered to it (`capped`
/// tells whether one was). None when a placeholder takes its width or precision from a value
/// ("{0:{1}}"): texts have no use for that, and the value could be anything.
std::optional<std::string> CapPlaceholderWidths(std::string_view pattern, bool* capped);

/// Fills `pattern` with `args`. A pattern that cannot be filled (a bad placeholder, too few
/// values, a width taken from a value) is logged and returned as it stands, so the player still
/// sees the text; a width or precision over the cap is lowered to it, with a log line.
template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
  bool capped = false;
  const std::optional<std::string> safe = CapPlaceholderWidths(pattern, &capped);
  if (!safe) {
    engine::Log::Warning(fmt::format(
        "text pattern \"{}\" cannot be filled: a placeholder takes its width from a value",
        pattern));
    return std::string(pattern);
  }
  if (capped)
    engine::Log::Warning(
        fmt::format("text pattern \"{}\": a width or precision over {} is cut to {}", pattern,
                    kMaxPlaceholderWidth, kMaxPlaceholderWidth));
  try {
    return fmt::format(fmt::runtime(*safe), args...);
  } catch (const fmt::format_error& e) {
    engine::Log::Warning(
        fmt::format("text pattern \"{}\" cannot be filled: {}", pattern, e.what()));
    return std::string(pattern);
  }
}

}  // namespace ui
