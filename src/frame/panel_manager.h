#pragma once
// The nest's panels: at most one menu panel open at a time, the game-over and raid result
// panels, and the two ways out of the nest.

#include <memory>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/singleton_behaviour.h"
#include "frame/panel_sources.h"

namespace frame {

/// Switches the nest's panels and leaves the nest (one live instance in the nest).
class PanelManager : public engine::SingletonBehaviour<PanelManager> {
 public:
  /// The panels, supplied by the scene.
  engine::Ref<engine::GameObject> rolePanel;
  engine::Ref<engine::GameObject> childbirthPanel;
  engine::Ref<engine::GameObject> settingPanel;
  engine::Ref<engine::GameObject> libraryPanel;
  engine::Ref<engine::GameObject> buildingPanel;
  engine::Ref<engine::GameObject> buildingChildPanel;
  engine::Ref<engine::GameObject> exitPanel;
  engine::Ref<engine::GameObject> endingPanel;
  engine::Ref<engine::GameObject> resultCropsPanel;
  /// The report at a day's end; the back key closes it as its tap does.
  engine::Ref<engine::GameObject> dayReportPanel;
  /// The raid result panel's texts, filled by the raid's outcome.
  engine::Ref<engine::Label> resultCropsTitle;
  engine::Ref<engine::Label> resultCropsLoseAntText;
  engine::Ref<engine::Label> resultCropsReturnAntText;
  engine::Ref<engine::Label> resultCropsGetFood;
  engine::Ref<engine::Label> resultCropsGetStar;

  /// Whether an enemy colony has a raid under way; the nest's colonies answer once they wake.
  std::shared_ptr<RaidWatch> raidWatch = std::make_shared<RaidWatch>();
  /// The ant library's list, rebuilt before it opens; the library answers once it wakes.
  std::shared_ptr<LibraryList> libraryList = std::make_shared<LibraryList>();

  /// Hides every menu panel and shows `select` unless it was shown: a second press closes it.
  void ChangePanel(engine::GameObject* select);
  void ShowRole() { ChangePanel(rolePanel.Get()); }
  void ShowChildbirth() { ChangePanel(childbirthPanel.Get()); }
  void ShowSettingPanel() { ChangePanel(settingPanel.Get()); }
  /// Rebuilds the library's list, then toggles the library.
  void ShowLibraryPanel();
  void ShowBuildingPanel() { ChangePanel(buildingPanel.Get()); }
  /// The same panel as ShowBuildingPanel.
  void ShowRemoveBuildingPanel() { ChangePanel(buildingPanel.Get()); }
  /// Shows the building detail panel, leaving the others as they are.
  void ShowBuildingChildPanel();
  /// Hides the building detail panel alone (its own close cross).
  void CloseBuildingChildPanel();
  /// Toggles the question whether to leave the nest (the back key does this too).
  void ShowExit() { ChangePanel(exitPanel.Get()); }
  /// Shows the game-over panel (the queen has died). From then on the nest is never saved:
  /// leaving goes to the title as EndingGame does, and the map stays closed.
  void ShowEnding();
  /// Goes to the title without saving: the way out after a game over.
  void EndingGame();
  /// After a game over: a new colony at once ("StarMode" 0), without the way through the title.
  void NewColony();
  /// After a game over: the colony as it stood when the day began, from the day-start snapshot
  /// (the game-over panel offers it only when one is kept).
  void RetryDay();
  /// The back key acts on what the player sees: the game-over panel goes back to the title as
  /// its button does, the day's report and the raid result close as their taps do, and
  /// otherwise the question
  /// whether to leave the nest opens or closes.
  void BackKey();
  /// Saves the nest, then goes to the title.
  void ExitApplication();
  /// Opens the expedition map after saving the nest; refused with "EXIST_DO_CROPS" while a
  /// raid is under way.
  void GoMap();
  /// Shows the raid result panel; after a game over the nest stays frozen under its panel and a
  /// raid that ends then shows nothing.
  void ShowResultCropsPanel();
  /// Hides the raid result panel.
  void CloseResultCropsPanel();

  /// Whether the game-over panel has been shown in this nest.
  bool gameEnded() const { return gameEnded_; }

 private:
  bool gameEnded_ = false;
};

}  // namespace frame
