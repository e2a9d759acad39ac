#include "services/version_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "services/utf8_text.h"

namespace {

using services::ExtractStoreVersion;
using services::VersionNumber;

const std::string kTail(40, '.');

TEST(VersionPageTest, ExtractsTheVersionWhereTheRulePutsIt) {
  struct Case {
    std::string page;
    std::string installed;
    std::optional<std::string> version;
  };
  const Case cases[] = {
      {"<span>0.0.1.6</span>" + kTail, "0.0.1.5", "0.0.1.6"},
      // As many letters as the installed version has, trimmed.
      {"<span>0.0.1.6 </span>" + kTail, "0.0.1.10", "0.0.1.6"},
      {"<span>0.0.1.16</span>" + kTail, "0.0.1.5", "0.0.1.1"},
      // A ">" past the version: the letters after it are taken as they come.
      {"x 0.0.2.0</b>abcdefghijklmnopqrstuvwxyz", "0.0.1.5", "abcdefg"},
      // Only the first "0.0." counts.
      {"<i>0.0.3.1</i><b>0.0.9.9</b>" + kTail, "0.0.1.5", "0.0.3.1"},
      // The piece is counted in letters, not bytes: eight Korean letters are 8 of its 30,
      // not 24, so the ">" after them still lies inside it...
      {" 0.0.1.7 개개개개개개개개>0.0.1.8" + kTail, "0.0.1.5", "0.0.1.8"},
      // ...and ten of them do not make up a piece of 30.
      {"<b>0.0.1.7 개개개개개개개개개개", "0.0.1.5", std::nullopt},
      // Places the rule cannot take: no "0.0.", none before it, a short piece, no ">", too
      // few letters after the ">".
      {"<b>1.0.1.7</b>" + kTail, "0.0.1.5", std::nullopt},
      {"0.0.1.7</b>" + kTail, "0.0.1.5", std::nullopt},
      {"<b>0.0.1.7</b>", "0.0.1.5", std::nullopt},
      {" 0.0.1.7 ------------------------------", "0.0.1.5", std::nullopt},
      {" 0.0.1.7" + std::string(15, 'a') + ">" + kTail, "0.0.1.5", std::nullopt},
      {" 0.0.1.7" + std::string(14, 'a') + ">" + kTail, "0.0.1.5", "......."},
      {"", "0.0.1.5", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExtractStoreVersion(c.page, c.installed), c.version) << c.page;
}

TEST(VersionPageTest, WeighsFourPartVersions) {
  struct Case {
    std::string text;
    std::optional<std::int64_t> number;
  };
  const Case cases[] = {
      {"0.0.1.5", 15},
      {"0.0.1.6", 16},
      {"0.0.1.10", 20},
      {"0.0.2.0", 20},
      {"1.2.3.4", 1234},
      {"2147483647.0.0.0", std::int64_t{2147483647} * 1000},
      {"2147483648.0.0.0", std::nullopt},
      {"0.0.1", std::nullopt},
      {"0.0.1.5.1", std::nullopt},
      {"0.0..5", std::nullopt},
      {"0.0.1.5 ", std::nullopt},
      {"0.0.-1.5", std::nullopt},
      {"0.0.1.x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(VersionNumber(c.text), c.number) << c.text;
}

TEST(VersionPageTest, MalformedUtf8ReadsAsReplacementLetters) {
  EXPECT_EQ(services::DecodeUtf8("a\xFF"
                                 "b"),
            std::u32string(U"a\uFFFDb"));
  EXPECT_EQ(services::DecodeUtf8("\xE2\x82"), std::u32string(U"\uFFFD"));
  EXPECT_EQ(services::DecodeUtf8("\xC0\xAF"), std::u32string(U"\uFFFD\uFFFD"));
  EXPECT_EQ(services::DecodeUtf8("\xED\xA0\x80"), std::u32string(U"\uFFFD"));
  EXPECT_EQ(services::DecodeUtf8("개미"), std::u32string(U"개미"));
  EXPECT_EQ(services::ToWellFormedUtf8("a\xFF"), "a\xEF\xBF\xBD");
}

// Names sent to the character server keep their well-formed bytes as they are and put one
// U+FFFD where the letters decoding them would hold one, whatever the bytes.
TEST(VersionPageTest, WellFormedBytesAreTheDecodedLettersWrittenAgain) {
  const std::string cases[] = {"",
                               "queen",
                               "개미 女王 アリ",
                               "\xF0\x9F\x90\x9C",  // four bytes
                               "a\xFF\xFE"
                               "b",
                               "\xE2\x82",  // cut short
                               "\xE2\x82"
                               "x",                 // cut by a letter
                               "\xC0\xAF",          // overlong
                               "\xED\xA0\x80",      // a surrogate
                               "\xF4\x90\x80\x80",  // past U+10FFFF
                               "\x80\x80"
                               "end"};
  for (const std::string& bytes : cases)
    EXPECT_EQ(services::ToWellFormedUtf8(bytes), services::EncodeUtf8(services::DecodeUtf8(bytes)))
        << bytes;
  std::mt19937 random(20261225);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 24, '\0');
    for (char& b : bytes)
      b = static_cast<char>(random() % 4 == 0 ? 0x80 + random() % 0x80 : random());
    ASSERT_EQ(services::ToWellFormedUtf8(bytes), services::EncodeUtf8(services::DecodeUtf8(bytes)))
        << round;
  }
  EXPECT_EQ(services::ToWellFormedUtf8("개\xFF미"), "개\xEF\xBF\xBD미");
}

}  // namespace
