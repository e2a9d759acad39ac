/*
 * Writes and reads JSON text, fetches typed members from objects, and converts between UTC date
 * texts and milliseconds since 1970. WriteJson walks a value recursively and builds compact text
 * in plain ASCII. ReadJson measures the nesting before it lets nlohmann parse, and turns a parse
 * error into an empty result with an optional message. The typed getters look their member up
 * through FindMember and give none when it is missing or of a type they do not take. The two date
 * functions rest on one pair of day-count conversions that undo each other.
 */
#include "engine/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>

#include "engine/utf8.h"

namespace engine {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, std::uint32_t unit) {
  out += "\\u";
  out += kHexDigits[(unit >> 12) & 0xF];
  out += kHexDigits[(unit >> 8) & 0xF];
  out += kHexDigits[(unit >> 4) & 0xF];
  out += kHexDigits[unit & 0xF];
}

void WriteText(std::string& out, std::string_view text) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // DecodeUtf8 moves `i` past the character it read; the loop has no step of its own.
    const char32_t c = DecodeUtf8(text, i);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Printable ASCII goes out as it is. Other control characters, 0x7F and everything beyond
        // ASCII are escaped, so the output does not depend on how a reader treats raw bytes.
        if (c >= 0x20 && c <= 0x7E) {
          out += static_cast<char>(c);
        } else if (c <= 0xFFFF) {
          AppendUnicodeEscape(out, c);
        } else {
          const std::uint32_t offset = c - 0x10000;
          AppendUnicodeEscape(out, 0xD800 + (offset >> 10));
          AppendUnicodeEscape(out, 0xDC00 + (offset & 0x3FF));
        }
        break;
    }
  }
  out += '"';
}

template <class Number>
void WriteNumber(std::string& out, Number value) {
  // The longest 64-bit integer takes 20 characters, so the conversion cannot run out of room and
  // its error code needs no check.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

void WriteFloat(std::string& out, float value) {
  // JSON has no form for these; null is what the reader's float getters refuse.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // Marks where this number begins, so that the search below does not find a dot or an "e" written
  // earlier.
  const std::size_t start = out.size();
  // fmt's shortest form, the same on every platform (the browser's C++ library has no
  // floating-point to_chars).
  fmt::format_to(std::back_inserter(out), "{}", value);
  // A whole float such as 3 comes out of fmt as "3"; the added ".0" makes it read back as a float
  // and not as an integer. A form like 1e+20 already shows what it is.
  if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

// Calls itself once per level of nesting. ReadJson bounds the depth of what it reads, but a value
// built in code has no such bound here.
void WriteValue(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [name, member] : value.items()) {
        if (!first) out += ',';
        first = false;
        WriteText(out, name);
        out += ':';
        WriteValue(out, member);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& element : value) {
        if (!first) out += ',';
        first = false;
        WriteValue(out, element);
      }
      out += ']';
      break;
    }
    case Json::value_t::string:
      WriteText(out, value.get_ref<const std::string&>());
      break;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      break;
    case Json::value_t::number_integer:
      WriteNumber(out, value.get<std::int64_t>());
      break;
    case Json::value_t::number_unsigned:
      WriteNumber(out, value.get<std::uint64_t>());
      break;
    case Json::value_t::number_float:
      // Taken as a float before formatting, so 0.1f is written as 0.1 and not with the extra
      // digits of its double form.
      WriteFloat(out, value.get<float>());
      break;
    case Json::value_t::null:
    case Json::value_t::binary:
    case Json::value_t::discarded:
      // JSON has no form for binary or discarded values; null keeps the surrounding text valid.
      out += "null";
      break;
  }
}

// Bounds the nesting before nlohmann builds the value, so that neither its parser nor our
// recursive writer meets an arbitrarily deep document.
bool NestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inText = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the text. Brackets inside a text
        // must not count towards the depth.
        ++i;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, "[[]]" passes and "[[[" fails at its third bracket.
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      // Stray closing brackets may take the depth below zero; the parser refuses such a text
      // later, since this check does not judge syntax.
      --depth;
    }
  }
  return true;
}

// Changes only A to Z and ignores the locale; the bytes of other UTF-8 characters must match
// exactly.
char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // January and February count with the year before, which puts a leap day at the end of the
  // counted year, where it shifts no later month.
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too: year -1 belongs to era -1, which keeps yearOfEra between 0
  // and 399.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // Months are counted from March as 0, and the fraction gives the days before each: April is 1,
  // and (153 + 2) / 5 = 31, the length of March.
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and dayOfEra 135080, so
  // 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

CivilDate CivilFromDays(std::int64_t days) {
  // Moves day 0 from 1970-01-01 to 0000-03-01, where an era begins.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  // The corrections take out the leap days before dividing by 365. Day 1460, the first leap day of
  // an era, gives 1459 / 365 = 3 and so stays in year 3; uncorrected it would fall in year 4.
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Undoes the month formula, with March as 0: day 31 gives 157 / 153 = 1, April, and the next
  // line then makes it day 31 - 31 + 1 = 1.
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  // January and February go back to the calendar year that DaysFromCivil took them from.
  const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

bool IsLeapYear(std::int64_t year) {
  // 2000 is a leap year, 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be from 1 to 12, as it indexes the table.
unsigned DaysInMonth(std::int64_t year, unsigned month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

constexpr std::int64_t kMillisPerDay = 86'400'000;

// Reads exactly `count` decimal digits at text[at].
std::optional<unsigned> Digits(std::string_view text, std::size_t at, std::size_t count) {
  // The caller must have made sure that at + count lies within the text. Signs and spaces are
  // refused, and the four digits asked for at most cannot overflow.
  unsigned value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  return value;
}

}  // namespace

std::string WriteJson(const Json& value) {
  std::string out;
  WriteValue(out, value);
  return out;
}

std::optional<Json> ReadJson(std::string_view text, std::string* error) {
  // Comes before the parse, so a text that is too deep never reaches nlohmann.
  if (!NestingWithin(text, kMaxJsonDepth)) {
    if (error) *error = fmt::format("JSON nested deeper than {} levels", kMaxJsonDepth);
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    // `error` may be null, and it is left untouched when the read succeeds.
    if (error) *error = e.what();
  }
  return std::nullopt;
}

// An exact name wins over one that differs in case, wherever it stands: asking for "Name" in
// {"name":1,"Name":2} finds 2. Without an exact match the first caseless one counts. The result
// points into `object`, so it must not outlive it.
const Json* FindMember(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const Json* caseless = nullptr;
  for (const auto& [memberName, member] : object.items()) {
    if (memberName == name) return &member;
    if (!caseless && EqualsIgnoringCase(memberName, name)) caseless = &member;
  }
  return caseless;
}

std::optional<std::int32_t> GetInt32(const Json& object, std::string_view name) {
  const Json* member = FindMember(object, name);
  if (!member) return std::nullopt;
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  switch (member->type()) {
    case Json::value_t::number_integer: {
      const auto value = member->get<std::int64_t>();
      if (value < kMin || value > kMax) return std::nullopt;
      return static_cast<std::int32_t>(value);
    }
    case Json::value_t::number_unsigned: {
      const auto value = member->get<std::uint64_t>();
      // Compared as unsigned, before the cast: 2147483648 is refused, not wrapped to a negative
      // number.
      if (value > static_cast<std::uint64_t>(kMax)) return std::nullopt;
      return static_cast<std::int32_t>(value);
    }
    // A whole number written as 3.0 is taken as 3, while 3.5 gives none.
    case Json::value_t::number_float: {
      const auto value = member->get<float>();
      // -2^31 and 2^31 are exact floats; the range is checked before the cast, never after.
      if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
      // The upper bound is exclusive because 2147483647 has no exact float; as a float it would
      // round up to 2^31, which the cast cannot hold.
      if (value < -2147483648.0f || value >= 2147483648.0f) return std::nullopt;
      return static_cast<std::int32_t>(value);
    }
    default:
      return std::nullopt;
  }
}

std::optional<float> GetFloat(const Json& object, std::string_view name) {
  const Json* member = FindMember(object, name);
  if (!member) return std::nullopt;
  switch (member->type()) {
    case Json::value_t::number_integer:
      // Integers beyond 2^24 may be rounded: 16777217 becomes 16777216.
      return static_cast<float>(member->get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return static_cast<float>(member->get<std::uint64_t>());
    case Json::value_t::number_float: {
      const auto value = member->get<float>();
      if (!std::isfinite(value)) return std::nullopt;
      return value;
    }
    default:
      return std::nullopt;
  }
}

std::optional<bool> GetBool(const Json& object, std::string_view name) {
  const Json* member = FindMember(object, name);
  // Nothing is converted: 1 or "true" gives none.
  if (!member || !member->is_boolean()) return std::nullopt;
  return member->get<bool>();
}

std::optional<std::string> GetString(const Json& object, std::string_view name) {
  const Json* member = FindMember(object, name);
  if (!member || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

std::string FormatUtcDate(std::int64_t unixMillis) {
  // The clamp keeps the year within four digits, so the result always has the 24 characters that
  // ParseUtcDate can read back.
  const std::int64_t earliest = DaysFromCivil(0, 1, 1) * kMillisPerDay;
  const std::int64_t latest = DaysFromCivil(9999, 12, 31) * kMillisPerDay + kMillisPerDay - 1;
  unixMillis = std::clamp(unixMillis, earliest, latest);
  // Floor division, so that moments before 1970 land on the right day.
  std::int64_t days = unixMillis / kMillisPerDay;
  std::int64_t millisOfDay = unixMillis % kMillisPerDay;
  // For -1 the division gives day 0 and remainder -1; this makes it day -1 with 86399999 ms, which
  // is 1969-12-31T23:59:59.999Z.
  if (millisOfDay < 0) {
    millisOfDay += kMillisPerDay;
    --days;
  }
  const CivilDate date = CivilFromDays(days);
  const std::int64_t seconds = millisOfDay / 1000;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", date.year, date.month, date.day,
                     seconds / 3600, seconds / 60 % 60, seconds % 60, millisOfDay % 1000);
}

std::optional<std::int64_t> ParseUtcDate(std::string_view text) {
  // "YYYY-MM-DDTHH:MM:SSZ" or "YYYY-MM-DDTHH:MM:SS.mmmZ".
  const bool withMillis = text.size() == 24;
  // Checked before any indexing: the fixed positions read below exist only in texts of these two
  // lengths.
  if (!withMillis && text.size() != 20) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text.back() != 'Z' || (withMillis && text[19] != '.')) {
    return std::nullopt;
  }
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2);
  const auto minute = Digits(text, 14, 2);
  const auto second = Digits(text, 17, 2);
  const auto millis = withMillis ? Digits(text, 20, 3) : std::optional<unsigned>(0);
  if (!year || !month || !day || !hour || !minute || !second || !millis) return std::nullopt;
  // The month is tested first, since DaysInMonth may be called only with a valid one. February 29
  // passes in leap years alone.
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) {
    return std::nullopt;
  }
  // Neither hour 24 nor a leap second written as 60 is accepted.
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const std::int64_t days = DaysFromCivil(*year, *month, *day);
  // 1970-01-02T00:00:01Z gives 1 * 86400000 + 1 * 1000 = 86401000. Dates before 1970 have negative
  // days, and the time of day is still added.
  return days * kMillisPerDay + ((*hour * 60 + *minute) * 60 + *second) * 1000LL + *millis;
}

}  // namespace engine
