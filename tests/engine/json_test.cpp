/*
 * Pins down the JSON layer by its exact output: the text written for a value, what the reader
 * takes back or refuses, what the typed getters accept, and the UTC date format. The writer tests
 * compare whole strings, so member order, spacing, number form and escapes are all fixed. Several
 * tests then feed the written text back through the reader, or a formatted date through the date
 * parser, so the two directions must change together. Failed reads come back as an empty optional,
 * and for malformed text with a message too.
 */
#include "engine/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

namespace engine {
namespace {

// The order of these assignments is the order the tests expect in the text. The health is a float,
// so 100.0f is written as 100.0, while the int members have no decimal point.
Json AntRecord(int id, int x, int y, float hp, int type, bool movePassivle) {
  Json ant = Json::object();
  ant["ID"] = id;
  ant["X"] = x;
  ant["Y"] = y;
  ant["HP"] = hp;
  ant["TYPE"] = type;
  ant["MOVE_PASSIVLE"] = movePassivle;
  return ant;
}

// Comparing bits tells -0.0f from 0.0f, which == calls equal. The copy through memcpy avoids
// reading a float through a pointer to another type.
std::uint32_t Bits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(JsonWriter, AntRecordKeepsDeclarationOrderWithoutWhitespace) {
  EXPECT_EQ(WriteJson(AntRecord(2, 30, 24, 100.0f, 3, true)),
            R"({"ID":2,"X":30,"Y":24,"HP":100.0,"TYPE":3,"MOVE_PASSIVLE":true})");

  Json roster = Json::array();
  roster.push_back(AntRecord(2, 30, 24, 100.0f, 3, true));
  roster.push_back(AntRecord(7, -1, 0, 37.5f, 0, false));
  EXPECT_EQ(WriteJson(roster),
            R"([{"ID":2,"X":30,"Y":24,"HP":100.0,"TYPE":3,"MOVE_PASSIVLE":true},)"
            R"({"ID":7,"X":-1,"Y":0,"HP":37.5,"TYPE":0,"MOVE_PASSIVLE":false}])");
}

TEST(JsonWriter, OtherKindsOfValue) {
  Json value = Json::object();
  value["kinds"] = Json::array({0, 3, 6});
  value["party"] = nullptr;
  value["empty"] = Json::array();
  value["none"] = Json::object();
  // The largest unsigned value does not fit a signed 64-bit integer, so the writer has to keep
  // signed and unsigned numbers apart.
  value["big"] = std::numeric_limits<std::uint64_t>::max();
  value["low"] = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(WriteJson(value), R"({"kinds":[0,3,6],"party":null,"empty":[],"none":{},)"
                              R"("big":18446744073709551615,"low":-9223372036854775808})");
}

// The digits must be the fewest that identify the float, not the double it widens to: a third is
// 0.33333334, not 0.3333333432674408. The table also reaches the smallest denormal, 1e-45, and the
// largest finite float.
TEST(JsonWriter, FloatsInShortestFormWithPointZeroForWholeNumbers) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {50.0f, "50.0"},  {37.5f, "37.5"},  {0.1f, "0.1"},     {1.0f / 3.0f, "0.33333334"},
      {-2.5f, "-2.5"},  {0.0f, "0.0"},    {-0.0f, "-0.0"},   {12345678.0f, "12345678.0"},
      {1e20f, "1e+20"}, {1e-5f, "1e-05"}, {1e-45f, "1e-45"}, {3.4028235e38f, "3.4028235e+38"},
  };
  for (const Case& c : cases) {
    const std::string text = WriteJson(Json(c.value));
    EXPECT_EQ(text, c.text) << c.value;
    const auto back = ReadJson(text);
    ASSERT_TRUE(back.has_value()) << text;
    // The ".0" is what brings 50.0 back as a floating-point number; a bare 50 would be read as an
    // integer.
    ASSERT_TRUE(back->is_number_float()) << text;
    EXPECT_EQ(Bits(back->get<float>()), Bits(c.value)) << text;
  }
}

// JSON has no spelling for NaN or infinity, so the written text stays valid but the value is lost:
// null does not read back as a float.
TEST(JsonWriter, NonFiniteFloatsBecomeNull) {
  EXPECT_EQ(WriteJson(Json(std::numeric_limits<float>::quiet_NaN())), "null");
  EXPECT_EQ(WriteJson(Json(-std::numeric_limits<float>::infinity())), "null");
}

TEST(JsonWriter, EscapesEverythingOutsidePrintableAscii) {
  struct Case {
    // A std::string with an explicit length, because one case starts with a NUL that would end a
    // plain C string.
    std::string text;
    const char* written;
  };
  // Characters from space to '~' stay as they are, except the quote and the backslash; 0x7f is
  // already escaped. Above U+FFFF two escapes are needed: U+1F41C less 0x10000 is 0xF41C, whose
  // top bits 0x3D give d83d and whose low ten bits 0x1C give dc1c.
  const Case cases[] = {
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\ants", R"("C:\\ants")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {" ~/'", R"(" ~/'")"},
      {"\x7f", R"("\u007f")"},
      {"caf\xc3\xa9", R"("caf\u00e9")"},
      {"\xea\xb0\x9c\xeb\xaf\xb8 \xec\x97\xb4", R"("\uac1c\ubbf8 \uc5f4")"},  // Korean
      {"\xef\xbf\xbf", R"("\uffff")"},
      {"\xf0\x9f\x90\x9c!", R"("\ud83d\udc1c!")"},  // ant emoji, a surrogate pair
      {"\xf4\x8f\xbf\xbf", R"("\udbff\udfff")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriteJson(Json(c.text)), c.written);
    const auto back = ReadJson(c.written);
    ASSERT_TRUE(back.has_value()) << c.written;
    EXPECT_EQ(back->get<std::string>(), c.text) << c.written;
  }
}

TEST(JsonWriter, EscapesMemberNamesToo) {
  Json value = Json::object();
  value["\xea\xb0\x9c\"\n"] = 1;
  EXPECT_EQ(WriteJson(value), R"({"\uac1c\"\n":1})");
}

TEST(JsonWriter, BrokenUtf8WritesReplacementCharacters) {
  // A lone continuation byte, a truncated sequence, an overlong '/', and an encoded surrogate.
  EXPECT_EQ(WriteJson(Json(std::string("a\x80"
                                       "b\xe3\x81"
                                       "\xc0\xaf"
                                       "\xed\xa0\x80"))),
            R"("a\ufffdb\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd")");
}

TEST(JsonReader, ReadsBackWhatTheWriterMakes) {
  Json colony = Json::object();
  colony["id"] = 4;
  colony["doAttack"] = true;
  colony["name"] = "\xec\x97\xb4 colony";
  colony["party"] = Json::array({AntRecord(2, 30, 24, 37.5f, 3, true)});
  const std::string text = WriteJson(colony);
  const auto back = ReadJson(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, colony);
  // Writing the result again checks number forms and member order as well as the values.
  EXPECT_EQ(WriteJson(*back), text);
  ASSERT_EQ(back->begin().key(), "id");  // insertion order survives the reading
}

// Not only grammar is tested: 1e39 is well-formed, but lies beyond the largest float, about
// 3.4e38, and is refused. Text after a complete value is refused too.
TEST(JsonReader, RejectsMalformedTextWithAMessage) {
  const char* texts[] = {
      "",          "{",           "[1,]",       R"({"a":1,})", "nul",      "'a'",
      "[1] x",     R"("\ud800")", R"({"a" 1})", "[01]",        "1e39",     "-1e39",
      "\"a\x01\"", "\"\xff\"",    "[NaN]",      "{\"a\":1}{",  "/* c */1", "[\"\\x41\"]",
  };
  for (const char* text : texts) {
    // Fresh for each text, so a message left by an earlier failure cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(ReadJson(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(JsonReader, BoundsNesting) {
  // A depth of 2 gives [[]]. The limit is inclusive: exactly kMaxJsonDepth passes and one more
  // fails. The last check puts an escaped quote before more brackets, so a depth count that took
  // it for the end of the text would go wrong.
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
  };
  EXPECT_TRUE(ReadJson(nested(kMaxJsonDepth)).has_value());
  std::string error;
  EXPECT_FALSE(ReadJson(nested(kMaxJsonDepth + 1), &error).has_value());
  EXPECT_FALSE(error.empty());
  // Brackets inside texts are not nesting.
  EXPECT_TRUE(ReadJson("[\"" + nested(kMaxJsonDepth + 1) + "\\\"[[\"]").has_value());
}

TEST(JsonReader, MatchesMemberNamesWithoutRegardToCase) {
  // The exact "id" stands after "ID", so a lookup that stopped at the first caseless match would
  // return 2 instead of 9.
  const auto record = ReadJson(R"({"ID":2,"doAttack":true,"id":9})");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(GetInt32(*record, "ID"), 2);
  EXPECT_EQ(GetInt32(*record, "id"), 9);  // an exact match wins
  EXPECT_EQ(GetInt32(*record, "Id"), 2);  // otherwise the first caseless one
  EXPECT_EQ(GetBool(*record, "DOATTACK"), true);
  EXPECT_EQ(GetBool(*record, "doattack"), true);
  EXPECT_EQ(FindMember(*record, "doAttacks"), nullptr);
  // Looking for a member in something that is not an object finds nothing rather than failing.
  EXPECT_EQ(FindMember(Json::array({1}), "ID"), nullptr);
  EXPECT_FALSE(GetInt32(Json(5), "ID").has_value());
}

// The value decides, not the spelling: 3.0 and 1e3 are whole and accepted, 3.5 is not. Range
// matters for each number kind, since 18446744073709551615 simply cast to 32 bits would become -1.
TEST(JsonReader, Int32GetterTakesOnlyWhole32BitNumbers) {
  struct Case {
    const char* value;
    std::optional<std::int32_t> read;
  };
  const Case cases[] = {
      {"3", 3},
      {"-7", -7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"3.0", 3},
      {"-0.0", 0},
      {"1e3", 1000},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"9223372036854775807", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"2147483648.0", std::nullopt},
      {"1e10", std::nullopt},
      {"3.5", std::nullopt},
      {"\"3\"", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"[3]", std::nullopt},
  };
  for (const Case& c : cases) {
    // The case is spliced in as raw text so that the reader chooses the number kind, as it would
    // for a saved record.
    const auto record = ReadJson(std::string(R"({"TYPE":)") + c.value + "}");
    ASSERT_TRUE(record.has_value()) << c.value;
    EXPECT_EQ(GetInt32(*record, "TYPE"), c.read) << c.value;
  }
  EXPECT_FALSE(GetInt32(Json::object(), "TYPE").has_value());
}

TEST(JsonReader, OtherGettersTakeOnlyTheirKind) {
  const auto record =
      ReadJson(R"({"HP":37.5,"X":3,"big":18446744073709551615,"on":true,"name":"queen","n":null})");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(GetFloat(*record, "hp"), 37.5f);
  EXPECT_EQ(GetFloat(*record, "X"), 3.0f);
  // Integers are accepted as floats even when rounding is needed: this one becomes 2 to the 64th.
  EXPECT_EQ(GetFloat(*record, "big"), 18446744073709551615.0f);
  EXPECT_FALSE(GetFloat(*record, "on").has_value());
  EXPECT_FALSE(GetFloat(*record, "name").has_value());
  EXPECT_FALSE(GetFloat(*record, "n").has_value());

  EXPECT_EQ(GetBool(*record, "on"), true);
  EXPECT_FALSE(GetBool(*record, "X").has_value());
  EXPECT_FALSE(GetBool(*record, "name").has_value());

  EXPECT_EQ(GetString(*record, "NAME"), "queen");
  EXPECT_FALSE(GetString(*record, "X").has_value());
  EXPECT_FALSE(GetString(*record, "n").has_value());
  EXPECT_FALSE(GetString(*record, "missing").has_value());
}

TEST(JsonDate, WritesUtcWithMilliseconds) {
  struct Case {
    std::int64_t millis;
    const char* text;
  };
  // Times before 1970 round down to the second: -1 is 999 ms into the previous one, not a negative
  // fraction. Values outside years 0000 to 9999 are clamped to the first or last millisecond of
  // that range.
  const Case cases[] = {
      {1525178096789, "2018-05-01T12:34:56.789Z"},
      {0, "1970-01-01T00:00:00.000Z"},
      {-1, "1969-12-31T23:59:59.999Z"},
      {1583020799999, "2020-02-29T23:59:59.999Z"},
      {951782400000, "2000-02-29T00:00:00.000Z"},
      {-62135596800000, "0001-01-01T00:00:00.000Z"},
      {std::numeric_limits<std::int64_t>::max(), "9999-12-31T23:59:59.999Z"},
      {std::numeric_limits<std::int64_t>::min(), "0000-01-01T00:00:00.000Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatUtcDate(c.millis), c.text) << c.millis;
  }
  EXPECT_EQ(ParseUtcDate("9999-12-31T23:59:59.999Z"), 253402300799999);
}

TEST(JsonDate, AgreesWithTheCLibraryCalendar) {
  // gmtime is the C library's own UTC calendar; step through 1900-2100 by an odd number of
  // seconds so that every time of day and every month boundary gets visited.
  for (std::int64_t seconds = -2208988800; seconds < 4102444800; seconds += 86400 * 3 + 3607) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    ASSERT_NE(gmtime_r(&t, &parts), nullptr);
    char expected[96];
    std::snprintf(expected, sizeof expected, "%04d-%02d-%02dT%02d:%02d:%02d.042Z",
                  parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec);
    // The 42 ms count forward even for negative seconds: -1 s gives -958 ms, which is
    // 23:59:59.042. An assertion that stops at the first mismatch avoids thousands of repeated
    // failures.
    ASSERT_EQ(FormatUtcDate(seconds * 1000 + 42), expected);
    ASSERT_EQ(ParseUtcDate(expected), seconds * 1000 + 42);
  }
}

TEST(JsonDate, ReadsOnlyTheWrittenForm) {
  EXPECT_EQ(ParseUtcDate("2018-05-01T12:34:56.789Z"), 1525178096789);
  EXPECT_EQ(ParseUtcDate("2018-05-01T12:34:56Z"), 1525178096000);
  EXPECT_EQ(ParseUtcDate("2000-02-29T00:00:00Z"), 951782400000);
  // A fraction is either absent or exactly three digits, and only a capital Z ends the text. 1900
  // has no 29 February, being divisible by 100 but not by 400, while 2000 has one. The signs in
  // "+018" and "-6" fill a digit's place, so the length alone would not expose them.
  const char* rejected[] = {
      "",
      "2018-05-01",
      "2018-05-01 12:34:56Z",
      "2018-05-01T12:34:56.789",
      "2018-05-01T12:34:56.78Z",
      "2018-05-01T12:34:56.7890Z",
      "2018-05-01T12:34:56+00:00",
      "2018-05-01t12:34:56z",
      "2018-13-01T00:00:00Z",
      "2018-00-01T00:00:00Z",
      "2018-04-31T00:00:00Z",
      "2019-02-29T00:00:00Z",
      "1900-02-29T00:00:00Z",
      "2018-05-00T00:00:00Z",
      "2018-05-01T24:00:00Z",
      "2018-05-01T12:60:00Z",
      "2018-05-01T12:34:60Z",
      "+018-05-01T12:34:56Z",
      "2018-5-01T12:34:56.7Z",
      "2018-05-01T12:34:-6Z",
  };
  for (const char* text : rejected) {
    EXPECT_FALSE(ParseUtcDate(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace engine
