/*
 * Draws a titled line chart as a tree of rectangles and labels under a parent object.
 * BuildLineChart clears away a live child of the same name, makes the panel and title, then asks
 * art::LayOutChart where everything inside the plot goes. AddStroke turns the resulting strokes
 * into rotated rectangles, and the figures are placed last. Nothing is kept between calls, so new
 * values mean building the chart again.
 */
#include "ui/line_chart.h"

#include <cmath>

#include "art/chart.h"
#include "engine/components.h"
#include "engine/runtime.h"
#include "ui/language_manager.h"
#include "ui/ui_kit.h"

namespace ui {
namespace {

// The figures on the axes: 24 canvas units stay readable on a phone's narrow screen.
constexpr float kFigureSize = 24;
constexpr float kTitleSize = 26;
constexpr float kTitleRoom = 34;

// Without a language manager the key itself is shown, so the chart can still be built.
std::string Text(const std::string& key) {
  const LanguageManager* texts = LanguageManager::Instance();
  return texts ? texts->GetText(key) : key;
}

// The stroke becomes one rectangle centred on its midpoint and turned to its slope. From (0, 0) to
// (30, 40) at width 4 the length is 50, giving a 54 by 4 piece at (15, 20), turned about 53
// degrees.
void AddStroke(engine::GameObject& parent, const art::ChartStroke& stroke) {
  const engine::Vec2 d = stroke.to - stroke.from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  engine::GameObject& piece = parent.runtime().CreateObject("chartStroke", &parent);
  // Laid over the joints by half a width, so the line has no gaps at its bends.
  piece.AddComponent<engine::FillRect>(engine::Vec2{length + stroke.width, stroke.width},
                                       stroke.color);
  piece.SetLocalPosition(
      {(stroke.from.x + stroke.to.x) / 2, (stroke.from.y + stroke.to.y) / 2, -1});
  piece.SetLocalRotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
}

}  // namespace

engine::GameObject& BuildLineChart(engine::GameObject& parent, const std::string& name,
                                   const std::string& titleKey,
                                   const std::vector<std::int32_t>& values, std::int32_t firstDay,
                                   engine::Vec2 size, engine::Vec3 position, engine::Color line) {
  // Looping over a copy keeps the walk independent of the parent's own list while children are
  // destroyed.
  const std::vector<engine::GameObject*> before = parent.children();
  for (engine::GameObject* child : before)
    if (child->name == name && child->IsAlive()) parent.runtime().Destroy(*child);
  engine::GameObject& chart = parent.runtime().CreateObject(name, &parent);
  chart.SetLocalPosition(position);
  chart.AddComponent<engine::FillRect>(size, engine::Color{250, 238, 210, 255});
  AddLabel(chart, name + "Title", Text(titleKey), kTitleSize, {size.x - 20, kTitleRoom},
           {0, size.y / 2 - kTitleRoom / 2 - 2, -1});
  // The title strip comes off the height, and the plot's origin drops by half of it to stay in the
  // middle of the rest: a panel 300 high leaves 266, moved down 17.
  const engine::Vec2 plotSize{size.x, size.y - kTitleRoom};
  engine::GameObject& plot = parent.runtime().CreateObject(name + "Plot", &chart);
  plot.SetLocalPosition({0, -kTitleRoom / 2, -1});
  const art::ChartPicture picture = art::LayOutChart(values, firstDay, plotSize, line);
  for (const art::ChartStroke& stroke : picture.strokes) AddStroke(plot, stroke);
  if (picture.singleDot) {
    engine::GameObject& dot = parent.runtime().CreateObject("chartDot", &plot);
    dot.AddComponent<engine::FillRect>(engine::Vec2{12, 12}, line);
    dot.SetLocalPosition({picture.dot.x, picture.dot.y, -2});
  }
  // Returns before the figures, since without values there is no top value or day to name.
  if (values.empty()) {
    AddLabel(plot, name + "Empty", Text("CHART_NO_DAYS"), kFigureSize, {picture.plot.width, 40},
             {picture.plot.x, picture.plot.y, -2});
    return chart;
  }
  const LanguageManager* texts = LanguageManager::Instance();
  auto day = [texts](std::int32_t n) {
    return texts ? texts->Format("CHART_DAY", n) : std::to_string(n);
  };
  AddLabel(plot, name + "Top", std::to_string(picture.topValue), kFigureSize, {70, 30},
           {picture.topLabel.x, picture.topLabel.y, -2});
  AddLabel(plot, name + "Zero", "0", kFigureSize, {70, 30},
           {picture.topLabel.x, picture.plot.y - picture.plot.height / 2 + 4, -2});
  AddLabel(plot, name + "First", day(picture.firstDay), kFigureSize, {120, 30},
           {picture.firstDayLabel.x + 30, picture.firstDayLabel.y, -2});
  // With a single day both ends are the same, so a second label would only repeat the first.
  if (picture.lastDay != picture.firstDay)
    AddLabel(plot, name + "Last", day(picture.lastDay), kFigureSize, {120, 30},
             {picture.lastDayLabel.x - 40, picture.lastDayLabel.y, -2});
  return chart;
}

}  // namespace ui
