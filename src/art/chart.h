#pragma once
// The small line charts of the colony's days (ants, food, kills a day): where the line, the
// axes and the figures on them go inside a chart's box. The screen builds the pieces from it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render.h"

namespace art {

/// One straight piece of a chart: a bar of `width` from `from` to `to`.
struct ChartStroke {
  engine::Vec2 from, to;
  float width = 0;
  engine::Color color;
};

/// A chart laid out in a box of `size` centred on (0, 0), y up, as the canvas is.
struct ChartPicture {
  /// The axes first, then the line.
  std::vector<ChartStroke> strokes;
  /// A dot on the only day when there is one (the line needs two).
  bool singleDot = false;
  engine::Vec2 dot;
  /// The top of the value axis and the first and last day, as the labels write them.
  std::int64_t topValue = 0;
  std::int32_t firstDay = 0, lastDay = 0;
  /// Where the labels of those go: the top value left of the axis top, the days under its ends.
  engine::Vec2 topLabel, firstDayLabel, lastDayLabel;
  /// The area the line is drawn in (inside the axes).
  engine::Rect plot;
};

/// Lays out `values` (one a day, the oldest first, from `firstDay`) in a box of `size`. The
/// value axis runs from 0 to a round top at or above the largest value; more days than the
/// plot is wide in steps of `minStep` are thinned to the largest of each step, so a year
/// stays a readable line on a phone. No days give the axes alone.
ChartPicture LayOutChart(const std::vector<std::int32_t>& values, std::int32_t firstDay,
                         engine::Vec2 size, engine::Color line, float minStep = 4);

/// The round number at or above `value` that a chart's value axis ends at (1, 2 or 5 times a
/// power of ten; 1 for 0 or less).
std::int64_t RoundTop(std::int64_t value);

}  // namespace art
