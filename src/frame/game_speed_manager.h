#pragma once
// The game speed: paused, normal or double, with a highlight behind the chosen speed button.

#include "engine/object.h"
#include "engine/singleton_behaviour.h"

namespace frame {

/// Sets the runtime's time scale from the three speed buttons (one live instance in the nest).
/// The speed belongs to the runtime: it stays as set across scene loads.
class GameSpeedManager : public engine::SingletonBehaviour<GameSpeedManager> {
 public:
  /// The highlights behind the pause, normal and double speed buttons.
  engine::Ref<engine::GameObject> stopSpeedIconBack;
  engine::Ref<engine::GameObject> oneSpeedIconBack;
  engine::Ref<engine::GameObject> twoSpeedIconBack;

  /// Pauses the game (time scale 0).
  void StopTime();
  /// Normal speed (time scale 1).
  void OneTime();
  /// Double speed (time scale 2).
  void TwoTime();
  /// Hides the three highlights, then shows `select`.
  void ChangeTimeIconBack(engine::GameObject* select);
};

}  // namespace frame
