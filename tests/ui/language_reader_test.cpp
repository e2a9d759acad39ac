// The language reader against hostile files: whitespace kept as written, nesting of any depth,
// an entry too long to show, and placeholders that ask for absurd widths.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "ui/language_file.h"
#include "ui/text_format.h"

namespace {

bool LoggedContaining(const std::string& part) {
  engine::Log::Pump();
  for (const auto& line : engine::Log::Recent())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

class LanguageReaderTest : public ::testing::Test {
 protected:
  LanguageReaderTest() {
    engine::Log::SetEcho(false);
    engine::Log::ClearRecent();
  }
  ~LanguageReaderTest() override { engine::Log::SetEcho(true); }
  // The first entry's value of a file with `entries` under its root.
  static std::string ValueOf(const std::string& entries) {
    std::string error;
    const auto language = ui::ReadLanguageFile(
        {"t.xml", "<Language ID=\"4\" LANG=\"en\">" + entries + "</Language>"}, &error);
    EXPECT_TRUE(language) << error;
    if (!language || language->textKeyValueList.empty()) return "<none>";
    return language->textKeyValueList[0].value;
  }
};

TEST_F(LanguageReaderTest, AnEntryIsAllTheTextInsideItWhitespaceIncluded) {
  const std::pair<const char*, const char*> cases[] = {
      {"<T key=\"k\"><b>A</b> <i>B</i></T>", "A B"},
      {"<T key=\"k\">  </T>", "  "},
      {"<T key=\"k\"> padded </T>", " padded "},
      {"<T key=\"k\"><b>A</b>\n  <i>B</i></T>", "A\n  B"},
      {"<T key=\"k\">a<b> <c>b</c> </b>c</T>", "a b c"},
      {"<T key=\"k\"><![CDATA[ ]]>x</T>", " x"},
  };
  for (auto [entries, value] : cases) EXPECT_EQ(ValueOf(entries), value) << entries;
}

TEST_F(LanguageReaderTest, DeeplyNestedEntriesAreReadWithoutRecursion) {
  // Far deeper than a recursive walk's stack allows under the sanitizers.
  const int depth = 200000;
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<b>";
    close += "</b>";
  }
  EXPECT_EQ(ValueOf("<T key=\"deep\">x" + open + "y" + close + "z</T><T key=\"next\">n</T>"),
            "xyz");
}

TEST_F(LanguageReaderTest, AnEntryLongerThanTheCapIsCutAtALetterAndNamed) {
  std::string letters;
  while (letters.size() < 2 * ui::kMaxEntryBytes) letters += "\xEA\xB0\x9C";  // 개
  const std::string value = ValueOf("\n<T key=\"HUGE\">" + letters + "</T>");
  EXPECT_LE(value.size(), ui::kMaxEntryBytes);
  EXPECT_GT(value.size(), ui::kMaxEntryBytes - 3);
  EXPECT_EQ(value.size() % 3, 0u) << "whole letters only";
  EXPECT_TRUE(LoggedContaining("t.xml:2: the text of \"HUGE\" is cut"));
  // A megabyte spread over nested pieces is cut the same way.
  std::string pieces;
  for (int i = 0; i < 100000; ++i) pieces += "<p>0123456789</p>";
  EXPECT_EQ(ValueOf("<T key=\"MANY\">" + pieces + "</T>").size(), ui::kMaxEntryBytes);
}

TEST_F(LanguageReaderTest, PlaceholderWidthsAndPrecisionsAreCapped) {
  const std::string wide(ui::kMaxPlaceholderWidth, ' ');
  struct Case {
    const char* pattern;
    std::string text;
    bool capped;
  };
  const Case cases[] = {
      {"{0:>100000000}", wide.substr(1) + "7", true},
      {"{0:>2147483647}", wide.substr(1) + "7", true},
      {"{0:99999999999999999999999}", wide.substr(1) + "7", true},
      {"{0:*^1001}|", std::string(499, '*') + "7" + std::string(500, '*') + "|", true},
      {"{0:>4}", "   7", false},
      {"{0:05}", "00007", false},
      {"{{0:>100000000}}", "{0:>100000000}", false},
      {"Day {0}", "Day 7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    engine::Log::ClearRecent();
    EXPECT_EQ(ui::FormatText(c.pattern, 7), c.text);
    EXPECT_EQ(LoggedContaining("is cut to 1000"), c.capped);
  }
  // A fill of several bytes, or a stray byte that only looks like a letter's lead, still
  // leaves its width to the cap.
  for (const char* pattern : {"{0:\xEA\xB0\x9C>100000000}", "{0:\xFD>100000000}"}) {
    engine::Log::ClearRecent();
    EXPECT_LE(ui::FormatText(pattern, 7).size(), 4 * ui::kMaxPlaceholderWidth) << pattern;
    EXPECT_TRUE(LoggedContaining("is cut to 1000")) << pattern;
  }
  engine::Log::ClearRecent();
  const std::string precise = ui::FormatText("{0:.5000f}", 0.5f);
  EXPECT_EQ(precise.rfind("0.5000", 0), 0u);
  EXPECT_LE(precise.size(), 2 + ui::kMaxPlaceholderWidth);
  EXPECT_TRUE(LoggedContaining("is cut to 1000"));
  // A width taken from a value could be anything: the pattern is shown as it stands.
  EXPECT_EQ(ui::FormatText("{0:>{1}}", 7, 2000000000), "{0:>{1}}");
  EXPECT_TRUE(LoggedContaining("takes its width from a value"));
  EXPECT_EQ(ui::FormatText("{0:.{1}}", 0.5f, 2000000000), "{0:.{1}}");
}

}  // namespace
