// The soil's records are written straight as text; the text must be the one the general data
// pack writer gives for the same entries, byte for byte, or saved games would change.

#include "terrain/soil_record.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/data_pack.h"

namespace {

std::string GeneralText(const std::vector<float>& values) {
  engine::DataPackRecord record;
  for (std::size_t i = 0; i < values.size(); ++i) record.Add(std::to_string(i + 1), values[i]);
  return engine::EncodeDataPackString(record);
}

std::string DirectText(const std::vector<float>& values) {
  terrain::CellRecordWriter writer(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) writer.Add(static_cast<int>(i + 1), values[i]);
  return writer.Take();
}

// Compares value by value, so a failure names the value that is written differently.
void ExpectSameTexts(const std::vector<float>& values) {
  for (float value : values)
    ASSERT_EQ(DirectText({value}), GeneralText({value})) << "value " << fmt::format("{}", value);
  EXPECT_EQ(DirectText(values), GeneralText(values));
}

TEST(SoilRecord, ProgressValuesAreWrittenAsTheDataPackWritesThem) {
  ExpectSameTexts({100.0f,      0.0f,        -0.0f,          37.5f,        33.33333f,
                   99.99999f,   99.999996f,  9.9999995f,     1.0f,         1.5f,
                   0.5f,        0.25f,       1e-5f,          1.234567e-7f, 12.345675f,
                   1234567.5f,  1234567.25f, 9999999.0f,     1e7f,         1.5e7f,
                   123456.789f, -3.5f,       -100.0f,        0.0001f,      0.00012345678f,
                   16777216.0f, 3.4e38f,     1.17549435e-38f});
}

// Work runs down from 100 by a frame's share at a time, so any float from 0 to 100 can be saved;
// other bit patterns (negative, huge, tiny, infinite, not a number) go the general way and must
// come out the same as well.
TEST(SoilRecord, AnyFloatIsWrittenAsTheDataPackWritesIt) {
  std::mt19937 random(7);
  std::vector<float> work, bits;
  std::uniform_real_distribution<float> progress(0.0f, 100.0f);
  for (int i = 0; i < 20000; ++i) work.push_back(progress(random));
  // A frame's dig step taken from 100 again and again, as a cell being dug reaches them.
  for (float left = 100.0f; left > 0.0f; left -= 1.0f / 60 * 7.3f) work.push_back(left);
  for (int i = 0; i < 20000; ++i)
    bits.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
  ExpectSameTexts(work);
  ExpectSameTexts(bits);
}

TEST(SoilRecord, StatesAreWrittenAsTheDataPackWritesThem) {
  engine::DataPackRecord record;
  terrain::CellRecordWriter writer;
  const std::vector<std::int32_t> states = {0, 1, 2, 3, -1, 2147483647, -2147483647 - 1};
  for (std::size_t i = 0; i < states.size(); ++i) {
    const int id = static_cast<int>(i) * 611 + 1;  // ids of one to four digits
    record.Add(std::to_string(id), states[i]);
    writer.Add(id, states[i]);
  }
  EXPECT_EQ(writer.Take(), engine::EncodeDataPackString(record));
  EXPECT_EQ(writer.Take(), "a");  // the writer starts afresh
}

}  // namespace
