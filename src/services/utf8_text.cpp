#include "services/utf8_text.h"

#include <cstdint>

namespace services {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence led by `lead` and the bits it contributes, or 0 for a byte that
// cannot start one.
int SequenceLength(unsigned char lead, char32_t& bits) {
  if (lead < 0x80) {
    bits = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    bits = lead & 0x1Fu;
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    bits = lead & 0x0Fu;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    bits = lead & 0x07u;
    return 4;
  }
  return 0;
}

// One sequence from bytes[i]: how many bytes it takes and, when it is well formed, its letter
// in `value` (returns false for a malformed one, which reads as one U+FFFD).
bool ReadSequence(std::string_view bytes, std::size_t i, std::size_t& taken, char32_t& value) {
  const int length = SequenceLength(static_cast<unsigned char>(bytes[i]), value);
  if (length == 0) {
    taken = 1;
    return false;
  }
  int read = 1;
  for (; read < length; ++read) {
    if (i + read >= bytes.size()) break;
    const auto next = static_cast<unsigned char>(bytes[i + read]);
    if ((next & 0xC0u) != 0x80u) break;
    value = (value << 6) | (next & 0x3Fu);
  }
  taken = static_cast<std::size_t>(read);
  if (read < length) return false;
  // Overlong forms, surrogates and values past U+10FFFF are malformed too; the bytes read so
  // far make one replacement, as decoders commonly do for a cut sequence.
  return !((length == 3 && value < 0x800) || (length == 4 && value < 0x10000) ||
           (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t taken = 0;
    char32_t value = 0;
    out.push_back(ReadSequence(bytes, i, taken, value) ? value : kReplacement);
    i += taken;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view letters) {
  std::string out;
  out.reserve(letters.size());
  for (char32_t c : letters) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string ToWellFormedUtf8(std::string_view text) {
  // Well-formed UTF-8 has one form only, so its runs are copied as they stand and each
  // malformed sequence becomes the replacement's bytes.
  static constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size());
  std::size_t runStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t taken = 0;
    char32_t value = 0;
    if (!ReadSequence(text, i, taken, value)) {
      out.append(text.substr(runStart, i - runStart));
      out.append(kReplacementBytes);
      runStart = i + taken;
    }
    i += taken;
  }
  out.append(text.substr(runStart));
  return out;
}

bool IsWhiteSpace(char32_t c) {
  if (c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace services
