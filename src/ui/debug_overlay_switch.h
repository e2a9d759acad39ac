#pragma once
// The F3 switch of the developer overlays.

#include "engine/components.h"
#include "engine/object.h"

namespace ui {

/// Switches the developer overlay with the F3 key and keeps the frame-rate read-out shown
/// exactly while the overlay is.
class DebugOverlaySwitch : public engine::Component {
 public:
  /// The object of the frame-rate read-out.
  engine::Ref<engine::GameObject> frameChecker;
  /// Takes the function keys.
  void Awake() override;
  void Start() override { Sync(); }
  void Update() override { Sync(); }
  /// Shows the overlay if hidden, hides it if shown.
  void Toggle();

 private:
  void Sync();
};

}  // namespace ui
