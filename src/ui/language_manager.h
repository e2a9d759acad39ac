#pragma once
// The texts of every language, read once at boot; lives for the whole run.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/singleton_behaviour.h"
#include "ui/language_file.h"
#include "ui/text_format.h"

namespace ui {

/// Language ids as the settings store them under "Lang".
inline constexpr std::int32_t kKorean = 1;
inline constexpr std::int32_t kChinese = 2;
inline constexpr std::int32_t kJapanese = 3;
inline constexpr std::int32_t kEnglish = 4;

/// What GetText answers for a key the current language does not have.
inline constexpr const char* kUndefinedText = "Undefined";

class LanguageManager : public engine::SingletonBehaviour<LanguageManager> {
 public:
  /// The language in use (1 Korean, 2 Chinese, 3 Japanese, 4 English; 0 none chosen).
  std::int32_t currentLanguageID = 0;
  /// The language files in their fixed order, supplied by the boot scene.
  std::vector<TextAsset> languageFiles;
  /// One record per file that could be read, in file order; filled at start.
  std::vector<Language> languages;

  /// Survives every later scene load, reads the files, picks the language (stored "Lang",
  /// else the system language), then moves on to the title.
  void Start() override;
  /// Tells the renderer the language on screen (TextLanguageTag), so each is drawn in its face.
  void Update() override;
  /// The current language's text for `key` with each backslash-n turned into a line break;
  /// the English text when the language lacks the key or has no file that could be read (each
  /// gap logged once); "Undefined" when English lacks it too.
  std::string GetText(const std::string& key) const;
  /// Picks the language from a system language tag (ko, zh-Hans, ja, en, de, ...). Not stored.
  void SetLanguage(const std::string& systemLanguage);
  /// The language id a system language tag maps to: Korean 1, any Chinese 2, Japanese 3, else 4.
  static std::int32_t LanguageIdFor(const std::string& systemLanguage);

  /// GetText(key) used as a pattern and filled with `args`.
  template <class... Args>
  std::string Format(const std::string& key, const Args&... args) const {
    return FormatText(GetText(key), args...);
  }

 private:
  // The first entry for `key` among the files of one language; `anyFile` tells whether the
  // language has a file at all.
  const TextKeyValue* Find(std::int32_t languageID, const std::string& key, bool* anyFile) const;
  // Gaps already logged, so that each is told once.
  mutable std::set<std::int32_t> notedLanguages_;
  mutable std::set<std::pair<std::int32_t, std::string>> notedKeys_;
};

/// The tag of the face a language is drawn in: "ko", "ja", "en", and for Chinese "zh-Hant" on a
/// device set to Traditional Chinese (Taiwan, Hong Kong, Macau), else "zh-Hans".
std::string TextLanguageTag(std::int32_t languageId, const std::string& systemLanguage);

/// The game's four language files from `<assetDir>/lang`, in the fixed order Korean, Chinese,
/// Japanese, English. A file that cannot be read is logged and left out.
std::vector<TextAsset> LoadLanguageAssets(const std::string& assetDir);

/// The file names of the four languages, in their fixed order.
const std::vector<std::string>& LanguageFileNames();

}  // namespace ui
