/*
 * Fills and shows the title's records page. BuildRecordsPanel creates the opening button, the
 * hidden dialog and its labels, and stores references to them in a RecordsPanel on an object of
 * its own. Open reads the store afresh, writes the labels, shows the page and plots the longest
 * game, while Close just hides the page.
 */
#include "scenes/records_panel.h"

#include "ants/discovery_record.h"
#include "art/art.h"
#include "engine/runtime.h"
#include "frame/daily_colony.h"
#include "frame/records.h"
#include "scenes/game_over_panel.h"
#include "ui/language_manager.h"
#include "ui/ui_kit.h"

namespace scenes {

// Without the page or the language manager nothing is changed. Without a store the page still
// opens, filled from default-constructed records, counts and an empty list of daily bests.
void RecordsPanel::Open() {
  engine::GameObject* live = page.Get();
  const ui::LanguageManager* texts = ui::LanguageManager::Instance();
  if (!live || !texts) return;
  const engine::KeyValueStore* store = runtime().store();
  const frame::Records records = store ? frame::ReadRecords(*store) : frame::Records{};
  // Each label is reached through a reference that may be empty, and such a label is skipped while
  // the others are still filled.
  auto set = [](const engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* l = label.Get()) l->text = std::move(text);
  };
  set(daysText, texts->Format("RECORDS_DAYS", records.mostDays));
  set(colonyText, texts->Format("RECORDS_COLONY", records.largestColony));
  set(killsText, texts->Format("RECORDS_KILLS", records.mostKills));
  const ants::DiscoveryCounts kinds =
      store ? ants::DiscoveredKindCounts(*store) : ants::DiscoveryCounts{};
  set(kindsText, texts->Format("RECORDS_COMBINED", kinds.byCombining, kinds.granted));
  const std::vector<frame::DailyBest> bests =
      store ? frame::ReadDailyBests(*store) : std::vector<frame::DailyBest>{};
  // The line's visibility is set on each opening, so one hidden for lack of daily games appears
  // once there is a best to show. front() is read only after the list is known not to be empty.
  if (engine::Label* todays = todaysText.Get()) {
    todays->gameObject().SetActive(!bests.empty());
    if (!bests.empty())
      todays->text = texts->Format("RECORDS_TODAYS", bests.front().date, bests.front().days);
  }
  live->SetActive(true);
  if (engine::GameObject* plots = charts.Get())
    PlotColonyDays(*plots, records.longestGame, {560, 170}, 0, 12);
}

void RecordsPanel::Close() {
  if (engine::GameObject* live = page.Get()) live->SetActive(false);
}

RecordsPanel& BuildRecordsPanel(engine::GameObject& canvas) {
  auto& panel = canvas.runtime().CreateObject("RecordsPanel").AddComponent<RecordsPanel>();
  // In the corner across from the settings, a star over its caption: clear of the game's
  // name between them.
  ui::AddTileButton(canvas, "recordsButton", "RecordsPanel.Open", 116, {-290, 566, 0},
                    ui::PlainLook(), ui::Call(panel, &RecordsPanel::Open),
                    art::ui_sprite::kIconStar, "RECORDS_OPEN", 24);

  // With a height of 1140 the box runs from -570 to 570 around its centre. The close button at
  // -480, 100 high, ends 40 above the lower edge.
  const engine::Vec2 size{640, 1140};
  engine::GameObject& box = ui::AddDialog(canvas, "recordsPanel", size, -40, 0);
  box.AddComponent<engine::GameTimeHold>();
  panel.page = &box;
  ui::AddLocalizedLabel(box, "recordsTitleText", "RECORDS_TITLE", 40, {560, 64}, {0, 510, -1});
  // The five record lines start empty and get their text in Open. They are 44 high and 46 apart,
  // from 440 down to 256, so a taller line would run into its neighbour.
  panel.daysText = &ui::AddLabel(box, "recordsDaysText", "", 30, {560, 44}, {0, 440, -1});
  panel.colonyText = &ui::AddLabel(box, "recordsColonyText", "", 30, {560, 44}, {0, 394, -1});
  panel.killsText = &ui::AddLabel(box, "recordsKillsText", "", 30, {560, 44}, {0, 348, -1});
  panel.kindsText = &ui::AddLabel(box, "recordsKindsText", "", 30, {560, 44}, {0, 302, -1});
  panel.todaysText = &ui::AddLabel(box, "recordsTodaysText", "", 30, {560, 44}, {0, 256, -1});
  ui::AddLocalizedLabel(box, "recordsLongestText", "RECORDS_LONGEST", 30, {560, 44}, {0, 204, -1},
                        engine::Color{110, 84, 60, 255});
  // This object only gives the plots a place in the box; Open draws into it.
  engine::GameObject& charts = box.runtime().CreateObject("recordsCharts", &box);
  charts.SetLocalPosition({0, 84, -1});
  panel.charts = &charts;
  engine::Button& close =
      ui::AddButton(box, "recordsCloseButton", "RecordsPanel.Close", {300, 100}, {0, -480, -1},
                    ui::MainLook(), ui::Call(panel, &RecordsPanel::Close));
  ui::AddCaption(close, "recordsCloseText", "RECORDS_CLOSE", 36);
  return panel;
}

}  // namespace scenes
