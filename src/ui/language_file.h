#pragma once
// One language of the game as read from its XML language file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

/// One entry of a language: its key and its text exactly as written in the file.
struct TextKeyValue {
  std::string key;
  std::string value;
};

/// One language read from one file.
struct Language {
  std::string languageString;  // the file's LANG label
  std::int32_t languageID = 0;
  std::vector<TextKeyValue> textKeyValueList;  // document order
};

/// A language file handed to the language manager: its name (for messages) and its text.
struct TextAsset {
  std::string name;
  std::string text;
};

/// The longest text an entry keeps, in bytes (the game's own are a few hundred); a longer one
/// is cut at a letter's boundary, with a warning naming the file, the line and the key.
inline constexpr std::size_t kMaxEntryBytes = 4096;

/// Reads a language file: a root element `Language` with an integer `ID` and a `LANG` label,
/// one entry per child element (`key` attribute, all text inside as the value). A malformed
/// file gives none, with `error` naming the file and the line.
std::optional<Language> ReadLanguageFile(const TextAsset& asset, std::string* error);

}  // namespace ui
