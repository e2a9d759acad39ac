#pragma once
// The title's buttons: new game, continue, leave; and the title's back key.

#include "engine/object.h"

namespace engine {
class KeyValueStore;
}

namespace frame {

class StartSceneBtn : public engine::Component {
 public:
  /// The question whether a new colony may replace the saved one; may be absent.
  engine::Ref<engine::GameObject> newGamePanel;
  /// The question whether to quit, asked by the back key; may be absent.
  engine::Ref<engine::GameObject> exitPanel;

  /// Whether a colony is saved that Continue would open (its ant roster is stored).
  static bool HasSavedColony(const engine::KeyValueStore& store);

  /// New game: with a saved colony, first asks whether to replace it (the question stops game
  /// time while it is open); otherwise as ConfirmNewGame.
  void StartGame();
  /// New game without asking: "StarMode" 0, flush, open the nest.
  void ConfirmNewGame();
  /// Closes the question and keeps the saved colony.
  void CloseNewGame();
  /// Continue: refused with "NOT_SAVE_DATA" when no ant roster is saved; otherwise
  /// "StarMode" 1, flush, open the nest.
  void Continue();
  /// Quits the game.
  void Exit();
  /// The back key on the title: closes an open question (a second back answers No), and
  /// otherwise asks whether to quit. Without the question it does nothing.
  void BackKey();
  /// Asks whether to quit (the question holds game time while it is open).
  void ShowExit();
  /// Closes the quit question; the title stays.
  void CloseExit();
  /// Yes to the quit question: quits as the leave button does. In a browser the page also
  /// steps back out of the game's history once the colony is saved, as the back key leaves
  /// any other page (an installed app closes where the platform does so).
  void ConfirmExit();
  /// The settings button's own step: nothing.
  void SettingBtn() {}
  /// The exit button's own step: nothing.
  void ExitBtn() {}
};

}  // namespace frame
