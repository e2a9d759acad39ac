#pragma once
// The map's panels and labels, and the way home to the nest.

#include "engine/components.h"
#include "engine/kvstore.h"
#include "engine/object.h"
#include "frame/singleton_behaviour.h"

namespace map {

/// The map's menu (one live instance in the map); every field is a scene object.
class MapMenuManager : public frame::SingletonBehaviour<MapMenuManager> {
 public:
  /// Shown when there is no colony.
  engine::Ref<engine::GameObject> noHaveCropsText;
  /// Shown when a colony marker is touched.
  engine::Ref<engine::GameObject> enemyPanel;
  engine::Ref<engine::GameObject> homePanel;
  engine::Ref<engine::GameObject> attackBtn;
  /// The touched colony's figures.
  engine::Ref<engine::Label> damageText;
  engine::Ref<engine::Label> distanceText;
  engine::Ref<engine::Label> foodText;
  engine::Ref<engine::Label> starText;
  /// The party panel with the ant-kind entries, and its strength label.
  engine::Ref<engine::GameObject> antsPanel;
  engine::Ref<engine::Label> attackDamageText;
  /// The panel that asks to confirm the attack.
  engine::Ref<engine::GameObject> attackConfirmPanel;
  /// The map's raid result labels.
  engine::Ref<engine::Label> resultCropsTitle;
  engine::Ref<engine::Label> resultCropsLoseAntText;
  engine::Ref<engine::Label> resultCropsReturnAntText;
  engine::Ref<engine::Label> resultCropsGetFood;
  engine::Ref<engine::Label> resultCropsGetStar;

  /// Shows the colony panel, the way home and the attack button (a marker was touched).
  void ShowColony();
  /// Shows or hides the party panel.
  void ShowAnts();
  void CloseAnts();
  /// Shows or hides the attack question.
  void ShowAttackConfirm();
  void CloseAttackConfirm();
  /// Stores "StarMode" 1, saves the map and loads the nest.
  void GoHome();
};

/// Saves the map's colonies and roster and flushes (through the map's save manager when there
/// is one).
engine::StoreFailure SaveMap(engine::Runtime& runtime);

}  // namespace map
