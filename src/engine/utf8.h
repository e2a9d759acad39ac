#pragma once
// UTF-8 read one character at a time, for text that may hold bytes of any kind (a damaged save).

#include <cstddef>
#include <string_view>

namespace engine {

/// The character a malformed byte stands for.
inline constexpr char32_t kReplacementChar = 0xFFFD;

/// Decodes one UTF-8 character starting at text[i] and advances i past it. A byte that does not
/// start a well-formed sequence (overlong forms and surrogates included) stands for U+FFFD on its
/// own and advances i by one, so text with broken UTF-8 still reads letter by letter.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);

}  // namespace engine
