#pragma once
// The title's buttons: new game, continue, leave.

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
  /// New game without asking: "StarMode" 0, flush, open the nest.
  void ConfirmNewGame();
  /// Closes the question and keeps the saved colony.
  void CloseNewGame();
  /// Continue: refused with "NOT_SAVE_DATA" when no colony is saved (HasSavedColony); otherwise
  /// "StarMode" 1, flush, open the nest.
  void Continue();
  /// Quits the game.
  void Exit();
  /// The settings button's own step: nothing.
  void SettingBtn() {}
  /// The exit button's own step: nothing.
  void ExitBtn() {}

 private:
  std::string notice_;  // what CheckStore found, as the save notices write it
};

}  // namespace frame
