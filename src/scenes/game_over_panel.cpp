/*
 * Sums up a lost colony and builds the panel that shows it. BuildEndingPanel lays out the box with
 * empty labels and an empty chart holder; GameOverFigures fills them whenever the box is enabled,
 * reading the live managers at that moment. Those managers must therefore still hold the lost
 * colony when the panel opens. OnEnable also passes the finished game to the records and decides
 * between the retry button and the text explaining its absence.
 */
#include "scenes/game_over_panel.h"

#include <algorithm>
#include <cstdint>

#include "ants/ant_manager.h"
#include "ants/ant_type.h"
#include "engine/kvstore.h"
#include "engine/runtime.h"
#include "frame/records.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "nest/enemy_manager.h"
#include "ui/language_manager.h"
#include "ui/line_chart.h"
#include "ui/ui_kit.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
using frame::PanelManager;

// A manager that is missing leaves its figures at 0; the total of kinds is a constant and is
// always set.
ColonyFigures ReadColonyFigures() {
  ColonyFigures figures;
  figures.kindsTotal = Assets::GameScript::Items::AntType::kAntTypeCount;
  if (const frame::UserManager* user = frame::UserManager::Instance())
    figures.daysSurvived = std::max(0, user->dayCount() - 1);
  if (const ants::AntManager* roster = ants::AntManager::Instance()) {
    // The founding queen is taken off along with the counter's starting offset: a counter at 7
    // means 5 ants gained. The clamp keeps a fresh or unset counter from giving a negative figure.
    figures.antsHatched = std::max(0, roster->antIdCount - 2);
    figures.kindsDiscovered = static_cast<std::int32_t>(roster->discoveryAnts.size());
  }
  if (const nest::EnemyManager* enemies = nest::EnemyManager::Instance()) {
    std::int32_t present = 0;
    for (const auto& enemy : enemies->enemys)
      if (enemy) ++present;
    // Enemies that came, less those still present. With the counter at 10 and 3 enemies in the
    // nest, 10 - 1 - 3 = 6 were killed.
    figures.enemiesKilled = std::max(0, enemies->enemyIdCount - 1 - present);
  }
  return figures;
}

// Splits the history into three series that share one index, so the same position in each chart is
// the same day.
void PlotColonyDays(GameObject& parent, const frame::DayHistory& history, Vec2 size, float top,
                    float gap) {
  std::vector<std::int32_t> ants, food, kills;
  for (const frame::DayRecord& day : history.days()) {
    ants.push_back(day.ants);
    food.push_back(day.food);
    kills.push_back(day.kills);
  }
  // The charts receive only the first day's number and the values, so the records must be in order
  // and without gaps for the days to match. An empty history starts at day 1.
  const std::int32_t first = history.empty() ? 1 : history.days().front().day;
  // With the 176 high charts and the gap of 14 used by OnEnable, the step is 190 and the charts
  // stand at 0, -190 and -380.
  const float step = size.y + gap;
  ui::BuildLineChart(parent, "chartAnts", "CHART_ANTS", ants, first, size, {0, top, -1},
                     {70, 120, 40, 255});
  ui::BuildLineChart(parent, "chartFood", "CHART_FOOD", food, first, size, {0, top - step, -1},
                     {196, 120, 30, 255});
  ui::BuildLineChart(parent, "chartKills", "CHART_KILLS", kills, first, size,
                     {0, top - 2 * step, -1}, {170, 40, 30, 255});
}

void GameOverFigures::OnEnable() {
  const ui::LanguageManager* texts = ui::LanguageManager::Instance();
  // Leaving here skips the records and the charts as well as the texts.
  if (!texts) return;
  const ColonyFigures figures = ReadColonyFigures();
  if (frame::UserManager* user = frame::UserManager::Instance()) {
    // The day the queen fell is plotted as it stood, so the lost colony's last day shows too.
    frame::DayHistory days = user->history;
    // Counted from the roster's occupied slots, since null entries may remain in the list.
    std::int32_t colony = 0;
    if (const ants::AntManager* roster = ants::AntManager::Instance())
      for (const auto& ant : roster->ants)
        if (ant) ++colony;
    // The unfinished day goes into the local copy, so the user manager's own history is unchanged.
    // It carries the full day number, whereas daysSurvived is one less: falling on day 5 adds a
    // record for day 5 but counts 4 days survived.
    days.Add({user->dayCount(), colony, user->foodCount(), user->tally.killed});
    // Given the extended copy, so the stored record and the charts below show the same days.
    frame::NoteGame(runtime().Store(), {figures.daysSurvived, colony, figures.enemiesKilled}, days);
    if (GameObject* live = charts.Get()) PlotColonyDays(*live, days, {560, 176}, 0, 14);
  }
  auto set = [](const engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* live = label.Get()) live->text = std::move(text);
  };
  set(daysText, texts->Format("GAME_OVER_DAYS", figures.daysSurvived));
  set(hatchedText, texts->Format("GAME_OVER_HATCHED", figures.antsHatched));
  set(kindsText, texts->Format("GAME_OVER_KINDS", figures.kindsDiscovered, figures.kindsTotal));
  set(killedText, texts->Format("GAME_OVER_KILLED", figures.enemiesKilled));
  const frame::SaveLoadManager* saver = frame::SaveLoadManager::Instance();
  // Having a value is the test for a usable copy; a key that exists in the store is not enough.
  const bool retry = saver && saver->DayStart().has_value();
  if (GameObject* button = retryButton.Get()) button->SetActive(retry);
  if (engine::Label* why = noRetryText.Get()) {
    // The button and this text occupy the same place, so exactly one of them may be active.
    why->gameObject().SetActive(!retry);
    // A copy that is there but does not read is damaged; none at all was never kept.
    const bool damaged = saver && saver->runtime().Store().HasKey(frame::kDayStartKey);
    // Written even while the text is hidden; the choice of reason matters only without a retry.
    why->text = texts->GetText(damaged ? "GAME_OVER_NO_RETRY_DAMAGED" : "GAME_OVER_NO_RETRY");
  }
}

void BuildEndingPanel(GameObject& canvas, PanelManager& panels) {
  const Vec2 size{640, 1200};
  GameObject& box = ui::AddDialog(canvas, "endingPanel", size, -70, 10);
  // Game time is held through the box's own state, so closing the panel needs no separate release.
  box.AddComponent<engine::GameTimeHold>();
  ui::AddLocalizedLabel(box, "gameOverText", "GAME_OVER", 38, {560, 110}, {0, 528, -1});
  auto& figures = box.AddComponent<GameOverFigures>();
  // The names and the fields below are matched by index, so both lists must keep the same order
  // and length.
  const char* names[] = {"endingDaysText", "endingHatchedText", "endingKindsText",
                         "endingKilledText"};
  engine::Ref<engine::Label>* fields[] = {&figures.daysText, &figures.hatchedText,
                                          &figures.kindsText, &figures.killedText};
  // The four lines stand at 436, 392, 348 and 304, each 44 high, so they touch without
  // overlapping.
  float y = 436;
  for (int i = 0; i < 4; ++i, y -= 44)
    *fields[i] = &ui::AddLabel(box, names[i], "", 30, {540, 44}, {0, y, -1});
  // An empty holder that OnEnable fills. The chart positions are relative to it, so moving the
  // holder moves all three together.
  GameObject& charts = box.runtime().CreateObject("endingCharts", &box);
  charts.SetLocalPosition({0, 172, -1});
  figures.charts = &charts;
  engine::Button& retry =
      ui::AddButton(box, "endingRetryButton", "PanelManager.RetryDay", {440, 100}, {0, -380, -1},
                    ui::MainLook(), ui::Call(panels, &PanelManager::RetryDay));
  ui::AddCaption(retry, "endingRetryText", "GAME_OVER_RETRY", 36);
  figures.retryButton = &retry.gameObject();
  // Same centre as the retry button, which it replaces when no retry is possible.
  figures.noRetryText = &ui::AddLabel(box, "endingNoRetryText", "", 26, {560, 100}, {0, -380, -1});
  // At 270 wide and 145 off centre, this button spans -280 to -10 and the next one 10 to 280,
  // leaving a gap of 20 between them.
  engine::Button& fresh =
      ui::AddButton(box, "endingNewButton", "PanelManager.NewColony", {270, 100}, {-145, -510, -1},
                    ui::QuietLook(), ui::Call(panels, &PanelManager::NewColony));
  ui::AddCaption(fresh, "endingNewText", "GAME_OVER_NEW", 34);
  engine::Button& back =
      ui::AddButton(box, "endingBackButton", "PanelManager.EndingGame", {270, 100}, {145, -510, -1},
                    ui::PlainLook(), ui::Call(panels, &PanelManager::EndingGame));
  ui::AddCaption(back, "endingBackText", "GAME_OVER_BACK", 34);
  // Gives the panel manager its handle to the box, which no other line here passes on.
  panels.endingPanel = &box;
}

}  // namespace scenes
