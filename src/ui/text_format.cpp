#include "ui/text_format.h"

namespace ui {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The bytes of the UTF-8 letter that `lead` starts (1 for a stray continuation byte).
std::size_t LetterLength(char lead) {
  const auto b = static_cast<unsigned char>(lead);
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

bool IsAlign(char c) {
  return c == '<' || c == '>' || c == '^';
}

// Copies the run of digits at `layout[i]` to `out`, lowered to the cap; returns where it ends.
std::size_t CopyCappedNumber(std::string_view layout, std::size_t i, std::string& out,
                             bool* capped) {
  const std::size_t from = i;
  while (i < layout.size() && IsDigit(layout[i])) ++i;
  const std::string_view digits = layout.substr(from, i - from);
  std::size_t value = 0;
  bool over = false;
  for (char c : digits) {
    value = value * 10 + static_cast<std::size_t>(c - '0');
    if (value > kMaxPlaceholderWidth) {
      over = true;
      break;
    }
  }
  if (over) {
    out += std::to_string(kMaxPlaceholderWidth);
    *capped = true;
  } else {
    out += digits;
  }
  return i;
}

// One placeholder's layout (what follows its ':'), with width and precision capped. The
// layout is fmt's: [[fill]align][sign]['#']['0'][width]['.' precision][type].
std::string CapLayout(std::string_view layout, bool* capped) {
  std::string out;
  std::size_t i = 0;
  // The fill is one letter; a stray byte that only looks like a letter's lead (fmt takes it as
  // a fill of its own) must not hide the width behind it from the cap.
  const std::size_t fill = layout.empty() ? 0 : LetterLength(layout[0]);
  if (fill < layout.size() && IsAlign(layout[fill])) {
    i = fill + 1;
  } else {
    for (std::size_t at = 1; at <= 4 && at < layout.size() && i == 0; ++at)
      if (IsAlign(layout[at])) i = at + 1;
    if (i == 0 && !layout.empty() && IsAlign(layout[0])) i = 1;
  }
  while (i < layout.size() && (layout[i] == '+' || layout[i] == '-' || layout[i] == ' ')) ++i;
  if (i < layout.size() && layout[i] == '#') ++i;
  out.append(layout.substr(0, i));
  i = CopyCappedNumber(layout, i, out, capped);  // a leading '0' is part of the digits
  if (i < layout.size() && layout[i] == '.') {
    out += '.';
    i = CopyCappedNumber(layout, i + 1, out, capped);
  }
  out.append(layout.substr(i));
  return out;
}

}  // namespace

std::optional<std::string> CapPlaceholderWidths(std::string_view pattern, bool* capped) {
  *capped = false;
  std::string out;
  out.reserve(pattern.size());
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c != '{' || (i + 1 < pattern.size() && pattern[i + 1] == '{')) {
      // Plain text, or an escaped brace: fmt judges the rest.
      const std::size_t n = c == '{' ? 2 : 1;
      out.append(pattern.substr(i, n));
      i += n;
      continue;
    }
    const std::size_t close = pattern.find_first_of("{}", i + 1);
    if (close == std::string_view::npos) {
      out.append(pattern.substr(i));  // unclosed: fmt reports it
      break;
    }
    if (pattern[close] == '{') return std::nullopt;  // a width or precision from a value
    const std::string_view field = pattern.substr(i + 1, close - i - 1);
    const std::size_t colon = field.find(':');
    out += '{';
    if (colon == std::string_view::npos) {
      out.append(field);
    } else {
      out.append(field.substr(0, colon + 1));
      out += CapLayout(field.substr(colon + 1), capped);
    }
    out += '}';
    i = close + 1;
  }
  return out;
}

}  // namespace ui
