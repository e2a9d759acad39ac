/*
 * Switches the nest's panels and runs the ways out of the nest. Menu panels go through
 * ChangePanel, which closes the others first, while the game-over, report, raid result and
 * building detail panels are shown or hidden on their own. Leaving for the title or the map hands
 * the scene change to AfterSave together with the save, and gameEnded_ cuts that path off once the
 * colony is lost.
 */
#include "frame/panel_manager.h"

#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_type.h"
#include "frame/save_hooks.h"
#include "frame/save_load_manager.h"
#include "ui/ctrl_show_wng_msg.h"

namespace frame {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* live = panel.Get()) live->SetActive(shown);
}

}  // namespace

void PanelManager::ChangePanel(engine::GameObject* select) {
  // Read before the loop hides the panels: afterwards a menu panel would look closed and the
  // second press would reopen it.
  const bool wasShown = select && select->activeSelf();
  for (const auto* panel : {&rolePanel, &libraryPanel, &childbirthPanel, &settingPanel,
                            &buildingChildPanel, &buildingPanel, &exitPanel})
    SetShown(*panel, false);
  if (select && !wasShown) select->SetActive(true);
}

void PanelManager::ShowLibraryPanel() {
  // Runs before the toggle, so the press that closes the library rebuilds the list too.
  libraryList->SetLibraryItem();
  ChangePanel(libraryPanel.Get());
}

void PanelManager::ShowBuildingChildPanel() {
  SetShown(buildingChildPanel, true);
}

void PanelManager::CloseBuildingChildPanel() {
  SetShown(buildingChildPanel, false);
}

void PanelManager::ShowEnding() {
  gameEnded_ = true;
  SetShown(endingPanel, true);
}

void PanelManager::EndingGame() {
  runtime().LoadScene(engine::SceneType::START);
}

void PanelManager::NewColony() {
  engine::KeyValueStore& store = runtime().Store();
  store.SetInt("StarMode", 0);
  store.Flush();
  runtime().LoadScene(engine::SceneType::MAIN);
}

void PanelManager::RetryDay() {
  SaveLoadManager* saver = SaveLoadManager::Instance();
  // RestoreDayStart reloads the nest itself.
  if (!saver || !saver->RestoreDayStart())
    engine::Log::Warning(
        "saveDayStart: no whole day-start copy is kept, the day cannot be retried");
}

void PanelManager::BackKey() {
  const auto shown = [](const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* live = panel.Get();
    return live && live->activeSelf();
  };
  // The order settles what one press does when several panels are shown: the game-over panel comes
  // before the day's report, and that before the raid result.
  if (shown(endingPanel)) {
    EndingGame();
  } else if (shown(dayReportPanel)) {
    SetShown(dayReportPanel, false);
  } else if (shown(resultCropsPanel)) {
    CloseResultCropsPanel();
  } else {
    ShowExit();
  }
}

void PanelManager::ExitApplication() {
  // A lost colony is never saved again, so that continuing cannot bring it back.
  if (gameEnded_) {
    EndingGame();
    return;
  }
  // A save that failed keeps the player in the nest, told why, free to try again; the nest
  // stays until the save has landed.
  AfterSave(
      *this, SaveNest(runtime()), [this] { runtime().LoadScene(engine::SceneType::START); },
      [this](engine::StoreFailure why) {
        // Null hides every menu panel, the exit question included, before the player is told why.
        ChangePanel(nullptr);
        TellSaveFailed(*this, why);
      });
}

void PanelManager::GoMap() {
  if (gameEnded_) return;
  // Tested ahead of the save, so a refused press starts none.
  if (raidWatch->RaidUnderWay()) {
    ui::ShowWarning(*this, "EXIST_DO_CROPS");
    return;
  }
  AfterSave(
      *this, SaveNest(runtime()), [this] { runtime().LoadScene(engine::SceneType::MAP); },
      [this](engine::StoreFailure why) { TellSaveFailed(*this, why); });
}

void PanelManager::ShowResultCropsPanel() {
  if (gameEnded_) return;
  SetShown(resultCropsPanel, true);
}

void PanelManager::CloseResultCropsPanel() {
  SetShown(resultCropsPanel, false);
}

}  // namespace frame
