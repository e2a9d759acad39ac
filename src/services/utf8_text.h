#pragma once
// UTF-8 text as letters: the store page is read letter by letter, and names sent to the
// character server are sent as well-formed UTF-8.

#include <string>
#include <string_view>

namespace services {

/// The letters (code points) of UTF-8 bytes; each malformed sequence reads as one U+FFFD.
std::u32string DecodeUtf8(std::string_view bytes);
/// The UTF-8 bytes of letters; a value that is no letter (a surrogate, above U+10FFFF) is
/// written as U+FFFD.
std::string EncodeUtf8(std::u32string_view letters);
/// The bytes of `text` with every malformed sequence replaced by U+FFFD.
std::string ToWellFormedUtf8(std::string_view text);
/// Whether a letter counts as white space when trimming.
bool IsWhiteSpace(char32_t letter);

}  // namespace services
