/*
 * Decodes by letting the lead byte set the length and the smallest allowed value, then adding six
 * bits per continuation byte; a rejected sequence costs one byte, so the bytes after it are tried
 * afresh.
 */
#include "engine/utf8.h"

namespace engine {

char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  // The caller keeps i below text.size(), as this read is unchecked.
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length = 0;
  char32_t codePoint = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++i;
    return kReplacementChar;
  }
  if (i + length > text.size()) {
    ++i;
    return kReplacementChar;
  }
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacementChar;
    }
    // E2 82 AC goes 0x2, 0x82, 0x20AC.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    ++i;
    return kReplacementChar;
  }
  i += length;
  return codePoint;
}

}  // namespace engine
