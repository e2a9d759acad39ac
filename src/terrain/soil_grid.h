#pragma once
// The nest's soil grid in numbers: its columns and rows, the spacing of its cells, and the
// walkable flag a path search reads per cell.

#include <array>

namespace terrain {

/// Columns and rows of the grid, and the distance between two cells in world units.
inline constexpr int kSoilWidth = 61;
inline constexpr int kSoilHeight = 70;
inline constexpr int kSoilCount = kSoilWidth * kSoilHeight;
inline constexpr float kCellSpacing = 96;

/// A walkable flag per cell, indexed [X][Y].
using WalkableMap = std::array<std::array<bool, kSoilHeight>, kSoilWidth>;

}  // namespace terrain
