#pragma once
// The report at every day's end: the wave and its kills, the ants hatched and lost, the
// resources gained and spent; on a day that starts over, why, and where the enemies left are.
// One tap closes it; game time is held while it shows.

#include <string>

#include "engine/components.h"
#include "engine/object.h"
#include "frame/panel_manager.h"
#include "nest/day_manager.h"

namespace scenes {

/// The report's lines for one day's end, in the current language.
struct DayReportLines {
  std::string title, wave, hatched, lost, food, stars, soil, restart;
};
DayReportLines WriteDayReport(const nest::DayReport& report);

/// Fills and shows the panel at each day's end.
class DayReportPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> box;
  engine::Ref<engine::Label> titleText, waveText, hatchedText, lostText, foodText, starsText,
      soilText, restartText;

  /// Shows the report of a day's end.
  void Show(const nest::DayReport& report);
  /// Hides it (the tap anywhere on it).
  void Close();
};

/// The panel on the canvas, hidden, wired to the day clock's end of day (when there is one) and
/// to the back key.
void BuildDayReportPanel(engine::GameObject& canvas, nest::DayManager* day,
                         frame::PanelManager& panels);

}  // namespace scenes
