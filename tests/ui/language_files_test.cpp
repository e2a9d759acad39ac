// The four shipped language files: complete, consistent, and fitting their labels.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/scene_type.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/text_layout.h"
#include "support/game_fixture.h"
#include "ui/language_file.h"
#include "ui/language_manager.h"
#include "ui/localization_text.h"

namespace {

struct Shipped {
  std::vector<ui::Language> languages;  // Korean, Chinese, Japanese, English
};

// Reads the files once, on the first call, and later calls share the result. A file that cannot be
// read is reported and left out, so the list may be shorter than four. EXPECT is used because
// ASSERT cannot leave a lambda that returns a value.
const Shipped& ShippedLanguages() {
  static const Shipped shipped = [] {
    Shipped s;
    for (const ui::TextAsset& asset : ui::LoadLanguageAssets(testing_support::SourceAssetDir())) {
      std::string error;
      auto language = ui::ReadLanguageFile(asset, &error);
      EXPECT_TRUE(language) << error;
      if (language) s.languages.push_back(std::move(*language));
    }
    return s;
  }();
  return shipped;
}

// Every key the game's rules ask for, with how many values its caller passes.
const std::map<std::string, int>& RuleKeys() {
  static const std::map<std::string, int> keys = [] {
    std::map<std::string, int> k = {
        {"ADS_EXHAUSTED", 0},
        {"ALL_ANT_CHOICE", 0},
        {"ATTACK_POWER", 1},
        {"CROPS_DISTANCE_MESSAGE", 1},
        {"CROPS_FALE", 0},
        {"CROPS_FOOD_MESSAGE", 1},
        {"CROPS_GET_FOOD", 1},
        {"CROPS_GET_STAR", 1},
        {"CROPS_LOSE_ANT", 1},
        {"CROPS_POWER_MESSAGE", 1},
        {"CROPS_RETURN", 1},
        {"CROPS_RETURN_ANT", 1},
        {"CROPS_STAR_MESSAGE", 1},
        {"CROPS_SUCCESS", 0},
        {"DAY_COUNT", 1},
        {"DISABLE_ANT_EXPLANATION", 0},
        {"EXIST_DO_CROPS", 0},
        {"EXIST_ENEMY", 0},
        {"FOOD_X", 1},
        {"GAME_OVER_DAYS", 1},
        {"GAME_OVER_HATCHED", 1},
        {"GAME_OVER_KILLED", 1},
        // The day's report, the charts and the records.
        {"REPORT_TITLE", 1},
        {"REPORT_TITLE_RESTART", 1},
        {"REPORT_WAVE", 2},
        {"REPORT_NO_WAVE", 1},
        {"REPORT_COMING", 1},
        {"REPORT_HATCHED", 1},
        {"REPORT_LOST", 1},
        {"REPORT_KIND_COUNT", 2},
        {"REPORT_FOOD", 2},
        {"REPORT_STARS", 2},
        {"REPORT_SOIL", 2},
        {"REPORT_RESTART_WHY", 2},
        {"REPORT_ENEMY_AT", 2},
        {"REPORT_MORE", 1},
        {"CHART_DAY", 1},
        {"RECORDS_DAYS", 1},
        {"RECORDS_COLONY", 1},
        {"RECORDS_KILLS", 1},
        {"RECORDS_COMBINED", 2},
        {"RECORDS_TODAYS", 2},
        {"GAME_OVER_KINDS", 2},
        {"GOAL_DONE", 1},
        {"GOAL_MARK_DIG", 2},
        {"HOME_ANT_DAMAGE", 1},
        {"MAX_FOOD_LIMIT", 1},
        {"MOVE_SPEED", 1},
        {"NOT_SAVE_DATA", 0},
        {"NO_ANT_FOR_DISCOVERY_CREATE", 0},
        {"NO_EXPEDITITON_QUEEN", 0},
        {"NO_HAVE_FOOD", 0},
        {"NO_HAVE_SOIL", 0},
        {"NO_HAVE_STAR", 0},
        {"NO_TYPE_ANT", 0},
        {"OLD_VERSION", 0},
        {"SAVE_OLDER_USED", 2},
        {"SAVE_UNREADABLE_KEPT", 1},
        {"SAVE_REPAIRED", 2},
        {"SAVE_BACKUP_USED", 2},
        {"SAVE_FILE_DAMAGED_KEPT", 1},
        {"SAVE_VALUES_MENDED", 1},
        {"STAR_PAY", 1},
        {"STAR_UP", 1},
        // Today's colony on the title: the date, and that date's best.
        {"TITLE_TODAYS_BEST", 2},
        {"TITLE_TODAYS_NEW", 1},
        {"UNABLE_POSITION", 0},
        {"WORKING_ABILITY", 1},
        // The wave's banner and the nest's news lines.
        {"WAVE_COMING", 2},
        {"WAVE_REMAINING", 2},
        {"WAVE_CLEARED", 1},
        {"ANT_DIED", 1},
        {"ANTS_COMBINED", 3},
        // The party's strength and its target's, when the party is weaker.
        {"MAP_ATTACK_WEAKER", 2},
        {"MAP_ATTACK_EMPTY", 0},
    };
    for (int type = 0; type <= 84; type += 3) {
      k[std::to_string(type) + "_NAME"] = 0;
      k[std::to_string(type) + "_EXPLANATION"] = 0;
    }
    return k;
  }();
  return keys;
}

// The set folds repeated keys into one, so comparing its size with the list's reveals a duplicate.
std::set<std::string> Keys(const ui::Language& language) {
  std::set<std::string> keys;
  for (const auto& entry : language.textKeyValueList) keys.insert(entry.key);
  return keys;
}

TEST(LanguageFiles, FourFilesInTheFixedOrderWithOneKeySetAndNoDuplicates) {
  const auto& languages = ShippedLanguages().languages;
  ASSERT_EQ(languages.size(), 4u);
  // The place in the list has to be the ID less one: the checks below take index 3 as English,
  // whose ID is 4.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(languages[static_cast<std::size_t>(i)].languageID, i + 1);
  const std::set<std::string> english = Keys(languages[3]);
  for (const ui::Language& language : languages) {
    SCOPED_TRACE(language.languageString);
    EXPECT_EQ(Keys(language), english);
    EXPECT_EQ(Keys(language).size(), language.textKeyValueList.size()) << "a key is repeated";
    for (const auto& entry : language.textKeyValueList) {
      EXPECT_FALSE(entry.value.empty()) << entry.key;
      // Undefined is what a lookup returns for a missing key, so such a text could not be told
      // from a gap.
      EXPECT_NE(entry.value, "Undefined") << entry.key;
    }
  }
  for (const auto& [key, count] : RuleKeys()) EXPECT_TRUE(english.count(key)) << key;
}

// A pattern takes exactly the values its caller passes: {0} .. {n-1}, each at least once, and
// nothing else in braces, so the formatter never refuses it.
TEST(LanguageFiles, PatternsTakeExactlyTheValuesTheirCallersPass) {
  const std::regex placeholder(R"(\{([0-9]+)\})");
  for (const ui::Language& language : ShippedLanguages().languages) {
    for (const auto& entry : language.textKeyValueList) {
      SCOPED_TRACE(language.languageString + " " + entry.key);
      const auto rule = RuleKeys().find(entry.key);
      // A key absent from RuleKeys must hold no placeholder, so a new pattern that takes values
      // has to be added there with its count.
      const int expected = rule == RuleKeys().end() ? 0 : rule->second;
      // A set, so that a language may repeat a placeholder or put {1} before {0}; what matters is
      // which numbers occur.
      std::set<int> used;
      for (auto it = std::sregex_iterator(entry.value.begin(), entry.value.end(), placeholder);
           it != std::sregex_iterator(); ++it)
        used.insert(std::stoi((*it)[1]));
      std::set<int> wanted;
      for (int i = 0; i < expected; ++i) wanted.insert(i);
      // For a count of 2 this wants 0 and 1: a text with only {0} fails, and so does one with {0}
      // and {2}.
      EXPECT_EQ(used, wanted);
      // A lone brace stays behind here, and the formatter would hand such a text back unfilled.
      const std::string stripped = std::regex_replace(entry.value, placeholder, "");
      EXPECT_EQ(stripped.find_first_of("{}"), std::string::npos) << "a stray brace";
      // One value is passed even to patterns that want two or three. That is too few for them, so
      // they must come back unchanged, as a text without placeholders does; a one-value pattern
      // must change, its {0} becoming 7.
      const std::string filled =
          expected == 0 ? ui::FormatText(entry.value) : ui::FormatText(entry.value, 7);
      if (expected == 1) {
        EXPECT_NE(filled, entry.value) << "the formatter refused it";
      } else {
        EXPECT_EQ(filled, entry.value);
      }
    }
  }
}

// Every key written in the game's code, as the first text given to a call that looks texts up,
// is in the files.
TEST(LanguageFiles, EveryKeyTheCodeAsksForIsThere) {
  // After the call's name and an optional template argument, the pattern skips whole quoted
  // strings until one made of capitals, digits and underscores, and captures it: in
  // AddCaption(parent, "label", "KEY") it passes over label and takes KEY. A semicolon stops it,
  // so a match stays inside one statement. The raw string has the delimiter re because the pattern
  // itself contains a closing bracket followed by a quote.
  const std::regex call(
      R"re(\b(?:GetText|Format|ShowWarning|ShowNotice|AddLocalizedLabel|AddCaption|LocalizationText)\s*(?:<[^>]*>)?\s*\((?:[^;"]|"[^"]*")*?"([A-Z][A-Z0-9_]*)")re");
  // at() throws when fewer than four files could be read, where a plain index would run past the
  // end.
  const std::set<std::string> english = Keys(ShippedLanguages().languages.at(3));
  // Counted so that a pattern that no longer matches anything cannot let the test pass.
  int found = 0;
  for (const auto& file :
       std::filesystem::recursive_directory_iterator(std::string(FORMICARY_SOURCE_DIR) + "/src")) {
    const auto ext = file.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(file.path());
    std::stringstream text;
    // The whole file goes into one string, since a call's arguments may run over several lines.
    text << in.rdbuf();
    const std::string source = text.str();
    for (auto it = std::sregex_iterator(source.begin(), source.end(), call);
         it != std::sregex_iterator(); ++it) {
      ++found;
      EXPECT_TRUE(english.count((*it)[1])) << (*it)[1] << " in " << file.path();
    }
  }
  EXPECT_GE(found, 8);  // the title, the paused notice, the map and the continue refusal at least
}

// Each localized label of the screens fits its box at close to its own size in every language.
TEST(LanguageFiles, ScreenLabelsFitTheirBoxesInEveryLanguage) {
  engine::sdl::FontSet fonts;
  // Without such a face the measured widths would mean nothing, so the test is skipped rather than
  // failed.
  if (!fonts.Face()) GTEST_SKIP() << "no font with Hangul, Kana and Han is installed";
  for (const std::string& scene :
       {engine::SceneType::START, engine::SceneType::MAIN, engine::SceneType::MAP}) {
    testing_support::GameFixture game;
    game.BootInto(scene);
    game.runtime.clock().timeScale = 0;
    // Passing true brings in inactive objects, so labels on closed panels are measured as well.
    for (ui::LocalizationText* text : game.runtime.FindObjectsOfType<ui::LocalizationText>(true)) {
      const engine::Label* label = text->gameObject().GetComponent<engine::Label>();
      ASSERT_NE(label, nullptr);
      for (int id = 1; id <= 4; ++id) {
        // Labels keep the text they took when the scene started, so each language's text is looked
        // up by its key instead of being read off the label.
        game.Language()->currentLanguageID = id;
        fonts.SetLanguage(ui::TextLanguageTag(id, "en"));
        const std::string shown = game.Language()->GetText(text->key);
        SCOPED_TRACE(scene + " " + text->key + " in language " + std::to_string(id) + ": " + shown);
        const auto layout =
            engine::sdl::LayoutText(fonts, shown, static_cast<int>(label->fontSize),
                                    static_cast<int>(label->box.x), static_cast<int>(label->box.y));
        // The layout may shrink a text to fit, but by no more than about 15 percent: a size of 40
        // may come down to 34.
        EXPECT_GE(layout.pixelSize, static_cast<int>(label->fontSize * 0.85f));
        for (int width : layout.widths) EXPECT_LE(width, static_cast<int>(label->box.x));
        EXPECT_LE(layout.height, static_cast<int>(label->box.y));
      }
    }
  }
}

// Every refusal the game shows fits the warning popup's text box in every language.
TEST(LanguageFiles, WarningsFitThePopupInEveryLanguage) {
  engine::sdl::FontSet fonts;
  if (!fonts.Face()) GTEST_SKIP() << "no font with Hangul, Kana and Han is installed";
  testing_support::GameFixture game;
  game.Boot();
  const engine::Label& box = *game.Warning()->aTxt;
  const std::pair<const char*, int> warnings[] = {{"ADS_EXHAUSTED", 0},
                                                  {"ALL_ANT_CHOICE", 0},
                                                  {"EXIST_DO_CROPS", 0},
                                                  {"EXIST_ENEMY", 0},
                                                  {"MAX_FOOD_LIMIT", 1},
                                                  {"NOT_SAVE_DATA", 0},
                                                  {"NO_ANT_FOR_DISCOVERY_CREATE", 0},
                                                  {"NO_EXPEDITITON_QUEEN", 0},
                                                  {"NO_HAVE_FOOD", 0},
                                                  {"NO_HAVE_SOIL", 0},
                                                  {"NO_HAVE_STAR", 0},
                                                  {"NO_TYPE_ANT", 0},
                                                  {"UNABLE_POSITION", 0},
                                                  // food tapped where it cannot go
                                                  {"FOOD_IN_SOIL", 0},
                                                  {"FOOD_ON_FILL_MARK", 0}};
  for (int id = 1; id <= 4; ++id) {
    game.Language()->currentLanguageID = id;
    fonts.SetLanguage(ui::TextLanguageTag(id, "en"));
    for (auto [key, values] : warnings) {
      // A pattern with a value is measured filled in, with 20 here, because the raw placeholder
      // would take up a different width.
      const std::string shown =
          values ? game.Language()->Format(key, 20) : game.Language()->Format(key);
      SCOPED_TRACE(std::string(key) + " in language " + std::to_string(id) + ": " + shown);
      const auto layout =
          engine::sdl::LayoutText(fonts, shown, static_cast<int>(box.fontSize),
                                  static_cast<int>(box.box.x), static_cast<int>(box.box.y));
      // Stricter than for the screen labels: a warning has to fit without any shrinking.
      EXPECT_EQ(layout.pixelSize, static_cast<int>(box.fontSize));
      EXPECT_LE(layout.height, static_cast<int>(box.box.y));
    }
  }
}

// Wordings a native reader asked for: the colony's own word in Korean, the in-game day rather
// than the real-world today, the enemy's strength as the thing compared, Japanese requests in
// the polite form, the colony (not its den) as what a new game replaces, and the colony's
// stock of food (not the food dropped in a tunnel) in the day's report.
TEST(LanguageFiles, ReviewedWordingsStand) {
  struct Case {
    int language;  // 1 Korean, 2 Chinese, 3 Japanese
    const char* key;
    const char* has;
    const char* lacks;
  };
  const Case cases[] = {
      {1, "SAVE_FAILED", "개미굴", "군락"},
      {1, "SAVE_FAILED_DISK_FULL", "개미굴", "군락"},
      {1, "SAVE_FAILED_LOCKED", "개미굴", "군락"},
      {1, "SAVE_FAILED_READ_ONLY", "개미굴", "군락"},
      {1, "SAVE_OLDER_USED", "개미굴로", "군락"},
      {1, "SAVE_UNREADABLE_KEPT", "새 개미굴로", "군락"},
      {1, "WAVE_BLOCKED", "이날", "오늘"},
      {1, "GAME_OVER_RETRY", "이날", "오늘"},
      {1, "BUILDING_PLACE_HINT", "'여기에 건설'을", "여기에 건설을"},
      {1, "MAP_ATTACK_WEAKER", "적 전투력({1})", "개미굴({1})"},
      {1, "MAP_ATTACK_WEAKER", "모두 잃게", "원정대를 잃게"},
      {2, "MAP_ATTACK_WEAKER", "低于敌方战力", "敌方蚁群"},
      {2, "NEW_GAME_QUESTION", "蚁群将会丢失", "蚁巢"},
      {2, "GAME_OVER_NEW", "蚁群", "蚁巢"},
      {2, "BUILDING_PLACE_HINT", "巢\u2060穴", "蚁\u2060巢"},
      {2, "WAVE_BLOCKED", "敌人，", "敌人："},
      {2, "GAME_OVER_DAYS", "存活天数", "坚持"},
      {2, "GAME_OVER_HATCHED", "孵化的蚂蚁", "孵化蚂蚁"},
      {3, "SAVE_FAILED", "もう一度お試しください", "どうぞ"},
      {3, "SAVE_FAILED_DISK_FULL", "空き容量を確保して", "空きを作って"},
      {3, "SAVE_FAILED_DISK_FULL", "もう一度お試しください", "どうぞ"},
      {3, "SAVE_FAILED_LOCKED", "もう一度お試しください", "どうぞ"},
      {3, "SAVE_FAILED_READ_ONLY", "もう一度お試しください", "どうぞ"},
      {3, "MAP_ATTACK_WEAKER", "は敵の戦力", "敵のコロニー"},
      {3, "NEW_GAME_QUESTION", "コロニー", "巣"},
      {3, "GAME_OVER_NEW", "コロニー", "巣"},
      {3, "FOOD_IN_SOIL", "エサ", "食べ物"},
      {3, "FOOD_ON_FILL_MARK", "エサ", "食べ物"},
      {3, "WAVE_CLEARED", "敵をすべて倒しました！星 +{0}", "追い払い"},
      {3, "VIEW_FOLLOW", "追いかける", "追跡"},
      // The day's report and its chart count the colony's stock, not the food dropped in a
      // tunnel; a place in the list of enemies holds no mark that also parts the list.
      {1, "REPORT_FOOD", "식량", "먹이"},
      {1, "CHART_FOOD", "식량", "먹이"},
      {1, "REPORT_NO_WAVE", "이날", "오늘"},
      {1, "REPORT_ENEMY_AT", "깊이 {1}칸", ","},
      {2, "REPORT_ENEMY_AT", "第{0}列深{1}格", "，"},
      {2, "GOAL_PIN_QUEEN", "通\u2060道", "地道"},
      {2, "GOAL_FOOD_EATEN", "通\u2060道", "地道"},
      {3, "REPORT_FOOD", "食\u2060料", "エサ"},
      {3, "CHART_FOOD", "食\u2060料", "エサ"},
      {3, "RECORDS_LONGEST", "日ごと", "毎日"},
  };
  testing_support::GameFixture game;
  game.Boot();
  for (const Case& c : cases) {
    game.Language()->currentLanguageID = c.language;
    const std::string text = game.Language()->GetText(c.key);
    SCOPED_TRACE(std::string(c.key) + " in language " + std::to_string(c.language) + ": " + text);
    EXPECT_NE(text.find(c.has), std::string::npos);
    EXPECT_EQ(text.find(c.lacks), std::string::npos);
  }
}

// Phrases that read wrongly when a line breaks inside them stay whole at any width.
TEST(LanguageFiles, JapaneseHowToKeepsItsPhrasesWhole) {
  engine::sdl::FontSet fonts;
  if (!fonts.Face()) GTEST_SKIP() << "no font with Hangul, Kana and Han is installed";
  fonts.SetLanguage(ui::TextLanguageTag(3, "en"));
  testing_support::GameFixture game;
  game.Boot();
  game.Language()->currentLanguageID = 3;
  const std::pair<const char*, const char*> phrases[] = {
      {"HOWTO_DIG", "手の空いた"}, {"HOWTO_DIG", "1つ"}, {"HOWTO_FILL", "1つ"}};
  const auto plain = [](std::string text) {
    for (std::size_t at; (at = text.find("\u2060")) != std::string::npos;) text.erase(at, 3);
    return text;
  };
  for (const auto& [key, phrase] : phrases) {
    const std::string text = game.Language()->GetText(key);
    ASSERT_NE(plain(text).find(phrase), std::string::npos) << key;
    for (int width = 200; width <= 700; width += 4) {
      SCOPED_TRACE(std::string(key) + " at " + std::to_string(width) + " px: " + phrase);
      const auto layout = engine::sdl::LayoutText(fonts, text, 30, width, 0);
      int whole = 0;
      for (const std::string& line : layout.lines) {
        const std::string shown = plain(line);
        for (std::size_t at = shown.find(phrase); at != std::string::npos;
             at = shown.find(phrase, at + 1))
          ++whole;
      }
      EXPECT_EQ(whole, 1);
    }
  }
}

}  // namespace
