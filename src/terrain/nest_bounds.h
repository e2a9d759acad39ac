#pragma once
// Where the nest's view opens and how far it may go: the camera's start and zoom limits, the
// band of the canvas the nest shows through, and the grid's outer edges in world units.

namespace terrain {

/// The camera centre and zoom the nest opens with: the surface row a little below the middle,
/// about seven and a half cells across the canvas.
inline constexpr float kNestCameraX = 0;
inline constexpr float kNestCameraY = -200;
inline constexpr float kNestCameraZoom = 1;
/// How far the player may zoom. At the widest the whole grid (5856 x 6720 world units) fits
/// the band between the interface's top and bottom rows: the overview.
inline constexpr float kNestCameraMinZoom = 0.12f;
inline constexpr float kNestCameraMaxZoom = 1.25f;
/// Below this zoom a cell is too small to aim a command at: a tap on the nest zooms in there.
inline constexpr float kNestOverviewZoom = 0.3f;
/// The band of the canvas the nest shows through: from the top of the bottom band up to the
/// foot of the speed row (canvas units from the centre).
inline constexpr float kNestViewTop = 440;
inline constexpr float kNestViewBottom = -408;
/// The grid's outer edges in world units.
inline constexpr float kGridLeft = -2928, kGridRight = 2928, kGridTop = 1872, kGridBottom = -4848;

}  // namespace terrain
