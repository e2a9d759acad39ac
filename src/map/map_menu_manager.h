#pragma once
// The map's panels and labels, and the way home to the nest.

#include <cstdint>
#include <optional>

#include "engine/components.h"
#include "engine/kvstore.h"
#include "engine/object.h"
#include "engine/singleton_behaviour.h"

namespace map {

/// The map's menu (one live instance in the map); every field is a scene object.
class MapMenuManager : public engine::SingletonBehaviour<MapMenuManager> {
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
  /// The target colony's strength, beside the party's.
  engine::Ref<engine::Label> targetDamageText;
  /// The panel that asks to confirm the attack, and its question.
  engine::Ref<engine::GameObject> attackConfirmPanel;
  engine::Ref<engine::Label> attackQuestionText;
  /// The question's two answers: the one the player should take wears the main look (sending a
  /// party that will be lost, or an empty one, is the quiet answer).
  engine::Ref<engine::SpriteRenderer> attackYesBack;
  engine::Ref<engine::SpriteRenderer> attackNoBack;
  /// The map's raid result labels.
  engine::Ref<engine::Label> resultCropsTitle;
  engine::Ref<engine::Label> resultCropsLoseAntText;
  engine::Ref<engine::Label> resultCropsReturnAntText;
  engine::Ref<engine::Label> resultCropsGetFood;
  engine::Ref<engine::Label> resultCropsGetStar;

  /// Shows the colony panel, the way home and the attack button (a marker was touched).
  void ShowColony();
  /// Shows or hides the party panel (showing it shows the target colony's strength).
  void ShowAnts();
  void CloseAnts();
  /// Shows or hides the attack question; a party weaker than its target is warned that it
  /// will be lost, with both strengths, and an empty one that it is empty; both make "No" the
  /// main answer.
  void ShowAttackConfirm();
  void CloseAttackConfirm();
  /// Stores "StarMode" 1, saves the map and loads the nest.
  void GoHome();
  /// The attack of the colony the party is for (the one touched last), if it is still there.
  std::optional<std::int32_t> TargetAttack() const;
  /// Writes the target's strength and marks the party's strength when it falls short.
  void CompareParty(float partyStrength);
};

/// Saves the map's colonies and roster and flushes (through the map's save manager when there
/// is one).
engine::StoreFailure SaveMap(engine::Runtime& runtime);

}  // namespace map
