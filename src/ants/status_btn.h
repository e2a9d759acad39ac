#pragma once
// The player's command buttons and what a tap on a soil cell does under each command mode.

#include <memory>

#include "engine/object.h"
#include "engine/singleton_behaviour.h"
#include "frame/control_status.h"
#include "terrain/command_targets.h"
#include "terrain/soil_item.h"

namespace ants {

using Assets::GameScript::types::ControlStatus;

/// The command buttons and their highlights (one live instance in the nest).
class StatusBtn : public engine::SingletonBehaviour<StatusBtn> {
 public:
  /// The highlights behind the six command buttons.
  engine::Ref<engine::GameObject> digBack;
  engine::Ref<engine::GameObject> fillBack;
  engine::Ref<engine::GameObject> resetBack;
  engine::Ref<engine::GameObject> foodBack;
  engine::Ref<engine::GameObject> queneMoveBack;
  engine::Ref<engine::GameObject> focusBack;
  /// The selection panel (the selection manager's `choicePanel`), supplied by the scene.
  engine::Ref<engine::GameObject> choicePanel;

  void Dig();
  void Fill();
  void Reset();
  void Food();
  void QueneMove();
  /// The selection mode; shows the selection panel after the highlight step.
  void FocusAnt();
  /// Pins every selected ant where it stands.
  void FixedAnt();
  /// Lets every selected ant move again.
  void FixedCancelAnt();

  /// The highlight step: hides the selection panel and the highlights (the focus highlight
  /// stays for the move mode), drops the selection unless `select` is the move or the focus
  /// highlight, then shows `select`.
  void ShowStatusBackBySelect(engine::GameObject* select);

  /// Where the commands find the buildings and drop food; the nest's buildings and food attach
  /// themselves when they start.
  std::shared_ptr<terrain::CommandTargets> targets = std::make_shared<terrain::CommandTargets>();

 private:
  void Choose(engine::GameObject* select, ControlStatus mode);
};

/// The tap on a cell under the player's current command mode: mark for digging or filling,
/// withdraw a mark, drop food, or send the selected ants there. The nest attaches it to the
/// grid's `cellTaps`.
void TouchSoilByStatus(terrain::SoilItem& soil);

}  // namespace ants
