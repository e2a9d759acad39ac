#include "ui/language_manager.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/kvstore.h"
#include "engine/log.h"

namespace ui {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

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
      engine::Log::Error("language file skipped: " + error);
  }
  const engine::KeyValueStore* store = runtime().store();
  currentLanguageID = store ? store->GetInt("Lang", 0) : 0;
  if (currentLanguageID == 0) SetLanguage(runtime().systemLanguage());
  runtime().LoadScene("start");
}

void LanguageManager::Update() {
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

std::string LanguageManager::GetText(const std::string& key) const {
  for (const Language& language : languages) {
    if (language.languageID != currentLanguageID) continue;
    for (const TextKeyValue& entry : language.textKeyValueList)
      if (entry.key == key) return ReplaceEscapedBreaks(entry.value);
  }
  return kUndefinedText;
}

void LanguageManager::SetLanguage(const std::string& systemLanguage) {
  currentLanguageID = LanguageIdFor(systemLanguage);
}

std::int32_t LanguageManager::LanguageIdFor(const std::string& systemLanguage) {
  // Tags such as "zh-Hant", "ko_KR" or "ja-JP" count by their first part; the device may also
  // name the language in full ("Korean", "ChineseTraditional").
  const std::string tag = Lower(systemLanguage);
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
