#pragma once
// The UI faces and their sizes. Each language is drawn in its own letterforms (a Chinese face
// draws Japanese kanji wrongly); every face must still cover Latin, Hangul, Kana and Han,
// because SDL2_ttf has no fallback fonts and a screen may mix scripts (the language choice).

#include <SDL2/SDL_ttf.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdl/lru_cache.h"

namespace engine::sdl {

/// A font file and the face within it (collections such as .ttc hold several).
struct FontFace {
  std::string path;
  int index = 0;
  std::string family;
};

/// The face each language of the game is drawn in, by the language tag the game hands the
/// renderer. The first entry is also the face of any other tag. When a family is not installed
/// the fallback family is taken, then whatever fontconfig ranks first for the pattern.
struct LanguageFace {
  const char* language;  // "ko", "ja", "zh-Hans", "zh-Hant", "en"
  const char* family;    // the family fontconfig reports
  const char* pattern;   // the fontconfig pattern searched
};
inline constexpr LanguageFace kLanguageFaces[] = {
    {"en", "Noto Sans CJK KR", "Noto Sans CJK KR:lang=en"},
    {"ko", "Noto Sans CJK KR", "Noto Sans CJK KR:lang=ko"},
    {"ja", "Noto Sans CJK JP", "Noto Sans CJK JP:lang=ja"},
    {"zh-Hans", "Noto Sans CJK SC", "Noto Sans CJK SC:lang=zh-cn"},
    {"zh-Hant", "Noto Sans CJK TC", "Noto Sans CJK TC:lang=zh-tw"},
};
inline constexpr const char* kFallbackFamily = "WenQuanYi Micro Hei";

/// The face of a language tag (see kLanguageFaces); searched once per tag and process, empty
/// when no installed face covers every script.
const std::optional<FontFace>& FindFaceFor(std::string_view language);
/// The face of text before any language is chosen (the table's first entry).
const std::optional<FontFace>& FindUiFont();

/// Keeps SDL2_ttf initialised while alive (SDL2_ttf counts its users).
class TtfLibrary {
 public:
  TtfLibrary();
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
  /// Whether TTF_Init succeeded.
  bool Ready() const { return ready_; }

 private:
  bool ready_ = false;
};

/// One face opened at the pixel sizes in use, the least recently used closed past a cap.
class FontSet {
 public:
  /// Opens sizes of the UI face found by FindUiFont(); SetLanguage changes it.
  FontSet();
  /// Opens sizes of a given face, or of none (text then draws nothing), whatever the language.
  explicit FontSet(std::optional<FontFace> face);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  /// The face in use, if any.
  const std::optional<FontFace>& Face() const { return face_; }
  /// Takes the face of a language tag (FindFaceFor); open sizes close when the face changes.
  void SetLanguage(std::string_view language);
  /// Counts face changes, so that caches of rendered text know when to let go.
  int FaceSerial() const { return faceSerial_; }
  /// The face at a pixel size; null without a face. Valid until the next call.
  TTF_Font* Get(int pixelSize);
  /// Width of the widest line of a text at a size, measured at one pixel per unit.
  float MeasureText(const std::string& text, float size);

 private:
  struct Closer {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  using FontHandle = std::unique_ptr<TTF_Font, Closer>;

  TtfLibrary ttf_;  // first member: outlives the fonts below
  std::optional<FontFace> face_;
  LruCache<FontHandle> sizes_;
  std::string language_;
  bool chooseByLanguage_ = false;
  int faceSerial_ = 0;
  bool reportedOpenFailure_ = false;
};

/// Width of a UTF-8 text in a font, in pixels (0 on error or for an empty text).
int TextWidth(TTF_Font* font, const std::string& text);

}  // namespace engine::sdl
