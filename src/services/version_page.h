#pragma once
// Reading the store's version from the game's store web page, and weighing version texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

/// The store version text on a store page: the letters after the first ">" in the 30 letters
/// starting one before the first "0.0.", as many as `installedVersion` has, trimmed.
/// None when the page has no "0.0." or a piece cannot be taken where the rule puts it.
std::optional<std::string> ExtractStoreVersion(std::string_view page,
                                               std::string_view installedVersion);

/// part1 x 1000 + part2 x 100 + part3 x 10 + part4 of a version "a.b.c.d" (so 0.0.1.10 weighs
/// as much as 0.0.2.0); none unless it is exactly four decimal numbers.
std::optional<std::int64_t> VersionNumber(std::string_view version);

}  // namespace services
