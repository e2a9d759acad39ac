#include "nest/goal_manager.h"

#include <cmath>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "engine/kvstore.h"
#include "engine/runtime.h"
#include "engine/scene_type.h"
#include "frame/control_status.h"
#include "frame/panel_manager.h"
#include "frame/user_manager.h"
#include "nest/building_item.h"
#include "nest/building_manager.h"
#include "nest/building_type.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "nest/wave_banner.h"
#include "terrain/soil_item.h"
#include "terrain/soil_manager.h"
#include "ui/language_manager.h"

namespace nest {
namespace {

using frame::GoalId;
using State = terrain::SoilItem::SoilState;

// The top rows start open: a queen on row 25 or deeper stands in a tunnel of her own.
constexpr int kFirstSoilRow = 25;
constexpr float kRingRim = 22;        // how far the ring stands out round a button
constexpr float kCellRingSize = 150;  // round a cell (96 wide)
constexpr float kPulseHz = 1.2f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get())
    if (live->activeSelf() != shown) live->SetActive(shown);
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* live = object.Get();
  return live && live->activeInHierarchy();
}

// The wave's banner and the offer of more time take the line's place while they show: both are
// short and urgent, and the goal waits in the checklist.
bool LineMakesWay() {
  const DayManager* day = DayManager::Instance();
  const WaveBanner* banner = WaveBanner::Live();
  return (day && Shown(day->timeExtensionBtn)) || (banner && Shown(banner->banner));
}

bool QueenPinnedUnderground() {
  const ants::AntManager* roster = ants::AntManager::Instance();
  const ants::AntItem* queen = roster ? roster->Queen() : nullptr;
  return queen && !queen->movePassivle() && queen->Y >= kFirstSoilRow;
}

bool HasAphidNest() {
  const BuildingManager* buildings = BuildingManager::Instance();
  if (!buildings) return false;
  for (const auto& building : buildings->buildings)
    if (building && building->buildingType &&
        building->buildingType->type == BuildingTypeS::aphidnest)
      return true;
  return false;
}

// The soil cell a newcomer is shown to dig next: a shaft down from the queen's cell and a
// gallery along its foot, which keeps the cells beside her on the surface for her to stand on
// and lies well above the panels at the bottom; once it is marked, the nearest soil of the
// first rows.
const terrain::SoilItem* FirstCellToDig() {
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  const ants::AntManager* roster = ants::AntManager::Instance();
  if (!grid) return nullptr;
  const ants::AntItem* queen = roster ? roster->Queen() : nullptr;
  const int column = queen ? queen->X : 30;
  constexpr int kChamber[][2] = {{0, 0}, {0, 1}, {-1, 1}, {1, 1}, {-2, 1}};
  for (const auto& [dx, dy] : kChamber) {
    const terrain::SoilItem* cell = grid->getSoil(column + dx, kFirstSoilRow + dy);
    if (cell && cell->state == State::filled) return cell;
  }
  for (int y = kFirstSoilRow; y < kFirstSoilRow + 3; ++y)
    for (int d = 0; d <= 6; ++d)
      for (const int x : {column - d, column + d}) {
        const terrain::SoilItem* cell = grid->getSoil(x, y);
        if (cell && cell->state == State::filled) return cell;
      }
  return nullptr;
}

}  // namespace

void GoalManager::Start() {
  if (runtime().SceneName() != engine::SceneType::MAIN) return;
  engine::KeyValueStore* saved = runtime().store();
  if (!saved) return;
  engine::KeyValueStore& store = *saved;
  // "StarMode" 1 is a colony continued, retried or brought home from the map: its goals go
  // on. A new colony starts the chain again; the hint is for the player the card teaches now.
  if (store.GetInt("StarMode", 0) != 1) frame::RestartGoals(store, !store.GetInt("HowToPlay", 0));
  shownDone_ = frame::GoalsDone(store);
  FillRows(store);
  // Before the saved nest is loaded over the defaults: only the line, no nest states yet.
  ShowLine(store);
}

void GoalManager::Update() {
  engine::KeyValueStore* store = runtime().store();
  if (!store) return;
  NoteNestStates(*store);
  ShowLine(*store);
  ShowRing(*store);
  if (Shown(panel)) FillRows(*store);
}

void GoalManager::NoteNestStates(engine::KeyValueStore& store) {
  const auto goal = frame::CurrentGoal(store);
  if (!goal) return;
  const frame::UserManager* user = frame::UserManager::Instance();
  const int day = user ? user->dayCount() : 0;
  bool done = false;
  switch (*goal) {
    case GoalId::pinQueen:
      done = QueenPinnedUnderground();
      break;
    case GoalId::surviveWave: {
      // The first wave comes at the end of day 1: beaten once day 2 has seen its enemies go
      // (a day that starts over keeps its number, so day 3 means it was beaten).
      const EnemyManager* enemies = EnemyManager::Instance();
      const bool any = enemies && !enemies->enemys.empty();
      if (any) sawEnemies_ = true;
      done = day >= 3 || (day == 2 && sawEnemies_ && !any);
      break;
    }
    case GoalId::aphidNest:
      done = HasAphidNest();
      break;
    case GoalId::reachDay5:
      done = day >= 5;
      break;
    case GoalId::reachDay10:
      done = day >= 10;
      break;
    default:
      break;
  }
  if (done) frame::NoteGoal(store, *goal);
}

void GoalManager::DigMarked() {
  frame::NoteGoal(runtime(), GoalId::markDig);
}

std::string GoalManager::GoalText(GoalId id, const engine::KeyValueStore& store) const {
  const ui::LanguageManager* language = ui::LanguageManager::Instance();
  if (!language) return {};
  const frame::GoalInfo& goal = frame::Goal(id);
  if (goal.needed > 1) {
    const int done = frame::GoalsDone(store);
    const int index = static_cast<int>(id);
    const int step = index < done ? goal.needed : index == done ? frame::GoalStep(store) : 0;
    return language->Format(goal.textKey, step, goal.needed);
  }
  return language->GetText(goal.textKey);
}

void GoalManager::ShowLine(const engine::KeyValueStore& store) {
  const int done = frame::GoalsDone(store);
  if (shownDone_ >= 0 && done > shownDone_) {
    // A goal was done (here, or on the map while the nest was away): say so for a moment.
    const ui::LanguageManager* language = ui::LanguageManager::Instance();
    const auto finished = frame::GoalChain()[static_cast<std::size_t>(done - 1)].id;
    doneText_ = language ? language->Format("GOAL_DONE", GoalText(finished, store)) : "";
    doneTime_ = kGoalDoneLineTime;
    FillRows(store);
  }
  if (done < shownDone_) FillRows(store);
  shownDone_ = done;
  if (doneTime_ > 0) doneTime_ -= runtime().clock().unscaledDeltaTime();

  const auto goal = frame::CurrentGoal(store);
  const bool doneLine = doneTime_ > 0;
  SetShown(line, (doneLine || goal.has_value()) && !LineMakesWay());
  SetShown(lineTick, doneLine);
  if (engine::Label* text = lineText.Get()) {
    if (doneLine)
      text->text = doneText_;
    else if (goal)
      text->text = GoalText(*goal, store);
  }
  const bool closeShown = !doneLine && frame::GoalHintOpen(store) && !Shown(raidTime);
  SetShown(hintClose, closeShown);
  SetShown(goalsButton, !closeShown);
  SetShown(hold, frame::GoalHintOpen(store) && goal == GoalId::markDig);
}

void GoalManager::ShowRing(const engine::KeyValueStore& store) {
  ringTarget_.clear();
  const auto goal = frame::CurrentGoal(store);
  const frame::UserManager* user = frame::UserManager::Instance();
  const frame::PanelManager* panels = frame::PanelManager::Instance();
  const terrain::SoilItem* cell = nullptr;
  if (frame::GoalHintOpen(store) && doneTime_ <= 0 && goal && !Shown(panel)) {
    if (*goal == GoalId::markDig) {
      if (user && user->status == frame::ControlStatus::dig) {
        cell = FirstCellToDig();
        if (cell) ringTarget_ = "cell " + std::to_string(cell->X) + " " + std::to_string(cell->Y);
      } else {
        ringTarget_ = "StatusBtn.Dig";
      }
    } else {
      const bool hatchOpen = panels && Shown(panels->childbirthPanel);
      if (!hatchOpen)
        ringTarget_ = "PanelManager.ShowChildbirth";
      else
        ringTarget_ = *goal == GoalId::hatchWorker ? "ChildbirthBtn.CreateWorker"
                                                   : "ChildbirthBtn.CreateSolider";
    }
  }
  pulse_ += runtime().clock().unscaledDeltaTime();
  const float swell = 1 + 0.08f * std::sin(pulse_ * kPulseHz * 2 * 3.14159265f);

  engine::GameObject* buttonRing = ring.Get();
  const engine::Button* button =
      !cell && !ringTarget_.empty() ? runtime().FindButton(ringTarget_) : nullptr;
  if (button && !button->gameObject().activeInHierarchy()) button = nullptr;
  if (buttonRing) {
    buttonRing->SetActive(button != nullptr);
    if (button) {
      const engine::Vec2 at = button->gameObject().WorldPosition();
      buttonRing->SetLocalPosition({at.x, at.y, buttonRing->localPosition().z});
      if (auto* sprite = buttonRing->GetComponent<engine::SpriteRenderer>())
        sprite->size = {(button->size.x + 2 * kRingRim) * swell,
                        (button->size.y + 2 * kRingRim) * swell};
    }
  }
  if (engine::GameObject* around = cellRing.Get()) {
    around->SetActive(cell != nullptr);
    if (cell) {
      const engine::Vec3 at = terrain::CellPosition(cell->X, cell->Y);
      around->SetLocalPosition({at.x, at.y, around->localPosition().z});
      if (auto* sprite = around->GetComponent<engine::SpriteRenderer>())
        sprite->size = {kCellRingSize * swell, kCellRingSize * swell};
    }
  }
}

void GoalManager::FillRows(const engine::KeyValueStore& store) {
  const int done = frame::GoalsDone(store);
  for (std::size_t i = 0; i < rows.size() && i < frame::GoalChain().size(); ++i) {
    const int n = static_cast<int>(i);
    SetShown(rows[i].tick, n < done);
    SetShown(rows[i].open, n >= done);
    if (engine::Label* text = rows[i].text.Get()) {
      text->text = GoalText(frame::GoalChain()[i].id, store);
      // Done goals fade, the goal to do now is dark, the ones after it are muted.
      text->color = n < done    ? engine::Color{120, 100, 80, 255}
                    : n == done ? engine::Color{58, 36, 22, 255}
                                : engine::Color{140, 118, 96, 255};
    }
  }
}

void GoalManager::ShowGoals() {
  if (const engine::KeyValueStore* store = runtime().store()) FillRows(*store);
  SetShown(panel, true);
}

void GoalManager::CloseGoals() {
  SetShown(panel, false);
}

void GoalManager::CloseHint() {
  if (engine::KeyValueStore* store = runtime().store()) frame::CloseGoalHint(*store);
  Update();
}

}  // namespace nest
