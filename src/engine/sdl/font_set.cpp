#include "engine/sdl/font_set.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

#include "engine/log.h"

namespace engine::sdl {
namespace {

constexpr std::size_t kOpenSizes = 12;
constexpr int kMaxPixelSize = 512;

#ifdef __EMSCRIPTEN__
// The page ships its faces, one per face of the table, cut down to the game's own letters
// (web/fonts.py makes them).
std::optional<FontFace> SearchFace(const LanguageFace& wanted) {
  const std::string_view family = wanted.family;
  const char* file = family.ends_with("JP")   ? "/fonts/jp.otf"
                     : family.ends_with("SC") ? "/fonts/sc.otf"
                     : family.ends_with("TC") ? "/fonts/tc.otf"
                                              : "/fonts/kr.otf";
  return FontFace{file, 0, std::string(wanted.family)};
}
#else

// Letters every face must have: Latin, Hangul (first and last syllable), Hiragana, Katakana and
// Han characters used by both Chinese scripts and Japanese.
constexpr FcChar32 kRequired[] = {'A',    'z',    0xAC00, 0xD7A3, 0x3042, 0x30A2,
                                  0x4E2D, 0x8681, 0x8C9D, 0x56FD, 0x570B};

bool CoversAll(FcPattern* font) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  return std::all_of(std::begin(kRequired), std::end(kRequired),
                     [&](FcChar32 c) { return FcCharSetHasChar(charset, c) == FcTrue; });
}

std::optional<FontFace> FaceOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFace face;
  face.path = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
    face.family = reinterpret_cast<const char*>(family);
  return face;
}

// The search for one language's face: its own Noto Sans CJK face first, then WenQuanYi Micro
// Hei, then any face that fontconfig ranks for the language and that covers every script.
std::optional<FontFace> SearchFace(const LanguageFace& wanted) {
  // A private configuration, destroyed below, so that nothing of fontconfig stays alive.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    Log::Warning("fontconfig could not load its configuration: text will not be drawn");
    return std::nullopt;
  }
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted.pattern));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
  std::optional<FontFace> chosen;
  if (sorted != nullptr) {
    const std::string_view families[] = {wanted.family, kFallbackFamily, ""};
    for (std::string_view family : families) {
      for (int i = 0; i < sorted->nfont && !chosen; ++i) {
        FcPattern* font = sorted->fonts[i];
        if (!CoversAll(font)) continue;
        auto face = FaceOf(font);
        if (!face) continue;
        if (!family.empty() && face->family != family) continue;
        chosen = std::move(face);
      }
      if (chosen) break;
    }
    FcFontSetDestroy(sorted);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  if (chosen) {
    Log::Info(std::string("UI font for ") + wanted.language + ": " + chosen->family + " (" +
              chosen->path + ")");
  } else {
    Log::Warning("no installed font covers Korean, Japanese and Chinese: text will not be drawn");
  }
  return chosen;
}
#endif

const LanguageFace& FaceEntry(std::string_view language) {
  for (const LanguageFace& entry : kLanguageFaces)
    if (language == entry.language) return entry;
  return kLanguageFaces[0];
}

}  // namespace

const std::optional<FontFace>& FindUiFont() {
  return FindFaceFor(kLanguageFaces[0].language);
}

const std::optional<FontFace>& FindFaceFor(std::string_view language) {
  // One search per language and process; the table is small and fixed, so is this map.
  static std::map<std::string, std::optional<FontFace>, std::less<>> found;
  const LanguageFace& entry = FaceEntry(language);
  auto it = found.find(entry.language);
  if (it == found.end()) it = found.emplace(entry.language, SearchFace(entry)).first;
  return it->second;
}

TtfLibrary::TtfLibrary() {
  ready_ = TTF_Init() == 0;
  if (!ready_) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() {
  if (ready_) TTF_Quit();
}

FontSet::FontSet() : FontSet(FindUiFont()) {
  chooseByLanguage_ = true;
}

FontSet::FontSet(std::optional<FontFace> face) : face_(std::move(face)), sizes_(kOpenSizes) {
  if (!ttf_.Ready()) face_.reset();
}

FontSet::~FontSet() {
  sizes_.Clear();
}

void FontSet::SetLanguage(std::string_view language) {
  if (language == language_ || !chooseByLanguage_) return;
  language_ = std::string(language);
  std::optional<FontFace> face = ttf_.Ready() ? FindFaceFor(language) : std::nullopt;
  const bool same = face.has_value() == face_.has_value() &&
                    (!face || (face->path == face_->path && face->index == face_->index));
  if (same) return;
  sizes_.Clear();
  face_ = std::move(face);
  ++faceSerial_;
}

TTF_Font* FontSet::Get(int pixelSize) {
  if (!face_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const std::string key = std::to_string(pixelSize);
  if (FontHandle* open = sizes_.Find(key)) return open->get();
  FontHandle font(TTF_OpenFontIndex(face_->path.c_str(), pixelSize, face_->index));
  if (!font) {
    if (!reportedOpenFailure_) {
      Log::Error("cannot open font " + face_->path + ": " + TTF_GetError());
      reportedOpenFailure_ = true;
    }
    return nullptr;
  }
  return sizes_.Insert(key, std::move(font)).get();
}

float FontSet::MeasureText(const std::string& text, float size) {
  if (text.empty() || !(size > 0)) return 0;
  // Measured at a whole pixel size near the asked one and scaled, so that the window and the
  // headless runtime give the same widths whatever their output scale.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize);
  TTF_Font* font = Get(pixelSize);
  int widest = 0;
  std::string_view rest = text;
  while (true) {
    const std::size_t end = rest.find('\n');
    const std::string line(rest.substr(0, end));
    if (font != nullptr) {
      widest = std::max(widest, TextWidth(font, line));
    } else {
      // No face: a rough half-em per code point keeps layouts from collapsing.
      const auto points = std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      });
      widest = std::max(widest, static_cast<int>(points) * pixelSize / 2);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return static_cast<float>(widest) * size / static_cast<float>(pixelSize);
}

int TextWidth(TTF_Font* font, const std::string& text) {
  if (font == nullptr || text.empty()) return 0;
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

}  // namespace engine::sdl
