#include "engine/sdl/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/utf8.h"

namespace engine::sdl {
namespace {

constexpr int kMinPixelSize = 6;

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Marks that belong to the text before them and may not begin a line.
bool ClosesText(char32_t p) {
  constexpr std::u32string_view kClosers =
      U".,!?:;)]}%\u3001\u3002\u300D\u300F\u3011\u3009"
      U"\u300B\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F"
      U"\u30FC\u2026";
  return kClosers.find(p) != std::u32string_view::npos;
}

// Marks that belong to the text after them and may not end a line.
bool OpensText(char32_t p) {
  constexpr std::u32string_view kOpeners = U"([{\u3008\u300A\u300C\u300E\u3010\uFF08\uFF3B\uFF5B";
  return kOpeners.find(p) != std::u32string_view::npos;
}

bool IsKatakana(char32_t p) {
  return (p >= 0x30A1 && p <= 0x30FA) || p == 0x30FC || (p >= 0x31F0 && p <= 0x31FF);
}

// Pieces that a line may end after: a word with its trailing spaces, or one character of a
// script without spaces (with any closing marks that follow it).
std::vector<std::string> Segments(std::string_view paragraph) {
  std::vector<std::string> segments;
  std::string current;
  bool inSpaces = false;
  bool afterKatakana = false;
  bool joiner = false;
  std::size_t pos = 0;
  while (pos < paragraph.size()) {
    const std::size_t start = pos;
    const char32_t point = DecodeUtf8(paragraph, pos);
    const std::string_view bytes = paragraph.substr(start, pos - start);
    if (point == kWordJoiner) {
      joiner = true;
      continue;
    }
    // A Katakana word, and characters a text joins on purpose, stay on one line.
    const bool joins = !inSpaces && (joiner || (afterKatakana && IsKatakana(point)));
    // An opening bracket holds on to what follows it, as a joiner would.
    joiner = OpensText(point);
    afterKatakana = IsKatakana(point);
    if (joins && BreaksAnywhere(point)) {
      if (current.empty() && !segments.empty()) {
        current = std::move(segments.back());
        segments.pop_back();
      }
      current += bytes;
      segments.push_back(std::move(current));
      current.clear();
      continue;
    }
    if (point == U' ') {
      current += bytes;
      inSpaces = true;
      continue;
    }
    if (ClosesText(point) && !inSpaces) {
      if (current.empty() && !segments.empty()) {
        segments.back() += bytes;
      } else {
        current += bytes;
      }
      continue;
    }
    if (inSpaces || BreaksAnywhere(point)) {
      if (!current.empty()) segments.push_back(std::move(current));
      current.clear();
    }
    // A word joined to the piece before it (a number after an opening bracket) goes on with it.
    if (joins && current.empty() && !segments.empty()) {
      current = std::move(segments.back());
      segments.pop_back();
    }
    inSpaces = false;
    current += bytes;
    if (BreaksAnywhere(point)) {
      segments.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) segments.push_back(std::move(current));
  return segments;
}

void WrapParagraph(TTF_Font* font, std::string_view paragraph, int maxWidth,
                   std::vector<std::string>& lines, bool& brokeWord) {
  if (maxWidth <= 0) {
    lines.push_back(TrimRight(std::string(paragraph)));
    return;
  }
  std::string line;
  auto fits = [&](const std::string& text) { return TextWidth(font, TrimRight(text)) <= maxWidth; };
  for (const std::string& segment : Segments(paragraph)) {
    if (fits(line + segment)) {
      line += segment;
      continue;
    }
    if (!line.empty()) lines.push_back(TrimRight(std::move(line)));
    line.clear();
    if (fits(segment)) {
      line = segment;
      continue;
    }
    // A word wider than the whole box: break it between characters.
    brokeWord = true;
    std::size_t pos = 0;
    while (pos < segment.size()) {
      const std::size_t start = pos;
      DecodeUtf8(segment, pos);
      const std::string character = segment.substr(start, pos - start);
      if (!line.empty() && !fits(line + character)) {
        lines.push_back(TrimRight(std::move(line)));
        line.clear();
      }
      line += character;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(TrimRight(std::move(line)));
}

TextLayout LayoutAt(TTF_Font* font, std::string_view text, int pixelSize, int maxWidth,
                    bool& brokeWord) {
  TextLayout layout;
  layout.pixelSize = pixelSize;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    WrapParagraph(font, text.substr(start, end == std::string_view::npos ? end : end - start),
                  maxWidth, layout.lines, brokeWord);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  for (const std::string& line : layout.lines) layout.widths.push_back(TextWidth(font, line));
  // Faces made for Chinese, Japanese and Korean (Noto Sans CJK) reserve almost half an em of
  // room above and below their letters; a line counts only the band the letters use (from
  // 0.95 em above the baseline, 1.2 em tall) and lines follow 1.25 em apart at the most.
  const int ascent = TTF_FontAscent(font);
  const int fullHeight = TTF_FontHeight(font);
  layout.lineTop = std::max(0, ascent - static_cast<int>(std::lround(0.95 * pixelSize)));
  const int lineHeight =
      std::min(fullHeight - layout.lineTop, static_cast<int>(std::lround(1.2 * pixelSize)));
  layout.lineSkip =
      std::min(TTF_FontLineSkip(font), static_cast<int>(std::lround(1.25 * pixelSize)));
  layout.height = lineHeight + (static_cast<int>(layout.lines.size()) - 1) * layout.lineSkip;
  return layout;
}

}  // namespace

bool BreaksAnywhere(char32_t p) {
  // Korean puts spaces between words, so Hangul wraps at spaces like Latin.
  return (p >= 0x2E80 && p <= 0x9FFF) ||  // CJK radicals, punctuation, Kana, Han
         (p >= 0xF900 && p <= 0xFAFF) ||  // CJK compatibility ideographs
         (p >= 0xFF00 && p <= 0xFFEF) ||  // full-width forms
         (p >= 0x20000 && p <= 0x3FFFF);  // Han extensions
}

TextLayout LayoutText(FontSet& fonts, std::string_view text, int pixelSize, int maxWidth,
                      int maxHeight) {
  int size = std::max(1, pixelSize);
  // A word goes to pieces only when no size down to three quarters keeps it whole (a caption a
  // few pixels too wide in a small window shrinks a little rather than read "Resum / e").
  const int keepsWholeDownTo = std::max(kMinPixelSize, pixelSize * 3 / 4);
  std::optional<TextLayout> broken;
  while (true) {
    TTF_Font* font = fonts.Get(size);
    if (font == nullptr) return broken.value_or(TextLayout{size, 0, 0, 0, {}, {}});
    bool brokeWord = false;
    TextLayout layout = LayoutAt(font, text, size, maxWidth, brokeWord);
    const bool fits = maxHeight <= 0 || layout.height <= maxHeight;
    if (fits && !brokeWord) return layout;
    if (fits && !broken) broken = layout;
    const bool last = broken ? size <= keepsWholeDownTo : size <= kMinPixelSize;
    if (last) return broken.value_or(std::move(layout));
    size = std::max(kMinPixelSize, std::min(size - 1, size * 9 / 10));
  }
}

}  // namespace engine::sdl
