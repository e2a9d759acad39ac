#pragma once
// The flag of the move command: it stands on the cell the selected ants are sent to until the
// last of them has got there (or given up the walk).

#include "engine/components.h"
#include "engine/object.h"

namespace nest {

/// Least time the flag stands, so that a command whose ants are already there still shows,
/// in seconds of real time.
inline constexpr float kMoveFlagLeast = 0.6f;

/// Watches the roster's move command and shows the flag (one per nest, on a shown object).
class MoveFlag : public engine::Component {
 public:
  /// The flag object in the world, hidden while no command is under way.
  engine::Ref<engine::GameObject> flag;

  void Update() override;
  /// Whether the flag stands now, and on which cell.
  bool shown() const;
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  int serial_ = 0;
  int x_ = 0, y_ = 0;
  float age_ = 0;
};

}  // namespace nest
