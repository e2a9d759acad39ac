#pragma once
// The nest's underground: the objects that the nest scene creates for the soil grid.

#include "engine/object.h"
#include "engine/runtime.h"

namespace terrain {

/// The camera centre and zoom the nest opens with: the surface row a little below the middle,
/// about seven and a half cells across the canvas.
inline constexpr float kNestCameraX = 0;
inline constexpr float kNestCameraY = -200;
inline constexpr float kNestCameraZoom = 1;
/// How far the player may zoom. At the widest the view reaches every cell of the grid from
/// within SoilMove's limits (x up to 2000: 360 / (2928 - 2000) canvas units a world unit).
inline constexpr float kNestCameraMinZoom = 0.38f;
inline constexpr float kNestCameraMaxZoom = 1.25f;

/// Creates, in the scene being built, the grid's world objects: the "SoilManager" object (with
/// `SoilManager`), the "WorkingManager" object (with `WorkingManager`), the camera object, the
/// cell template and the cell root "soils" under which the manager's start step lays the 4270
/// cells. Returns the SoilManager's object.
engine::GameObject& BuildSoil(engine::Runtime& runtime);

}  // namespace terrain
