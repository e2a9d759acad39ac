// Reads arbitrary text as a language file. It either fails with a message that names the file
// and a line inside the text, or gives a language whose entries, looked up through the language
// manager's rules, never throw; a file that reads is read the same way again. Every value is
// also filled as a text pattern, as the game fills them: the result stays within the caps on
// an entry's length and a placeholder's width. Inputs run up to 1 MB (scripts/fuzz), as deep
// nesting and huge texts only show past a small cap; fuzz/seeds/language_file holds the hostile
// files found by hand, and scripts/fuzz writes the large ones beside them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "ui/language_file.h"
#include "ui/text_format.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ui::TextAsset asset{"fuzz.xml", std::string(reinterpret_cast<const char*>(data), size)};
  std::string error;
  const auto language = ui::ReadLanguageFile(asset, &error);
  if (!language) {
    const std::string prefix = "fuzz.xml:";
    if (error.rfind(prefix, 0) != 0) std::abort();
    const int line = std::atoi(error.c_str() + prefix.size());
    const long lines = 1 + std::count(asset.text.begin(), asset.text.end(), '\n');
    if (line < 1 || line > lines) std::abort();
    return 0;
  }
  std::string again;
  const auto second = ui::ReadLanguageFile(asset, &again);
  if (!second || second->languageID != language->languageID ||
      second->languageString != language->languageString ||
      second->textKeyValueList.size() != language->textKeyValueList.size())
    std::abort();
  for (std::size_t i = 0; i < language->textKeyValueList.size(); ++i) {
    const ui::TextKeyValue& entry = language->textKeyValueList[i];
    if (second->textKeyValueList[i].key != entry.key ||
        second->textKeyValueList[i].value != entry.value)
      std::abort();
    if (entry.value.size() > ui::kMaxEntryBytes) std::abort();
    // At most one capped field per byte of the pattern, each no wider than the cap (a float's
    // digits come on top of its precision).
    const std::string filled = ui::FormatText(entry.value, 7, 0.5f, "text");
    if (filled.size() > entry.value.size() * (ui::kMaxPlaceholderWidth + 64) + 64) std::abort();
  }
  return 0;
}
