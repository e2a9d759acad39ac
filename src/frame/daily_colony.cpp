/*
 * Turns a calendar date into repeatable random streams, and keeps the best day count per date as
 * one string in the key-value store. A stream's seed comes from the date, the purpose and the
 * index alone, so the order in which streams are asked for does not matter. The bests are parsed
 * in full, changed and written back in full, and reading and recording both refuse text that is
 * not a date. That keeps the separators out of the dates and lets them be sorted as plain text.
 */
#include "frame/daily_colony.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/kvstore.h"

namespace frame {

std::string LocalDateText(std::int64_t utcMillis) {
  const engine::LocalTime local = engine::ToLocalTime(utcMillis);
  return fmt::format("{:04}-{:02}-{:02}", local.year, local.month, local.day);
}

bool IsDateText(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // Skips 4 and 7, the dashes already checked; the length test above makes each index valid.
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  const int month = (text[5] - '0') * 10 + (text[6] - '0');
  const int day = (text[8] - '0') * 10 + (text[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

namespace {

// FNV-1a over the text, then the index folded in with splitmix64's finaliser: a seed that
// depends on every character and is the same on every platform.
std::uint64_t Mix(std::uint64_t x) {
  // Unsigned arithmetic wraps, and each step can be undone, so two different inputs never give the
  // same result. The add keeps 0 from staying 0 through the shifts and multiplications.
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

std::uint64_t Fnv(std::uint64_t hash, std::string_view text) {
  // Reading the bytes as unsigned keeps a byte above 127 from being sign-extended, which would
  // change the hash between platforms.
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
  return hash;
}

// "date:days" per date, the newest first, joined by ";".
std::string WriteBests(const std::vector<DailyBest>& bests) {
  std::string text;
  for (const DailyBest& best : bests) {
    if (!text.empty()) text += ';';
    text += fmt::format("{}:{}", best.date, best.days);
  }
  return text;
}

}  // namespace

engine::Random DailyStream(std::string_view date, std::string_view purpose, std::int64_t index) {
  std::uint64_t hash = Fnv(0xcbf29ce484222325ull, date);
  // The extra 0xff marks where the date ends: without it "ab" with "c" would hash the same as "a"
  // with "bc".
  hash = Fnv(hash ^ 0xff, purpose);
  return engine::Random(Mix(hash ^ Mix(static_cast<std::uint64_t>(index))));
}

std::vector<DailyBest> ReadDailyBests(const engine::KeyValueStore& store) {
  std::vector<DailyBest> bests;
  const std::string stored = store.GetString(kDailyBestsKey, "");
  std::string_view text = stored;
  while (!text.empty()) {
    // The last item has no ';' after it, so find gives npos and the minimum turns that into the
    // text's end.
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view item = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos || !IsDateText(item.substr(0, colon))) continue;
    std::int32_t days = 0;
    const char* last = item.data() + item.size();
    const auto [at, error] = std::from_chars(item.data() + colon + 1, last, days);
    // The number must fill the rest of the item: "7x", an empty number or one too large for 32
    // bits drops this entry and the loop goes on with the next.
    if (error != std::errc() || at != last || days < 0) continue;
    const std::string date(item.substr(0, colon));
    const auto same = std::find_if(bests.begin(), bests.end(),
                                   [&](const DailyBest& best) { return best.date == date; });
    if (same != bests.end())
      same->days = std::max(same->days, days);
    else
      bests.push_back({date, days});
  }
  // Zero-padded year, month and day compare as text in calendar order.
  std::sort(bests.begin(), bests.end(),
            [](const DailyBest& a, const DailyBest& b) { return a.date > b.date; });
  return bests;
}

std::optional<std::int32_t> DailyBestOn(const engine::KeyValueStore& store, std::string_view date) {
  for (const DailyBest& best : ReadDailyBests(store))
    if (best.date == date) return best.days;
  return std::nullopt;
}

void RecordDailyBest(engine::KeyValueStore& store, std::string_view date, std::int32_t days) {
  if (!IsDateText(date) || days < 0) return;
  std::vector<DailyBest> bests = ReadDailyBests(store);
  const auto same = std::find_if(bests.begin(), bests.end(),
                                 [&](const DailyBest& best) { return best.date == date; });
  if (same != bests.end()) {
    if (same->days >= days) return;
    same->days = days;
  } else {
    bests.push_back({std::string(date), days});
    std::sort(bests.begin(), bests.end(),
              [](const DailyBest& a, const DailyBest& b) { return a.date > b.date; });
    // The list is sorted newest first, so the cut drops the oldest; a new date older than all 366
    // kept is itself the one dropped.
    if (bests.size() > kKeptDailyBests) bests.resize(kKeptDailyBests);
  }
  store.SetString(kDailyBestsKey, WriteBests(bests));
}

}  // namespace frame
