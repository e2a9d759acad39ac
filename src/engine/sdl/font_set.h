#pragma once
// The UI face and its sizes. One face must cover Latin, Hangul, Kana and Han, because SDL2_ttf
// has no fallback fonts; fontconfig finds it.

#include <SDL2/SDL_ttf.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/sdl/lru_cache.h"

namespace engine::sdl {

/// A font file and the face within it (collections such as .ttc hold several).
struct FontFace {
  std::string path;
  int index = 0;
  std::string family;
};

/// The face for UI text: a Noto Sans CJK face when installed, else the best match for
/// "sans:lang=ko" that also has Kana and Han. Searched once per process; empty when none.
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
  /// Opens sizes of the UI face found by FindUiFont().
  FontSet();
  /// Opens sizes of a given face, or of none (text then draws nothing).
  explicit FontSet(std::optional<FontFace> face);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  /// The face in use, if any.
  const std::optional<FontFace>& Face() const { return face_; }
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
  bool reportedOpenFailure_ = false;
};

/// Width of a UTF-8 text in a font, in pixels (0 on error or for an empty text).
int TextWidth(TTF_Font* font, const std::string& text);

}  // namespace engine::sdl
