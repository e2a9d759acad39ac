#pragma once
// The title's buttons: new game, continue, leave.

#include "engine/object.h"

namespace frame {

class StartSceneBtn : public engine::Component {
 public:
  /// New game: "StarMode" 0, flush, open the nest.
  void StartGame();
  /// Continue: refused with "NOT_SAVE_DATA" when no ant roster is saved; otherwise
  /// "StarMode" 1, flush, open the nest.
  void Continue();
  /// Quits the game.
  void Exit();
  /// The settings button's own step: nothing.
  void SettingBtn() {}
  /// The exit button's own step: nothing.
  void ExitBtn() {}
};

}  // namespace frame
