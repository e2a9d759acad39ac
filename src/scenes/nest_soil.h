#pragma once
// The nest's underground: the objects the nest scene creates for the soil grid.

#include "engine/object.h"
#include "engine/runtime.h"
#include "terrain/nest_bounds.h"

namespace scenes {

/// Creates, in the scene being built, the grid's world objects: the "SoilManager" object (with
/// `SoilManager`), the "WorkingManager" object (with `WorkingManager`), the camera object, the
/// cell template and the cell root "soils" under which the manager's start step lays the 4270
/// cells. Returns the SoilManager's object.
engine::GameObject& BuildSoil(engine::Runtime& runtime);

}  // namespace scenes
