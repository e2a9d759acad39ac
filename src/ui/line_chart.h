#pragma once
// A small line chart of the colony's days on the canvas, built from the art code's layout: a
// title, the axes with their figures in the player's language, and the line.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"

namespace ui {

/// Builds (or rebuilds, replacing what it held) the chart named `name` under `parent`, centred
/// at `position`, `size` large: `titleKey` over it, `values` one a day from `firstDay`. No
/// values show "CHART_NO_DAYS" in its place.
engine::GameObject& BuildLineChart(engine::GameObject& parent, const std::string& name,
                                   const std::string& titleKey,
                                   const std::vector<std::int32_t>& values, std::int32_t firstDay,
                                   engine::Vec2 size, engine::Vec3 position, engine::Color line);

}  // namespace ui
