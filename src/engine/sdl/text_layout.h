#pragma once
// Breaking a label's text into lines that fit its box, and shrinking it when they do not.

#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/font_set.h"

namespace engine::sdl {

/// Lines of a text at the pixel size they were fitted at.
struct TextLayout {
  int pixelSize = 0;
  int lineSkip = 0;  // pixels from one line's top to the next
  int lineTop = 0;   // pixels of a rendered line above the band its letters use
  int height = 0;    // pixels from the first line's top to the last line's bottom
  std::vector<std::string> lines;
  std::vector<int> widths;  // pixels, one per line
};

/// The word joiner (U+2060): a text puts it between two characters that must stay on one line
/// (a Chinese word); it is not drawn.
inline constexpr char32_t kWordJoiner = 0x2060;

/// Lays out a UTF-8 text: explicit newlines, then wrapping at spaces (and between any two
/// Kana or Han characters, which need no spaces, except inside a Katakana word or across a
/// word joiner) to fit `maxWidth` pixels, breaking a word
/// that is wider than the box by characters. Closing punctuation never starts a line. When the
/// lines are taller than `maxHeight` the size shrinks until they fit or reach a few pixels. A limit
/// of 0 or less means none.
TextLayout LayoutText(FontSet& fonts, std::string_view text, int pixelSize, int maxWidth,
                      int maxHeight);

/// Whether a line may break before and after a code point (Chinese and Japanese characters).
bool BreaksAnywhere(char32_t codePoint);

}  // namespace engine::sdl
