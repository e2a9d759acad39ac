/*
 * Flips the overlay's shown flag on function key 3; Sync, run every frame, makes the read-out
 * object follow that flag whoever changed it.
 */
#include "ui/debug_overlay_switch.h"

#include "engine/overlay.h"
#include "engine/runtime.h"

namespace ui {

using engine::GameObject;

void DebugOverlaySwitch::Awake() {
  engine::Ref<DebugOverlaySwitch> self(this);
  runtime().onFunctionKey = [self](int number) {
    if (number != 3) return;
    if (DebugOverlaySwitch* live = self.Get()) live->Toggle();
  };
}

void DebugOverlaySwitch::Toggle() {
  engine::Overlay& overlay = runtime().overlay();
  overlay.shown = !overlay.shown;
  Sync();
}

void DebugOverlaySwitch::Sync() {
  GameObject* checker = frameChecker.Get();
  const bool shown = runtime().overlay().shown;
  // Sync runs each frame, so SetActive is called only on a mismatch.
  if (checker && checker->activeSelf() != shown) checker->SetActive(shown);
}

}  // namespace ui
