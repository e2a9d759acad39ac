/*
 * Parses the language files once, settles on a language id and answers text lookups, falling back
 * to English and then to a fixed word. LoadLanguageAssets reads the raw files, which must be in
 * languageFiles before Start runs; lookups then go through Find over the parsed list. The id is a
 * public field that other code may set directly: the next GetText and Update use it, while texts
 * already handed out stay as they were.
 */
#include "ui/language_manager.h"

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/kvstore.h"
#include "engine/log.h"

namespace ui {
namespace {

std::string Lower(std::string text) {
  // The cast is needed because tolower is undefined for negative values, which bytes of a UTF-8
  // text can be in a signed char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The four characters a, backslash, n, b become three. A backslash before another character, or at
// the very end, is kept.
std::string ReplaceEscapedBreaks(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

}  // namespace

void LanguageManager::Start() {
  runtime().DontDestroyOnLoad(gameObject());
  for (const TextAsset& asset : languageFiles) {
    std::string error;
    if (auto language = ReadLanguageFile(asset, &error))
      languages.push_back(std::move(*language));
    else
      engine::Log::Error("language file skipped, its language shows the English texts: " + error);
  }
  const engine::KeyValueStore* store = runtime().store();
  currentLanguageID = store ? store->GetInt("Lang", 0) : 0;
  // A stored 7 becomes 0 and is then handled like a missing choice; the store itself is not
  // corrected.
  if (currentLanguageID < 0 || currentLanguageID > 4) {
    engine::Log::Warning(
        fmt::format("Lang: {} is no language: the device's language is used", currentLanguageID));
    currentLanguageID = 0;
  }
  if (currentLanguageID == 0) SetLanguage(runtime().systemLanguage());
  // Comes last because labels in the next scene ask for their texts in their own Start.
  runtime().LoadScene("start");
}

void LanguageManager::Update() {
  // Compared every frame, so a change of the id is noticed whichever code made it.
  std::string tag = TextLanguageTag(currentLanguageID, runtime().systemLanguage());
  if (tag != runtime().textLanguage()) runtime().SetTextLanguage(std::move(tag));
}

std::string TextLanguageTag(std::int32_t languageId, const std::string& systemLanguage) {
  switch (languageId) {
    case kKorean:
      return "ko";
    case kJapanese:
      return "ja";
    case kChinese: {
      // One id covers both scripts, so the device's tag decides: "zh_TW" is lowered to "zh_tw" and
      // matches "_tw", while Chinese chosen on an English device gives "zh-Hans".
      const std::string tag = Lower(systemLanguage);
      for (const char* traditional :
           {"hant", "-tw", "_tw", "-hk", "_hk", "-mo", "_mo", "chinesetraditional"})
        if (tag.find(traditional) != std::string::npos) return "zh-Hant";
      return "zh-Hans";
    }
    default:
      return "en";
  }
}

const TextKeyValue* LanguageManager::Find(std::int32_t languageID, const std::string& key,
                                          bool* anyFile) const {
  // The search goes on past a file that lacks the key, so several files may share an id and the
  // first match wins. anyFile is only ever set to true, so the caller must start it at false. The
  // result points into languages and lasts only while that list is unchanged.
  for (const Language& language : languages) {
    if (language.languageID != languageID) continue;
    if (anyFile) *anyFile = true;
    for (const TextKeyValue& entry : language.textKeyValueList)
      if (entry.key == key) return &entry;
  }
  return nullptr;
}

std::string LanguageManager::GetText(const std::string& key) const {
  bool anyFile = false;
  if (const TextKeyValue* entry = Find(currentLanguageID, key, &anyFile))
    return ReplaceEscapedBreaks(entry->value);
  // A text the language lacks is shown in English rather than as "Undefined"; each gap is
  // logged once (labels ask for their texts again at every scene start).
  const TextKeyValue* english =
      currentLanguageID == kEnglish ? nullptr : Find(kEnglish, key, nullptr);
  if (!anyFile && notedLanguages_.insert(currentLanguageID).second)
    engine::Log::Warning(
        fmt::format("language {} has no texts: English is shown instead", currentLanguageID));
  // The key is noted even when the whole language is missing; the warning above then covers the
  // keys that English can supply.
  const bool firstTime = notedKeys_.insert({currentLanguageID, key}).second;
  if (english) {
    if (anyFile && firstTime)
      engine::Log::Warning(
          fmt::format("language {} has no text \"{}\": English is shown", currentLanguageID, key));
    return ReplaceEscapedBreaks(english->value);
  }
  if (firstTime)
    engine::Log::Warning(
        fmt::format("no text \"{}\" in language {} nor in English", key, currentLanguageID));
  return kUndefinedText;
}

void LanguageManager::SetLanguage(const std::string& systemLanguage) {
  currentLanguageID = LanguageIdFor(systemLanguage);
}

std::int32_t LanguageManager::LanguageIdFor(const std::string& systemLanguage) {
  // Tags such as "zh-Hant", "ko_KR" or "ja-JP" count by their first part; the device may also
  // name the language in full ("Korean", "ChineseTraditional").
  const std::string tag = Lower(systemLanguage);
  // "ko_KR" gives "ko"; a tag without a separator is taken whole, since find_first_of then returns
  // npos.
  const std::string primary = tag.substr(0, tag.find_first_of("-_.@"));
  if (primary == "ko" || primary == "korean") return kKorean;
  if (primary == "zh" || tag.rfind("chinese", 0) == 0) return kChinese;
  if (primary == "ja" || primary == "japanese") return kJapanese;
  return kEnglish;
}

const std::vector<std::string>& LanguageFileNames() {
  static const std::vector<std::string> names = {"korean.xml", "chinese.xml", "japanese.xml",
                                                 "english.xml"};
  return names;
}

std::vector<TextAsset> LoadLanguageAssets(const std::string& assetDir) {
  std::vector<TextAsset> assets;
  for (const std::string& name : LanguageFileNames()) {
    const std::string path = assetDir + "/lang/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      engine::Log::Error("language file missing: " + path);
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    assets.push_back({path, text.str()});
  }
  return assets;
}

}  // namespace ui
