/*
 * Takes a version text out of a store page and turns dotted versions into single numbers that can
 * be compared. The two functions are independent, and both answer bad input with an empty optional
 * instead of throwing or guessing.
 */
#include "services/version_page.h"

#include <array>
#include <charconv>
#include <cstddef>

#include "services/utf8_text.h"

namespace services {
namespace {

constexpr std::size_t kPieceLength = 30;

}  // namespace

std::optional<std::string> ExtractStoreVersion(std::string_view page,
                                               std::string_view installedVersion) {
  // The rule counts letters, not bytes: the page is UTF-8 with text in many scripts.
  const std::u32string text = DecodeUtf8(page);
  const std::size_t wanted = DecodeUtf8(installedVersion).size();

  const std::size_t a = text.find(U"0.0.");
  // A match at index 0 has no letter before it, and the subtraction below would wrap around.
  if (a == std::u32string::npos || a == 0) return std::nullopt;
  const std::size_t start = a - 1;
  if (text.size() - start < kPieceLength) return std::nullopt;
  const std::u32string_view piece = std::u32string_view(text).substr(start, kPieceLength);

  const std::size_t b = piece.find(U'>');
  if (b == std::u32string_view::npos) return std::nullopt;
  // b + 1 is at most 30, so the subtraction cannot wrap. With ">" first in the piece and 7 letters
  // wanted, 29 remain and the text is taken.
  if (piece.size() - (b + 1) < wanted) return std::nullopt;
  std::u32string_view version = piece.substr(b + 1, wanted);

  while (!version.empty() && IsWhiteSpace(version.front())) version.remove_prefix(1);
  while (!version.empty() && IsWhiteSpace(version.back())) version.remove_suffix(1);
  return EncodeUtf8(version);
}

std::optional<std::int64_t> VersionNumber(std::string_view version) {
  static constexpr std::array<std::int64_t, 4> kWeights = {1000, 100, 10, 1};
  std::int64_t number = 0;
  std::size_t part = 0;
  while (true) {
    const std::size_t dot = version.find('.');
    const std::string_view digits = version.substr(0, dot);
    // Checked before the weight is read, so a fifth part cannot index past the array. Empty digits
    // catch "", "1..2.3" and a trailing dot.
    if (part >= kWeights.size() || digits.empty()) return std::nullopt;
    // This also refuses a minus sign, which from_chars would accept.
    for (char c : digits)
      if (c < '0' || c > '9') return std::nullopt;
    // Each part is a 32-bit number; the weighted sum is taken in 64 bits so it cannot overflow.
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    number += value * kWeights[part++];
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  if (part != kWeights.size()) return std::nullopt;
  return number;
}

}  // namespace services
