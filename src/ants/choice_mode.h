#pragma once
// Whether the player's taps pick ants. The nest answers it from the player's command mode; until
// it is attached no mode picks.

namespace ants {

/// The roster's question to the player's commands.
class ChoiceMode {
 public:
  virtual ~ChoiceMode() = default;
  /// True in the selection mode: a tap on an ant selects it, and a press on an ant is the ant's.
  virtual bool InFocusMode() const { return false; }
};

}  // namespace ants
