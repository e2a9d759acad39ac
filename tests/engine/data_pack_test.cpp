/*
 * Checks that a record of typed values written as one comma-separated line reads back equal, and
 * that number text stays the same under any locale. The tests build records, compare them with
 * literal text in both directions, and count warnings in the shared log to tell silent outcomes
 * from reported ones. Tests on the DataPack fixture start with that log empty and its echo off.
 * The later tests switch the process to a decimal-comma locale and set the line format beside the
 * JSON one.
 */
#include "engine/data_pack.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>
#include <string>

#include "engine/json.h"
#include "engine/log.h"

namespace engine {
namespace {

DataPackRecord Record(std::initializer_list<DataPackRecord::Entry> entries) {
  DataPackRecord record;
  for (const auto& [key, value] : entries) {
    // A refused entry fails the test, but the record still comes back without it, so a later
    // comparison may fail too.
    EXPECT_TRUE(record.Add(key, value)) << key;
  }
  return record;
}

int WarningCount() {
  int count = 0;
  // Counts only what the recent log holds, so a caller wanting the warnings of one call must clear
  // it first.
  for (const LogLine& line : Log::Recent()) {
    if (line.level == LogLevel::Warning) ++count;
  }
  return count;
}

class DataPack : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by the whole process, so TearDown turns the echo back on for whatever test
    // runs next.
    Log::SetEcho(false);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetEcho(true); }
};

TEST_F(DataPack, EncodesEntriesInOrderAfterTheMarker) {
  const DataPackRecord user = Record({{"foodCount", 980}, {"foodLevel", 2}});
  // Each entry takes three fields: key, value and a letter for the kind.
  EXPECT_EQ(EncodeDataPackString(user), "a,foodCount,980,i,foodLevel,2,i");
  EXPECT_EQ(DecodeDataPackString("a,foodCount,980,i,foodLevel,2,i"), user);

  EXPECT_EQ(EncodeDataPackString(DataPackRecord()), "a");
  // The marker alone is a valid empty record, which is different from no record at all.
  const auto empty = DecodeDataPackString("a");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->Empty());
}

TEST_F(DataPack, EveryKindRoundTripsWithItsType) {
  const DataPackRecord record = Record({{"x", 5}, {"y", 0.5f}});
  EXPECT_EQ(EncodeDataPackString(record), "a,x,5,i,y,0.5,f");
  const auto back = DecodeDataPackString("a,x,5,i,y,0.5,f");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->GetInt("x"), 5);
  // Getters do not convert: an integer 5 is not found as a float, nor 0.5 as an integer.
  EXPECT_FALSE(back->GetFloat("x").has_value());
  EXPECT_EQ(back->GetFloat("y"), 0.5f);
  EXPECT_FALSE(back->GetInt("y").has_value());

  // Covers both ends of the 32-bit range and empty fields: an empty value gives "blank,,s", and an
  // empty key leaves two commas in a row before -3.
  const DataPackRecord mixed = Record({{"min", std::numeric_limits<std::int32_t>::min()},
                                       {"max", std::numeric_limits<std::int32_t>::max()},
                                       {"on", true},
                                       {"off", false},
                                       {"name", std::string("queen")},
                                       {"blank", std::string()},
                                       {"", -3}});
  const std::string text = EncodeDataPackString(mixed);
  EXPECT_EQ(
      text,
      "a,min,-2147483648,i,max,2147483647,i,on,True,b,off,False,b,name,queen,s,blank,,s,,-3,i");
  EXPECT_EQ(DecodeDataPackString(text), mixed);
}

TEST_F(DataPack, NoRecordWithoutTheMarker) {
  // The marker must be the whole first field, so "ab", "a " with a space and a capital A all fail.
  for (const char* text : {"", "b", "A", "ab,x,5,i", "A,x,5,i", ",a", " a", "a ,x,5,i"}) {
    EXPECT_FALSE(DecodeDataPackString(text).has_value()) << text;
  }
  EXPECT_EQ(WarningCount(), 0);  // a missing key is the normal case of a new game
}

TEST_F(DataPack, ReadsBooleansInEitherCase) {
  // The first "a" is the marker and the second is a key. Whatever case was read, writing gives
  // True or False.
  const auto record = DecodeDataPackString("a,a,true,b,b,TRUE,b,c,tRuE,b,d,false,b,e,FALSE,b");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(EncodeDataPackString(*record), "a,a,True,b,b,True,b,c,True,b,d,False,b,e,False,b");
}

TEST_F(DataPack, TagIsTheFirstCharacterAndUnknownTagsAreSkipped) {
  // Splits into (x,5,int), (old,7,q), (gone,,), (y,1.5,float) and (z,hi,s); the second and third
  // are dropped, one for an unknown tag and one for an empty one.
  const auto record = DecodeDataPackString("a,x,5,int,old,7,q,gone,,,y,1.5,float,z,hi,s");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(*record, Record({{"x", 5}, {"y", 1.5f}, {"z", std::string("hi")}}));
  // A skipped triple may repeat a key that is read elsewhere.
  EXPECT_EQ(DecodeDataPackString("a,x,5,i,x,6,I"), Record({{"x", 5}}));
  EXPECT_EQ(WarningCount(), 0);
}

TEST_F(DataPack, RejectsUnreadableTextsWithALogLine) {
  // One bad entry rejects the whole text, even after good ones. The cases are incomplete triples,
  // integers one past either limit or not plain digits, floats that are malformed, not finite or
  // too large, booleans other than the two words, and a key repeated with the same or another
  // kind.
  const char* texts[] = {
      "a,",
      "a,x",
      "a,x,5",
      "a,x,5,i,y",
      "a,x,5,i,y,6",
      "a,x,5.5,i",
      "a,x,2147483648,i",
      "a,x,-2147483649,i",
      "a,x,,i",
      "a,x, 5,i",
      "a,x,+5,i",
      "a,x,5x,i",
      "a,x,0x10,i",
      "a,y,abc,f",
      "a,y,,f",
      "a,y,1.5.,f",
      "a,y,nan,f",
      "a,y,inf,f",
      "a,y,1e39,f",
      "a,on,yes,b",
      "a,on,1,b",
      "a,on,,b",
      "a,x,5,i,x,6,i",
      "a,x,5,i,x,hi,s",
  };
  for (const char* text : texts) {
    Log::ClearRecent();
    EXPECT_FALSE(DecodeDataPackString(text).has_value()) << text;
    EXPECT_EQ(WarningCount(), 1) << text;
  }
}

TEST_F(DataPack, FloatsWithAtMostSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // Seven digits turn 12345678 into 1.234568e+07, and the exponent form begins below 0.0001. The
  // largest float rounds down to 3.402823e+38, so it still reads back as finite.
  const Case cases[] = {
      {100.0f, "100"},
      {37.5f, "37.5"},
      {1.0f / 3.0f, "0.3333333"},
      {100.0f / 3.0f, "33.33333"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {-2.5f, "-2.5"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568e+07"},
      {1e8f, "1e+08"},
      {0.0001f, "0.0001"},
      {1e-5f, "1e-05"},
      {16777216.0f, "1.677722e+07"},
      {3.4028235e38f, "3.402823e+38"},
      {1e-45f, "1.401298e-45"},
  };
  for (const Case& c : cases) {
    const std::string text = EncodeDataPackString(Record({{"v", c.value}}));
    EXPECT_EQ(text, std::string("a,v,") + c.text + ",f") << c.value;
    const auto back = DecodeDataPackString(text);
    ASSERT_TRUE(back.has_value()) << text;
    const float read = *back->GetFloat("v");
    // Rounding to seven digits moves a value by at most 5e-7 of itself, so 6e-7 leaves a small
    // margin; zero must come back exactly.
    EXPECT_NEAR(read, c.value, std::fabs(c.value) * 6e-7f) << text;
    EXPECT_EQ(EncodeDataPackString(*back), text);  // the text is stable once written
  }
}

TEST_F(DataPack, FloatTextIsPrintfsSevenDigitGeneralForm) {
  // Walk the finite floats by a stride; the tests run in the C locale, where %.7g is the
  // reference form.
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  // The counter is 64 bits wide so that it can pass the last 32-bit pattern and end the loop,
  // after about 57,600 samples.
  for (std::uint64_t bits = 0; bits < 0x100000000ULL; bits += 0x00012345ULL) {
    const auto pattern = static_cast<std::uint32_t>(bits);
    float value = 0.0f;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    char expected[64];
    std::snprintf(expected, sizeof expected, "a,v,%.7g,f", static_cast<double>(value));
    ASSERT_EQ(EncodeDataPackString(Record({{"v", value}})), expected) << pattern;
  }
}

TEST(DataPackRecord, KeepsInsertionOrderAndRefusesDuplicates) {
  DataPackRecord record;
  EXPECT_TRUE(record.Add("zeta", 1));
  EXPECT_TRUE(record.Add("alpha", 2.5f));
  // A refused Add leaves the first value in place: zeta is still 1 below.
  EXPECT_FALSE(record.Add("zeta", 9));
  EXPECT_FALSE(record.Add("zeta", std::string("other kind")));
  EXPECT_TRUE(record.Add("mid", "text"));
  ASSERT_EQ(record.Size(), 3u);
  std::string keys;
  for (const auto& [key, value] : record) keys += key + ";";
  EXPECT_EQ(keys, "zeta;alpha;mid;");
  EXPECT_EQ(record.GetInt("zeta"), 1);
  EXPECT_EQ(record.GetString("mid"), "text");  // a literal is a text, not a boolean
  EXPECT_FALSE(record.GetBool("mid").has_value());
  EXPECT_EQ(record.Find("nothing"), nullptr);
  EXPECT_FALSE(record.GetInt("nothing").has_value());
}

// A record read back is looked up, and added to, as one built by Add; a key given twice is
// refused wherever the two stand in a record of thousands of cells.
TEST_F(DataPack, ARecordReadBackFindsItsKeysAndRefusesAKeyGivenTwiceAnywhere) {
  std::string text(kDataPackMarker);
  for (int cell = 1; cell <= 5000; ++cell) text += fmt::format(",{},{},i", cell, cell * 3);
  auto record = DecodeDataPackString(text);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->GetInt("1"), 3);
  EXPECT_EQ(record->GetInt("4999"), 14997);
  EXPECT_EQ(record->Find("5001"), nullptr);
  EXPECT_FALSE(record->Add("2500", 1));
  EXPECT_TRUE(record->Add("5001", 7));
  EXPECT_EQ(record->GetInt("5001"), 7);
  EXPECT_EQ(*DecodeDataPackString(EncodeDataPackString(*record)), *record);

  // Repeats the first, a middle and the last key at the end of the text.
  for (const std::string repeated : {"1", "2500", "5000"}) {
    Log::ClearRecent();
    EXPECT_FALSE(DecodeDataPackString(text + "," + repeated + ",0,i").has_value()) << repeated;
    // Must stop here on failure, since the next check reads the last log line.
    ASSERT_EQ(WarningCount(), 1) << repeated;
    EXPECT_NE(Log::Recent().back().text.find("\"" + repeated + "\" appears twice"),
              std::string::npos)
        << Log::Recent().back().text;
  }
}

TEST(DataPackRecord, RefusesCommasThatWouldSplitTheLine) {
  DataPackRecord record;
  EXPECT_FALSE(record.Add("a,b", 1));
  // Written out, this would be "a,name,x,5,i,s", which reads as the triple name,x,5 with two
  // fields left over.
  EXPECT_FALSE(record.Add("name", std::string("x,5,i")));
  EXPECT_TRUE(record.Empty());
}

// A decimal comma for C++ streams, installed when no such C locale can be found.
class CommaNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Groups of three digits, so a stream would print 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

// Switches the process to a decimal-comma locale: the C locale when one is installed, and the
// C++ global locale always. Restores both when it goes.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale() : savedCpp_(std::locale()) {
    // Copied into a string because later setlocale calls may overwrite the text returned here.
    savedC_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE"}) {
      if (std::setlocale(LC_ALL, name)) {
        cSwitched_ = true;
        break;
      }
    }
    // The new locale owns the facet and deletes it with its last copy.
    std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
  }
  ~DecimalCommaLocale() {
    // Installing a named C++ locale also sets the C locale, so the saved C locale is restored
    // last.
    std::locale::global(savedCpp_);
    std::setlocale(LC_ALL, savedC_.c_str());
  }
  bool CSwitched() const { return cSwitched_; }

 private:
  std::locale savedCpp_;
  std::string savedC_;
  bool cSwitched_ = false;
};

TEST(DataPackLocale, DecimalCommaDeviceStillWritesAndReadsPoints) {
  DecimalCommaLocale locale;
  // A stream takes the global locale when it is constructed, so it must be made after the switch.
  std::ostringstream stream;
  stream << 37.5;
  ASSERT_EQ(stream.str(), "37,5");  // the switch took effect
  if (locale.CSwitched()) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 37.5);
    ASSERT_STREQ(text, "37,5");
  } else {
    std::printf("no decimal-comma C locale installed; checked with the C++ locale only\n");
  }

  DataPackRecord record;
  ASSERT_TRUE(record.Add("hp", 37.5f));
  // Seven digits, so that a thousands separator would show in the text.
  ASSERT_TRUE(record.Add("count", 1234567));
  const std::string pack = EncodeDataPackString(record);
  EXPECT_EQ(pack, "a,hp,37.5,f,count,1234567,i");
  EXPECT_EQ(DecodeDataPackString(pack), record);

  Json ant = Json::object();
  ant["HP"] = 37.5f;
  ant["X"] = 1234567;
  const std::string json = WriteJson(ant);
  EXPECT_EQ(json, R"({"HP":37.5,"X":1234567})");
  const auto back = ReadJson(json);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(GetFloat(*back, "HP"), 37.5f);
  EXPECT_EQ(GetInt32(*back, "X"), 1234567);

  EXPECT_EQ(ParseUtcDate(FormatUtcDate(1525178096789)), 1525178096789);
}

// In a pack the tag f tells a float from an integer; JSON has no tag, so only the ".0" does.
TEST_F(DataPack, WholeFloatIsPlainInPackButPointZeroInJson) {
  DataPackRecord record;
  ASSERT_TRUE(record.Add("HP", 100.0f));
  EXPECT_EQ(EncodeDataPackString(record), "a,HP,100,f");
  Json ant = Json::object();
  ant["HP"] = 100.0f;
  EXPECT_EQ(WriteJson(ant), R"({"HP":100.0})");
}

}  // namespace
}  // namespace engine
