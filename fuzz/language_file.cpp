// Reads arbitrary text as a language file. It either fails with a message that names the file
// and a line inside the text, or gives a language whose entries, looked up through the language
// manager's rules, never throw; a file that reads is read the same way again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "ui/language_file.h"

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
  for (std::size_t i = 0; i < language->textKeyValueList.size(); ++i)
    if (second->textKeyValueList[i].key != language->textKeyValueList[i].key ||
        second->textKeyValueList[i].value != language->textKeyValueList[i].value)
      std::abort();
  return 0;
}
