#pragma once

#include "engine/runtime.h"

namespace scenes {

/// Paints the sprite collections and registers the four scenes ("setting", "start", "main",
/// "map") with the runtime. The caller then loads "setting".
void RegisterGame(engine::Runtime& runtime);

}  // namespace scenes
