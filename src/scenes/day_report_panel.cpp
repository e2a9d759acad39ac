/*
 * Writes a day's figures out as text and shows them in a dialog when the day ends.
 * BuildDayReportPanel creates the hidden box and hooks Show to the day manager's end-of-day
 * callback; Show has WriteDayReport produce the lines, copies them into the labels and then opens
 * the box. WriteDayReport touches no labels, so the wording can be produced without a panel. A tap
 * on the box runs Close, which hides it for reuse at the next day's end.
 */
#include "scenes/day_report_panel.h"

#include <fmt/format.h>

#include "engine/runtime.h"
#include "ui/language_manager.h"
#include "ui/ui_kit.h"

namespace scenes {
namespace {

// At most this many enemies left are placed one by one; the rest are counted.
constexpr std::size_t kEnemiesNamed = 3;

// Lists the kinds in ascending id order, with the joiner only between entries. Counts {1: 2, 3: 0,
// 4: 1} give two entries and one joiner, since kind 3 is skipped.
std::string Kinds(const ui::LanguageManager& texts,
                  const std::map<std::int32_t, std::int32_t>& kinds) {
  std::string text;
  for (const auto& [kind, count] : kinds) {
    if (count <= 0) continue;
    if (!text.empty()) text += texts.GetText("REPORT_LIST_JOIN");
    // The kind's id forms the text key, so kind 4 is looked up as "4_NAME".
    text += texts.Format("REPORT_KIND_COUNT", texts.GetText(fmt::format("{}_NAME", kind)), count);
  }
  // Testing the text rather than the map also covers a map whose counts are all zero or less.
  return text.empty() ? texts.GetText("REPORT_NONE") : text;
}

}  // namespace

DayReportLines WriteDayReport(const nest::DayReport& report) {
  DayReportLines lines;
  const ui::LanguageManager* texts = ui::LanguageManager::Instance();
  // Without the texts each line stays empty; Show then blanks the labels but still opens the box.
  if (!texts) return lines;
  const frame::DayTally& t = report.tally;
  lines.title =
      texts->Format(report.restarted ? "REPORT_TITLE_RESTART" : "REPORT_TITLE", report.day);
  if (t.waveCame > 0)
    lines.wave = texts->Format("REPORT_WAVE", t.waveCame, t.killed);
  else
    lines.wave = texts->Format("REPORT_NO_WAVE", t.killed);
  // The coming wave goes on a second line of the same label, and is left out when the day starts
  // over.
  if (!report.restarted && report.comingWave > 0)
    lines.wave += "\n" + texts->Format("REPORT_COMING", report.comingWave);
  lines.hatched = texts->Format("REPORT_HATCHED", Kinds(*texts, t.hatched));
  lines.lost = texts->Format("REPORT_LOST", Kinds(*texts, t.lost));
  lines.food = texts->Format("REPORT_FOOD", t.foodGained, t.foodSpent);
  lines.stars = texts->Format("REPORT_STARS", t.starsGained, t.starsSpent);
  lines.soil = texts->Format("REPORT_SOIL", t.soilGained, t.soilSpent);
  // On a normal day lines.restart stays empty, which clears the reason left in the label by an
  // earlier restart.
  if (report.restarted) {
    std::string where;
    for (std::size_t i = 0; i < report.enemiesLeft.size() && i < kEnemiesNamed; ++i) {
      // Columns and depths count from 0 and are shown from 1: column 0 at depth 2 reads as 1 and
      // 3. An enemy above the nest gets a text without a position.
      const nest::EnemyLeft& e = report.enemiesLeft[i];
      if (!where.empty()) where += texts->GetText("REPORT_LIST_JOIN");
      where += e.aboveNest ? texts->GetText("REPORT_ENEMY_ABOVE")
                           : texts->Format("REPORT_ENEMY_AT", e.column + 1, e.depth + 1);
    }
    // With 5 enemies left, 3 are placed and this adds the remaining 2. With exactly 3 nothing is
    // added, and the subtraction cannot go below zero.
    if (report.enemiesLeft.size() > kEnemiesNamed)
      where += texts->GetText("REPORT_LIST_JOIN") +
               texts->Format("REPORT_MORE", report.enemiesLeft.size() - kEnemiesNamed);
    lines.restart = texts->Format("REPORT_RESTART_WHY", report.enemiesLeft.size(), where);
  }
  return lines;
}

// Sets all eight labels each time, empty lines included, so nothing from the previous report
// remains.
void DayReportPanel::Show(const nest::DayReport& report) {
  const DayReportLines lines = WriteDayReport(report);
  auto set = [](const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* live = label.Get()) live->text = text;
  };
  set(titleText, lines.title);
  set(waveText, lines.wave);
  set(hatchedText, lines.hatched);
  set(lostText, lines.lost);
  set(foodText, lines.food);
  set(starsText, lines.stars);
  set(soilText, lines.soil);
  set(restartText, lines.restart);
  // Opened last, so the box never appears with the previous day's text.
  if (engine::GameObject* live = box.Get()) live->SetActive(true);
}

void DayReportPanel::Close() {
  if (engine::GameObject* live = box.Get()) live->SetActive(false);
}

void BuildDayReportPanel(engine::GameObject& canvas, nest::DayManager* day,
                         frame::PanelManager& panels) {
  // Low on the screen: the warning of a day that starts over shows above it, and the status
  // bar stays in view, so the figures can be read against it.
  const engine::Vec2 size{620, 660};
  engine::GameObject& box = ui::AddDialog(canvas, "dayReportPanel", size, -60, -190);
  // Sits on the box itself, so the hold on game time begins and ends with the box being shown and
  // hidden.
  box.AddComponent<engine::GameTimeHold>();
  // The component lives on an object of its own, not in the box, so hiding the box does not
  // deactivate the component that must open it again.
  auto& panel = canvas.runtime().CreateObject("DayReportPanel").AddComponent<DayReportPanel>();
  panel.box = &box;
  panels.dayReportPanel = &box;
  // The whole box is the close button: one tap anywhere on it goes on with the game.
  engine::Button& close =
      ui::AddButton(box, "dayReportCloseButton", "DayReportPanel.Close", size, {0, 0, -1},
                    ui::PlainLook(), ui::Call(panel, &DayReportPanel::Close));
  // The labels become children of the button, so they are shown and hidden with the box.
  engine::GameObject& page = close.gameObject();
  const float width = size.x - 50;
  auto line = [&](const char* name, float y, float height, float font = 28) {
    return &ui::AddLabel(page, name, "", font, {width, height}, {0, y, -1});
  };
  panel.titleText = line("dayReportTitleText", 280, 56, 38);
  panel.waveText = line("dayReportWaveText", 200, 84, 30);
  panel.hatchedText = line("dayReportHatchedText", 122, 68);
  panel.lostText = line("dayReportLostText", 56, 64);
  panel.foodText = line("dayReportFoodText", 2, 40);
  panel.starsText = line("dayReportStarsText", -38, 40);
  panel.soilText = line("dayReportSoilText", -78, 40);
  // The 140 units of height cover y -102 to -242, between the soil line, which ends at -98, and
  // the close caption, which begins at -263. A taller reason would run into one of them.
  panel.restartText = line("dayReportRestartText", -172, 140);
  panel.restartText->color = engine::Color{150, 40, 24, 255};
  ui::AddLocalizedLabel(page, "dayReportCloseText", "REPORT_CLOSE", 28, {width, 44}, {0, -285, -1},
                        ui::palette::kInk);
  // The callback holds a Ref instead of a plain reference, so a day that ends after the panel is
  // gone finds null and does nothing. Without a day manager the panel is built, but nothing here
  // opens it.
  if (day)
    day->onDayEnded = [self = engine::Ref<DayReportPanel>(&panel)](const nest::DayReport& r) {
      if (DayReportPanel* live = self.Get()) live->Show(r);
    };
}

}  // namespace scenes
