#pragma once
// The title's buttons: new game, today's colony, continue, leave; and the title's back key.

#include <string>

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

  /// Looks at the store as the title opens: a store that lost its colony (damaged, emptied or
  /// deleted) gets it back from the backup (RecoverFromBackup); what was found, and a store
  /// that cannot be written, is told once the title has started.
  void CheckStore(engine::KeyValueStore& store);
  /// Tells what CheckStore found.
  void Start() override;

  /// Whether a colony is saved that Continue would open: the nest's load would find a readable
  /// generation of it (a damaged roster with a whole copy counts; the load repairs it), or the
  /// store's backup holds one.
  static bool HasSavedColony(const engine::KeyValueStore& store);

  /// New game: with a saved colony, first asks whether to replace it (the question stops game
  /// time while it is open); otherwise as ConfirmNewGame.
  void StartGame();
  /// Today's colony: a new colony that meets the waves and enemy colonies of the device's local
  /// date. Asks first, as StartGame does, when it would replace a saved colony.
  void StartTodaysColony();
  /// New game without asking (today's colony when that was asked for): "StarMode" 0, flush,
  /// open the nest.
  void ConfirmNewGame();
  /// Closes the question and keeps the saved colony.
  void CloseNewGame();
  /// Whether the open question is about today's colony.
  bool askingForTodaysColony() const { return todaysColony_; }
  /// Continue: refused with "NOT_SAVE_DATA" when no colony is saved (HasSavedColony); otherwise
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

 private:
  std::string notice_;         // what CheckStore found, as the save notices write it
  bool todaysColony_ = false;  // the new colony asked for is today's colony
};

}  // namespace frame
