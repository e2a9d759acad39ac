/*
 * Checks the way from language files to text on screen: XML is read into languages, one language
 * is chosen, keys are looked up with English as the fallback, patterns are filled and the renderer
 * gets a language tag. LanguageTest boots a bare runtime with handwritten files, so lookups can be
 * tested apart from the game, while other tests boot the whole game through GameFixture. The
 * stored choice and the device's language are set before booting, because the manager settles the
 * language then and goes straight on to the title.
 */
#include "ui/language_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

#include "engine/components.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "support/fake_backend.h"
#include "support/game_fixture.h"
#include "ui/localization_text.h"

namespace {

using ui::LanguageManager;
using ui::TextAsset;

bool LoggedContaining(const std::string& part) {
  auto lines = engine::Log::Recent();
  return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
    return l.text.find(part) != std::string::npos;
  });
}

// A runtime whose scene "boot" holds one language manager with the given files; "start" is
// where the manager sends the game once it has read them.
class LanguageTest : public ::testing::Test {
 protected:
  // The recent log lines are shared by all tests in the process, so they are cleared before each
  // one.
  LanguageTest() : runtime(backend, &store, std::make_unique<engine::ManualWallClock>(0)) {
    engine::Log::SetEcho(false);
    engine::Log::ClearRecent();
    runtime.RegisterScene("start", [](engine::Runtime&) {});
  }
  LanguageManager& Boot(std::vector<TextAsset> files, const std::string& systemLanguage = "en") {
    runtime.SetSystemLanguage(systemLanguage);
    // The files are captured by value because the registered builder outlives this call. They can
    // be set after the component is added because it reads them later, when it starts.
    runtime.RegisterScene("boot", [files](engine::Runtime& rt) {
      rt.CreateObject("LanguageManager").AddComponent<LanguageManager>().languageFiles = files;
    });
    runtime.LoadSceneNow("boot");
    return *LanguageManager::Instance();
  }
  testing_support::FakeBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
};

TextAsset File(const std::string& name, const std::string& body) {
  return {name, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + body};
}

TEST_F(LanguageTest, StartReadsEveryFileKeepsItselfAndOpensTheTitle) {
  LanguageManager& manager = Boot(
      {File("a.xml", R"(<Language ID="4" LANG="English"><Text key="HI">Hello</Text></Language>)"),
       File("b.xml", R"(<Language ID="1" LANG="Korean"><Text key="HI">안녕</Text></Language>)")});
  EXPECT_EQ(runtime.SceneName(), "start");
  ASSERT_EQ(manager.languages.size(), 2u);
  // The list keeps the order of the files, not of their IDs: English with ID 4 stays ahead of
  // Korean with ID 1.
  EXPECT_EQ(manager.languages[0].languageString, "English");
  EXPECT_EQ(manager.languages[1].languageID, 1);
  EXPECT_EQ(manager.GetText("HI"), "Hello");
  manager.currentLanguageID = 1;
  EXPECT_EQ(manager.GetText("HI"), "안녕");
}

TEST_F(LanguageTest, EntriesAreReadWhateverTheirElementNameWithAllTheirText) {
  LanguageManager& manager = Boot({File("a.xml", R"(<Language ID="4" LANG="English">
    <Text key="A">one</Text>
    <Entry key="B">two <b>bold</b> words<![CDATA[ <raw> ]]></Entry>
    <x key="C"/>
    <!-- comments are not entries -->
  </Language>)")});
  ASSERT_EQ(manager.languages[0].textKeyValueList.size(), 3u);
  EXPECT_EQ(manager.GetText("A"), "one");
  // Inner tags are dropped but their text stays, and the CDATA section is taken literally with its
  // angle brackets and outer spaces.
  EXPECT_EQ(manager.GetText("B"), "two bold words <raw> ");
  EXPECT_EQ(manager.GetText("C"), "");
}

TEST_F(LanguageTest, LookupRules) {
  LanguageManager& manager = Boot({
      File("first.xml",
           "<Language ID=\"4\" LANG=\"en\">"
           "<T key=\"DUP\">first</T><T key=\"DUP\">second</T>"
           "<T key=\"Case\">cased</T>"
           "<T key=\"BREAK\">one\\ntwo</T>"
           "<T key=\"TYPED\">one\ntwo</T></Language>"),
      File("second.xml",
           "<Language ID=\"4\" LANG=\"en2\">"
           "<T key=\"DUP\">from the later file</T>"
           "<T key=\"GAP\">filled by the later file</T></Language>"),
  });
  // Both files carry ID 4, so they act as one language: the first entry found wins, within a file
  // and across files, and a later file only fills keys the earlier one lacks.
  EXPECT_EQ(manager.GetText("DUP"), "first");
  EXPECT_EQ(manager.GetText("GAP"), "filled by the later file");
  EXPECT_EQ(manager.GetText("case"), "Undefined");
  EXPECT_EQ(manager.GetText("CASE"), "Undefined");
  EXPECT_EQ(manager.GetText("Case"), "cased");
  EXPECT_EQ(manager.GetText("BREAK"), "one\ntwo");
  // The backslash and n stay two characters in the stored value and become a line break on lookup.
  // BREAK is at index 3 because both DUP entries remain in the list.
  EXPECT_EQ(manager.languages[0].textKeyValueList[3].value, "one\\ntwo");
  EXPECT_EQ(manager.GetText("TYPED"), "one\ntwo");
  EXPECT_EQ(manager.GetText("MISSING"), "Undefined");
}

TEST_F(LanguageTest, WhatALanguageLacksComesFromEnglishAndEachGapIsLoggedOnce) {
  LanguageManager& manager = Boot({
      File("en.xml",
           "<Language ID=\"4\" LANG=\"en\"><T key=\"HI\">Hello</T>"
           "<T key=\"BYE\">Bye\\nnow</T></Language>"),
      File("ko.xml", "<Language ID=\"1\" LANG=\"ko\"><T key=\"HI\">안녕</T></Language>"),
  });
  struct Case {
    std::int32_t language;
    const char* key;
    const char* text;
    const char* logged;  // once, at the first asking
  };
  // Order matters, as the manager remembers what it has told. Languages 3 and 99 have no file, so
  // the message names the whole language; NOWHERE is told once for language 1 and again for
  // language 4. The English text of BYE gets its line break too.
  const Case cases[] = {
      {1, "HI", "안녕", nullptr},
      {1, "BYE", "Bye\nnow", "language 1 has no text \"BYE\": English is shown"},
      {3, "HI", "Hello", "language 3 has no texts: English is shown instead"},
      {99, "BYE", "Bye\nnow", "language 99 has no texts"},
      {1, "NOWHERE", "Undefined", "no text \"NOWHERE\" in language 1 nor in English"},
      {4, "NOWHERE", "Undefined", "no text \"NOWHERE\" in language 4 nor in English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    manager.currentLanguageID = c.language;
    engine::Log::ClearRecent();
    EXPECT_EQ(manager.GetText(c.key), c.text);
    if (c.logged) {
      EXPECT_TRUE(LoggedContaining(c.logged));
    } else {
      EXPECT_TRUE(engine::Log::Recent().empty());
    }
    // The second asking has to give the same text in silence, or a key looked up repeatedly would
    // flood the log.
    engine::Log::ClearRecent();
    EXPECT_EQ(manager.GetText(c.key), c.text);
    EXPECT_TRUE(engine::Log::Recent().empty()) << "a gap is told once";
  }
}

TEST_F(LanguageTest, AnUnreadableFileIsNamedAndItsLanguageShowsEnglish) {
  LanguageManager& manager =
      Boot({File("korean.xml", "<Language ID=\"1\" LANG=\"ko\"><T key=\"HI\">안녕</X></Language>"),
            File("english.xml", R"(<Language ID="4" LANG="en"><T key="HI">Hello</T></Language>)")},
           "ko");
  EXPECT_TRUE(
      LoggedContaining("language file skipped, its language shows the English texts: "
                       "korean.xml:2:"));
  // The device's language stays chosen though its file was skipped; only the texts come from
  // English.
  EXPECT_EQ(manager.currentLanguageID, ui::kKorean);
  EXPECT_EQ(manager.GetText("HI"), "Hello");
}

TEST_F(LanguageTest, MalformedFileIsReportedWithItsNameAndLineAndSkipped) {
  LanguageManager& manager = Boot({
      File("broken.xml",
           "<Language ID=\"1\" LANG=\"ko\">\n<T key=\"A\">a</T>\n<T key=\"B\">b</X>\n"),
      File("noid.xml", "<Language LANG=\"ko\"><T key=\"A\">a</T></Language>"),
      File("good.xml", R"(<Language ID="4" LANG="en"><T key="A">fine</T></Language>)"),
  });
  // noid.xml is well formed but has no ID, so it is dropped like the broken one, and the single
  // good file is enough to reach the title.
  ASSERT_EQ(manager.languages.size(), 1u);
  EXPECT_EQ(manager.GetText("A"), "fine");
  EXPECT_EQ(runtime.SceneName(), "start");
  EXPECT_TRUE(LoggedContaining("broken.xml:4:"));
  EXPECT_TRUE(LoggedContaining("noid.xml:"));
}

TEST(LanguageChoice, StoredChoiceWinsOverTheSystemLanguage) {
  testing_support::GameFixture game("ko");
  game.store.SetInt("Lang", 3);
  game.Boot();
  EXPECT_EQ(game.Language()->currentLanguageID, ui::kJapanese);
  EXPECT_EQ(game.LabelText("continueText"), "つづきから");
}

TEST(LanguageChoice, WithoutAStoredChoiceTheSystemLanguageDecidesAndIsNotStored) {
  const std::pair<const char*, const char*> cases[] = {
      {"zh-Hant", "继续游戏"}, {"de", "Continue"}, {"ko", "이어하기"}};
  for (auto [system, continueText] : cases) {
    SCOPED_TRACE(system);
    testing_support::GameFixture game(system);
    game.store.SetInt("Lang", 0);  // 0 counts as no choice
    game.Boot();
    EXPECT_EQ(game.LabelText("continueText"), continueText);
    // Were the device's language written back, a later change of it would no longer have an
    // effect.
    EXPECT_EQ(game.store.GetInt("Lang"), std::optional<std::int32_t>(0));
  }
}

TEST(LanguageIds, SystemLanguageMapping) {
  // Tags with a hyphen or underscore and full names are both taken, and anything unknown gives
  // English. kok begins with ko but is a different language, so a plain prefix test would be wrong
  // here.
  const std::pair<const char*, int> cases[] = {
      {"ko", 1},
      {"ko-KR", 1},
      {"ko_KR", 1},
      {"Korean", 1},
      {"zh", 2},
      {"zh-Hans", 2},
      {"zh-Hant", 2},
      {"zh_TW", 2},
      {"Chinese", 2},
      {"ChineseSimplified", 2},
      {"ChineseTraditional", 2},
      {"ja", 3},
      {"ja-JP", 3},
      {"Japanese", 3},
      {"en", 4},
      {"en-GB", 4},
      {"de", 4},
      {"fr", 4},
      {"", 4},
      {"Unknown", 4},
      {"kok", 4},
  };
  for (auto [tag, id] : cases) EXPECT_EQ(LanguageManager::LanguageIdFor(tag), id) << tag;
}

TEST(LanguageAssets, MissingFilesAreLoggedAndTheirLanguageShowsEnglish) {
  engine::Log::SetEcho(false);
  engine::Log::ClearRecent();
  // The process ID keeps test runs at the same time out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("formicary-lang-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "lang");
  std::filesystem::copy_file(testing_support::SourceAssetDir() + "/lang/english.xml",
                             dir / "lang" / "english.xml",
                             std::filesystem::copy_options::overwrite_existing);
  // The assets are held in memory, so the folder can be removed before they are used.
  const auto assets = ui::LoadLanguageAssets(dir.string());
  std::filesystem::remove_all(dir);
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_TRUE(LoggedContaining("korean.xml"));

  testing_support::GameFixture game("ko");
  game.runtime.RegisterScene("boot", [assets](engine::Runtime& rt) {
    rt.CreateObject("LanguageManager").AddComponent<LanguageManager>().languageFiles = assets;
  });
  game.runtime.LoadSceneNow("boot");
  ASSERT_NE(game.Language(), nullptr);
  EXPECT_EQ(game.Language()->currentLanguageID, ui::kKorean);
  EXPECT_EQ(game.Language()->GetText("TITLE_NEW_GAME"), "New game");
  EXPECT_EQ(game.LabelText("startGameText"), "New game");
}

TEST(TextFormat, PatternsAreFilledAndBadOnesShownAsTheyStand) {
  engine::Log::SetEcho(false);
  engine::Log::ClearRecent();
  EXPECT_EQ(ui::FormatText("Day {0}", 3), "Day 3");
  // The number picks the value, not the order: {1} is 5 and {0} is 2.
  EXPECT_EQ(ui::FormatText("{1} of {0}", 2, 5), "5 of 2");
  EXPECT_EQ(ui::FormatText("Speed {0}", 0.5f), "Speed 0.5");
  EXPECT_EQ(ui::FormatText("Attack {0}", 17.0f), "Attack 17");
  EXPECT_EQ(ui::FormatText("Damage {0}", -2), "Damage -2");
  EXPECT_EQ(ui::FormatText("No values"), "No values");
  // Has to come before the bad patterns, as their messages would stay in the log.
  EXPECT_FALSE(LoggedContaining("cannot be filled"));
  EXPECT_EQ(ui::FormatText("Broken {0", 1), "Broken {0");
  EXPECT_EQ(ui::FormatText("Two {0} {1}", 1), "Two {0} {1}");
  EXPECT_EQ(ui::FormatText("Brace { alone"), "Brace { alone");
  EXPECT_TRUE(LoggedContaining("Broken {0"));
}

TEST(LocalizationTextLabels, TakeTheirTextWhenTheSceneStartsAndKeepIt) {
  testing_support::GameFixture game("ja");
  game.Boot();
  EXPECT_EQ(game.LabelText("startGameText"), "ニューゲーム");
  game.Language()->currentLanguageID = ui::kChinese;
  // Frames alone do not refresh a label; the scene has to be loaded again, which the manager
  // survives with its new language.
  game.Frames(2);
  EXPECT_EQ(game.LabelText("startGameText"), "ニューゲーム");
  game.runtime.LoadSceneNow("start");
  EXPECT_EQ(game.LabelText("startGameText"), "新游戏");
}

}  // namespace

// Each language is drawn in its own face: the manager hands the renderer the tag of the
// language on screen, and Chinese follows the device's script.
TEST(TextLanguage, TagFollowsTheLanguageAndTheDevicesChineseScript) {
  struct Case {
    std::int32_t id;
    const char* system;
    const char* tag;
  };
  // Only Chinese looks at the device: zh-Hant, zh_TW, zh-HK and ChineseTraditional give the
  // Traditional tag, the other devices here the Simplified one, even an English device. An ID of 0
  // falls back to en.
  const Case cases[] = {
      {ui::kKorean, "en", "ko"},
      {ui::kJapanese, "ko", "ja"},
      {ui::kEnglish, "ja", "en"},
      {0, "de", "en"},
      {ui::kChinese, "zh-Hans", "zh-Hans"},
      {ui::kChinese, "zh", "zh-Hans"},
      {ui::kChinese, "en", "zh-Hans"},
      {ui::kChinese, "zh-Hant", "zh-Hant"},
      {ui::kChinese, "zh_TW", "zh-Hant"},
      {ui::kChinese, "zh-HK", "zh-Hant"},
      {ui::kChinese, "ChineseTraditional", "zh-Hant"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::TextLanguageTag(c.id, c.system), c.tag) << c.id << " " << c.system;
}

TEST(TextLanguage, TheFrameCarriesTheLanguageOnScreenAndFollowsAChange) {
  testing_support::GameFixture game("zh-Hant");
  game.store.SetInt("Lang", 3);
  game.Boot();
  // The tag is passed on as a frame runs, so each check needs a frame first. The stored Japanese
  // comes ahead of the device's Chinese, whose script counts once Chinese is chosen.
  game.runtime.Frame(1.0 / 60);
  EXPECT_EQ(game.runtime.textLanguage(), "ja");
  EXPECT_EQ(game.runtime.BuildDrawList().textLanguage, "ja");
  game.Language()->currentLanguageID = ui::kChinese;
  game.runtime.Frame(1.0 / 60);
  EXPECT_EQ(game.runtime.BuildDrawList().textLanguage, "zh-Hant");
}
