// The layout of the small line charts of the colony's days.

#include <gtest/gtest.h>

#include <vector>

#include "art/chart.h"

namespace {

constexpr engine::Vec2 kSize{560, 150};
constexpr engine::Color kLine{200, 40, 30, 255};

// The strokes after the two axes: the line itself.
std::vector<art::ChartStroke> Line(const art::ChartPicture& chart) {
  // Needs at least two strokes. The layout draws both axes even without days, so skipping two is
  // valid for an empty chart too.
  return {chart.strokes.begin() + 2, chart.strokes.end()};
}

// A rectangle's x and y are its centre, hence the half sizes. The 0.01 allows for float rounding.
bool Inside(const art::ChartPicture& chart, engine::Vec2 p) {
  const engine::Rect& r = chart.plot;
  return p.x >= r.x - r.width / 2 - 0.01f && p.x <= r.x + r.width / 2 + 0.01f &&
         p.y >= r.y - r.height / 2 - 0.01f && p.y <= r.y + r.height / 2 + 0.01f;
}

// Tops are 1, 2 or 5 times a power of ten, and a value already round keeps itself: 48 gives 50, 51
// gives 100. Zero gives 1, so the scale has a height. The largest 32-bit value needs a top beyond
// 32 bits.
TEST(Chart, TheValueAxisEndsAtARoundNumber) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {0, 1},   {1, 1},   {2, 2},    {3, 5},       {7, 10},      {10, 10},
      {11, 20}, {48, 50}, {51, 100}, {1000, 1000}, {1001, 2000}, {2147483647, 5000000000}};
  for (const auto& [value, top] : cases) EXPECT_EQ(art::RoundTop(value), top) << value;
}

TEST(Chart, NoDaysGiveTheAxesAloneAndOneDayADot) {
  const art::ChartPicture empty = art::LayOutChart({}, 1, kSize, kLine);
  EXPECT_EQ(empty.strokes.size(), 2u);
  EXPECT_FALSE(empty.singleDot);
  const art::ChartPicture one = art::LayOutChart({7}, 5, kSize, kLine);
  EXPECT_TRUE(Line(one).empty());
  ASSERT_TRUE(one.singleDot);
  EXPECT_TRUE(Inside(one, one.dot));
  EXPECT_EQ(one.topValue, 10);
  EXPECT_EQ(one.firstDay, 5);
  EXPECT_EQ(one.lastDay, 5);
}

TEST(Chart, AFewDaysRunFromTheLeftAxisToTheRightEdgeAtTheirHeights) {
  const art::ChartPicture chart = art::LayOutChart({0, 5, 10}, 3, kSize, kLine);
  const auto line = Line(chart);
  // Three days are joined by two strokes, and days counted from 3 end at 5.
  ASSERT_EQ(line.size(), 2u);
  const engine::Rect& r = chart.plot;
  EXPECT_FLOAT_EQ(line[0].from.x, r.x - r.width / 2);
  EXPECT_FLOAT_EQ(line[0].from.y, r.y - r.height / 2);  // 0 on the day axis
  EXPECT_FLOAT_EQ(line[0].to.y, r.y);                   // 5 of 10 halfway up
  EXPECT_FLOAT_EQ(line[1].to.x, r.x + r.width / 2);
  EXPECT_FLOAT_EQ(line[1].to.y, r.y + r.height / 2);  // the top value
  EXPECT_EQ(line[1].color, kLine);
  EXPECT_EQ(chart.lastDay, 5);
  // Labels stay inside the chart's box.
  for (engine::Vec2 p : {chart.topLabel, chart.firstDayLabel, chart.lastDayLabel}) {
    // Label positions are measured from the centre of the box, so the limits are 280 across and 75
    // up or down.
    EXPECT_LE(std::abs(p.x), kSize.x / 2);
    EXPECT_LE(std::abs(p.y), kSize.y / 2);
  }
}

TEST(Chart, AYearIsThinnedToTheWidthAndKeepsItsPeak) {
  std::vector<std::int32_t> days(365, 3);
  days[200] = 90;
  const art::ChartPicture chart = art::LayOutChart(days, 1, kSize, kLine, 4);
  const auto line = Line(chart);
  // One stroke per 4 units of width at most: a plot 480 wide would allow 121 strokes for 365 days.
  EXPECT_LE(line.size(), static_cast<std::size_t>(chart.plot.width / 4) + 1);
  EXPECT_GT(line.size(), 50u);
  EXPECT_EQ(chart.topValue, 100);
  EXPECT_EQ(chart.lastDay, 365);
  float highest = -1e9f;
  for (const auto& stroke : line) {
    EXPECT_TRUE(Inside(chart, stroke.from));
    EXPECT_TRUE(Inside(chart, stroke.to));
    highest = std::max({highest, stroke.from.y, stroke.to.y});
  }
  // The peak of 90 under a top of 100 belongs at 0.9 of the plot's height. Thinning by averages
  // would blend it with the surrounding 3s and draw it lower.
  const float peak = chart.plot.y - chart.plot.height / 2 + 0.9f * chart.plot.height;
  EXPECT_NEAR(highest, peak, 0.01f);
}

}  // namespace
