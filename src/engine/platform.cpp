/*
 * Implements the device services: mapping generator output to ranges, reading the wall clock,
 * converting between local calendar time and UTC milliseconds, and choosing a language tag from
 * the environment. The two time conversions rely on the process's time zone, so their results
 * change with it.
 */
#include "engine/platform.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace engine {

// An empty range returns lo without drawing, so it leaves the generator's sequence untouched.
int Random::RandomInt(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  // Widened first because the span may not fit an int: from -2147483648 to 2147483647 it is
  // 4294967295.
  const std::uint64_t range =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % range));
}

float Random::Range(float lo, float hi) {
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53 to get [0, 1).
  // Narrowing to float can round up to 1, which is why hi itself can be returned.
  const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
  return lo + static_cast<float>(unit) * (hi - lo);
}

std::int64_t SystemWallClock::NowUtcMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<std::int64_t> ParseLocalDateTime(std::string_view text) {
  int y, mo, d, h, mi, s;
  // The length is tested first, so the fixed positions read here and in num are within the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  // Accepts digits only, so signs and spaces fail the parse.
  auto num = [&](std::size_t at, std::size_t len, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) ||
      !num(17, 2, s))
    return std::nullopt;
  // Second 60 is let through for leap seconds.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // A negative value makes mktime work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(t) * 1000;
}

LocalTime ToLocalTime(std::int64_t utcMillis) {
  std::int64_t seconds = utcMillis / 1000;
  std::int64_t millis = utcMillis % 1000;
  // Division truncates toward zero, so instants before 1970 need a borrow: -1 ms becomes second -1
  // plus 999 ms.
  if (millis < 0) millis += 1000, seconds -= 1;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1,           tm.tm_mday, tm.tm_hour, tm.tm_min,
          tm.tm_sec,         static_cast<int>(millis)};
}

std::string DetectSystemLanguage() {
  const char* value = nullptr;
  // The first variable that is set, not empty and not a plain "C" or "POSIX" wins.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v && std::string_view(v) != "C" && std::string_view(v) != "POSIX") {
      value = v;
      break;
    }
  }
  if (!value) return "en";
  std::string tag(value);
  // Keeps the first entry without encoding or modifier: "ko_KR.UTF-8" becomes "ko_KR", which the
  // last line shortens to "ko".
  tag = tag.substr(0, tag.find_first_of(":.@"));
  // zh_TW / zh_HK write traditional, zh_CN / zh_SG simplified.
  if (tag.rfind("zh", 0) == 0) {
    if (tag.find("TW") != std::string::npos || tag.find("HK") != std::string::npos ||
        tag.find("Hant") != std::string::npos)
      return "zh-Hant";
    // A bare "zh" also ends up here.
    return "zh-Hans";
  }
  return tag.substr(0, tag.find_first_of("_-"));
}

}  // namespace engine
