#pragma once
// The nest's colony: the objects that the nest scene creates for the roster.

#include "engine/components.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace scenes {

/// Creates, in the scene being built, the ant root (under `worldRoot`, a little nearer than the
/// cells, sharing their frame), the ant template and its animation set, and the "AntManager"
/// object whose start step founds the colony; the two price labels may be null. Returns the
/// AntManager's object.
engine::GameObject& BuildAnts(engine::Runtime& runtime, engine::GameObject& worldRoot,
                              engine::Label* workerPayText, engine::Label* soldierPayText);

}  // namespace scenes
