/*
 * Switches the player's command mode and carries that mode out when a soil cell is tapped. Each
 * mode button goes through Choose, which sets the highlights first and then hands the mode to the
 * UserManager; TouchSoilByStatus reads it back from there on a later tap. Marking a cell for
 * filling takes one soil from the user's count and withdrawing the mark returns it, so MarkFill
 * and ResetSoil must stay in step. The two pinning buttons go straight to the roster and leave the
 * mode alone.
 */
#include "ants/status_btn.h"

#include "ants/ant_manager.h"
#include "engine/runtime.h"
#include "frame/saturated.h"
#include "frame/user_manager.h"
#include "terrain/working_manager.h"
#include "ui/ctrl_show_wng_msg.h"

namespace ants {
namespace {

using terrain::SoilItem;
using State = SoilItem::SoilState;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

// Accepts only a dug cell without a building and takes the soil at the moment of marking: with 1
// soil left, the first mark brings the count to 0 and the next tap gets the warning instead.
void MarkFill(SoilItem& soil, frame::UserManager& user) {
  if (soil.state != State::diged) return;
  if (const StatusBtn* commands = StatusBtn::Instance())
    if (commands->targets->BuildingAt(soil.X, soil.Y)) return;
  if (user.soilCount() <= 0) {
    ui::ShowWarning(soil, "NO_HAVE_SOIL");
    return;
  }
  soil.SetState(State::fill);
  user.SetSoilCount(user.soilCount() - 1);
}

// A dig mark goes back to filled, a fill mark back to dug with its one soil returned. The steps
// after that run whatever the cell's state was, so an unmarked cell also loses its queue entries
// and its worker.
void ResetSoil(SoilItem& soil, frame::UserManager& user) {
  if (soil.state == State::dig) soil.SetState(State::filled);
  if (soil.state == State::fill) {
    soil.SetState(State::diged);
    user.SetSoilCount(frame::SaturatedAdd(user.soilCount(), 1));
  }
  if (terrain::WorkingManager* queues = terrain::WorkingManager::Instance())
    queues->RemoveAll(soil);
  AntManager* roster = AntManager::Instance();
  // Looked up before workAnt is cleared below, because that id is the cell's link to its worker.
  AntItem* ant = roster ? roster->GetAntByID(soil.workAnt) : nullptr;
  soil.workAnt = 0;
  soil.SetWorkProgress(100);
  if (ant) {
    ant->StopAction();
    ant->working = false;
  }
}

}  // namespace

void StatusBtn::Choose(engine::GameObject* select, ControlStatus mode) {
  ShowStatusBackBySelect(select);
  frame::UserManager::Require().ChangeStatus(mode);
}

void StatusBtn::Dig() {
  Choose(digBack.Get(), ControlStatus::dig);
}

void StatusBtn::Fill() {
  Choose(fillBack.Get(), ControlStatus::fill);
}

void StatusBtn::Reset() {
  Choose(resetBack.Get(), ControlStatus::reset);
}

void StatusBtn::Food() {
  Choose(foodBack.Get(), ControlStatus::food);
}

void StatusBtn::QueneMove() {
  Choose(queneMoveBack.Get(), ControlStatus::quene_move);
}

void StatusBtn::FocusAnt() {
  Choose(focusBack.Get(), ControlStatus::focus);
  // Must follow Choose, whose highlight step hides this panel for every mode.
  SetShown(choicePanel, true);
}

void StatusBtn::FixedAnt() {
  AntManager::Require().FixedChoiceAnt();
}

void StatusBtn::FixedCancelAnt() {
  AntManager::Require().FixedCancelChoiceAnt();
}

void StatusBtn::ShowStatusBackBySelect(engine::GameObject* select) {
  SetShown(choicePanel, false);
  for (const auto* back : {&digBack, &fillBack, &resetBack, &foodBack}) SetShown(*back, false);
  if (select != queneMoveBack.Get()) SetShown(focusBack, false);
  SetShown(queneMoveBack, false);
  if (select != queneMoveBack.Get() && select != focusBack.Get()) {
    // The roster's half of cancelling a selection; it tells the selection panel itself.
    if (AntManager* roster = AntManager::Instance()) {
      // Called twice on purpose: cancelling the first ant moves the second up into its place, so
      // the second call drops that one too.
      roster->ChancelChoiceOne();
      roster->ChancelChoiceOne();
    }
  }
  if (select) select->SetActive(true);
}

void TouchSoilByStatus(SoilItem& soil) {
  frame::UserManager* resources = frame::UserManager::Instance();
  if (!resources) return;
  frame::UserManager& user = *resources;
  switch (user.status) {
    case ControlStatus::dig:
      if (soil.state == State::filled) soil.SetState(State::dig);
      break;
    case ControlStatus::fill:
      MarkFill(soil, user);
      break;
    case ControlStatus::reset:
      ResetSoil(soil, user);
      break;
    case ControlStatus::food:
      if (soil.state == State::diged) {
        if (StatusBtn* commands = StatusBtn::Instance()) commands->targets->AddFood(soil.X, soil.Y);
      } else {
        // Food lies only in open tunnels; the player learns why the tap did nothing.
        ui::ShowWarning(soil, soil.state == State::fill ? "FOOD_ON_FILL_MARK" : "FOOD_IN_SOIL");
      }
      break;
    case ControlStatus::quene_move:
      if (AntManager* roster = AntManager::Instance()) roster->MoveQuen(soil.X, soil.Y);
      break;
    case ControlStatus::focus:
      break;
  }
}

}  // namespace ants
