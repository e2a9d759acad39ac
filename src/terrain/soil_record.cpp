#include "terrain/soil_record.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

#include "engine/data_pack.h"

namespace terrain {

namespace {

// ",1234,37.5,f": the size of most cells' entries, to take the text's room once.
constexpr std::size_t kTypicalEntryBytes = 12;

void AppendInt(std::string& out, std::int64_t value) {
  std::array<char, 24> digits{};
  out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
}

// The value as "%.7g" writes it, for the values a cell's work holds: whole numbers are their
// digits, and a number from 1 up with a fraction is its seven significant digits with the zeros
// at the end dropped. The float times the power of ten that brings its seventh digit before the
// point is exact in a double (24 bits of the float times at most 20 bits of 10^6), so its
// rounding to a whole number is exact too. What lies outside (below 1, from 10^7 up, negative, a
// rounding tie or a carry into an eighth digit) goes to the general formatter.
bool AppendCommonFloat(std::string& out, float value) {
  if (!(value >= 0.0f) || value >= 1e7f || std::signbit(value)) return false;
  const double exact = value;
  if (exact == std::floor(exact)) {
    AppendInt(out, static_cast<std::int64_t>(exact));
    return true;
  }
  if (exact < 1.0) return false;
  int wholeDigits = 1;
  for (double bound = 10; exact >= bound; bound *= 10) ++wholeDigits;
  static constexpr std::array<double, 7> kPowers = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  const int fractionDigits = 7 - wholeDigits;
  const double scaled = exact * kPowers[static_cast<std::size_t>(fractionDigits)];
  const double below = std::floor(scaled);
  if (scaled - below == 0.5) return false;
  auto rounded = static_cast<std::int64_t>(scaled - below > 0.5 ? below + 1 : below);
  if (rounded >= 10'000'000) return false;
  int kept = fractionDigits;
  while (kept > 0 && rounded % 10 == 0) {
    rounded /= 10;
    --kept;
  }
  std::array<char, 16> digits{};
  char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), rounded).ptr;
  const auto count = static_cast<std::size_t>(end - digits.data());
  const std::size_t whole = count - static_cast<std::size_t>(kept);
  out.append(digits.data(), whole);
  if (kept > 0) {
    out += '.';
    out.append(digits.data() + whole, static_cast<std::size_t>(kept));
  }
  return true;
}

}  // namespace

CellRecordWriter::CellRecordWriter(std::size_t entries) : text_(engine::kDataPackMarker) {
  text_.reserve(text_.size() + entries * kTypicalEntryBytes);
}

void CellRecordWriter::Add(int id, std::int32_t value) {
  text_ += ',';
  AppendInt(text_, id);
  text_ += ',';
  AppendInt(text_, value);
  text_ += ",i";
}

void CellRecordWriter::Add(int id, float value) {
  text_ += ',';
  AppendInt(text_, id);
  text_ += ',';
  if (!AppendCommonFloat(text_, value))
    fmt::format_to(std::back_inserter(text_), "{:.{}g}", value, 7);
  text_ += ",f";
}

std::string CellRecordWriter::Take() {
  std::string text = std::move(text_);
  text_ = std::string(engine::kDataPackMarker);
  return text;
}

}  // namespace terrain
