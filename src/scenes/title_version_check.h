#pragma once
// The title's part of the version check: the version label, the update popup and its buttons.

#include "engine/object.h"
#include "engine/runtime.h"
#include "services/version_check.h"

namespace scenes {

/// Puts the version label (bottom right), the hidden update popup with its three buttons
/// ("VersionCheck.GoStore", "VersionCheck.GoNewGame", "VersionCheck.CancelUpdate") and the
/// `VersionCheck` component under the title's canvas root. Call it from the title scene's
/// builder; the check and the sign-in begin when the scene starts.
services::VersionCheck& AttachVersionCheck(engine::Runtime& runtime, engine::GameObject& canvasRoot,
                                           services::VersionCheckSetup setup);
/// The same with the game's own set-up (the build settings and the desktop's services).
services::VersionCheck& AttachVersionCheck(engine::Runtime& runtime,
                                           engine::GameObject& canvasRoot);

}  // namespace scenes
