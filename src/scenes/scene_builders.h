#pragma once
// The builders of the four scenes, one file each.

#include "engine/runtime.h"

namespace scenes {

/// The boot scene "setting": the language manager, which reads the texts and opens the title.
void BuildSettingScene(engine::Runtime& runtime);
/// The title "start": new game, continue, settings and leave.
void BuildStartScene(engine::Runtime& runtime);
/// The nest "main": the soil grid and the colony.
void BuildMainScene(engine::Runtime& runtime);
/// The expedition map "map".
void BuildMapScene(engine::Runtime& runtime);

/// What every builder does first: no pan or back-key handler and the camera at rest, until the
/// scene sets its own.
void ResetSceneInput(engine::Runtime& runtime);

}  // namespace scenes
