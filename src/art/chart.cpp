/*
 * Turns a run of daily values into drawable strokes and label positions. The layout fixes the plot
 * area first, then thins the values to what its width can hold, and only then picks the axis top
 * through RoundTop, since the scale depends on the points kept. Axes go into the strokes before
 * the line.
 */
#include "art/chart.h"

#include <algorithm>

namespace art {
namespace {

// Room for the figures: the top value left of the value axis, the days under the day axis.
constexpr float kLeftRoom = 76;
constexpr float kBottomRoom = 34;
constexpr float kEdge = 12;
constexpr float kAxisWidth = 3;
constexpr float kLineWidth = 4;
constexpr engine::Color kAxis{92, 64, 40, 255};

}  // namespace

std::int64_t RoundTop(std::int64_t value) {
  if (value <= 1) return 1;
  // Dividing value rather than multiplying power keeps the test from overflowing. For 230, power
  // stops at 100 and the steps try 100, 200, then 500, which is returned.
  std::int64_t power = 1;
  while (power <= value / 10) power *= 10;
  for (std::int64_t step : {1, 2, 5, 10})
    if (step * power >= value) return step * power;
  return 10 * power;
}

ChartPicture LayOutChart(const std::vector<std::int32_t>& values, std::int32_t firstDay,
                         engine::Vec2 size, engine::Color line, float minStep) {
  ChartPicture chart;
  const float x0 = -size.x / 2 + kLeftRoom, x1 = size.x / 2 - kEdge;
  const float y0 = -size.y / 2 + kBottomRoom, y1 = size.y / 2 - kEdge;
  chart.plot = {(x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0};
  chart.strokes.push_back({{x0, y0}, {x0, y1}, kAxisWidth, kAxis});
  chart.strokes.push_back({{x0, y0}, {x1, y0}, kAxisWidth, kAxis});
  chart.firstDay = firstDay;
  chart.lastDay =
      firstDay + std::max<std::int32_t>(0, static_cast<std::int32_t>(values.size()) - 1);
  chart.topLabel = {x0 - kLeftRoom / 2, y1 - 6};
  chart.firstDayLabel = {x0, y0 - kBottomRoom / 2};
  chart.lastDayLabel = {x1 - 10, y0 - kBottomRoom / 2};

  // Thinned to the largest value of each step: a day of many kills still shows as a peak.
  const std::size_t most =
      std::max<std::size_t>(2, static_cast<std::size_t>((x1 - x0) / std::max(minStep, 1.0f)) + 1);
  std::vector<std::int32_t> points;
  // A plot 400 wide with minStep 4 holds 101 points, the ends of 100 steps.
  if (values.size() <= most) {
    points = values;
  } else {
    for (std::size_t i = 0; i < most; ++i) {
      // Neighbouring groups share a bound, so no day is skipped or counted twice: 10 values in 4
      // groups split at 0, 2, 5, 7, 10. More values than groups means no group is empty.
      const std::size_t from = i * values.size() / most, to = (i + 1) * values.size() / most;
      points.push_back(*std::max_element(values.begin() + static_cast<std::ptrdiff_t>(from),
                                         values.begin() + static_cast<std::ptrdiff_t>(to)));
    }
  }
  std::int64_t largest = 0;
  for (std::int32_t v : points) largest = std::max<std::int64_t>(largest, v);
  // At least 1 even without days, so the division in the lambda below never meets zero.
  chart.topValue = RoundTop(largest);
  auto at = [&](std::size_t i) -> engine::Vec2 {
    const float t = points.size() > 1 ? static_cast<float>(i) / (points.size() - 1) : 0.5f;
    // Negative values are drawn on the day axis.
    const float v = static_cast<float>(std::max(0, points[i])) / chart.topValue;
    return {x0 + t * (x1 - x0), y0 + v * (y1 - y0)};
  };
  if (points.size() == 1) {
    chart.singleDot = true;
    chart.dot = at(0);
  }
  for (std::size_t i = 1; i < points.size(); ++i)
    chart.strokes.push_back({at(i - 1), at(i), kLineWidth, line});
  return chart;
}

}  // namespace art
