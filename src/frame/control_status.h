#pragma once
// The player's command mode: what a tap on a soil cell does.

#include <cstdint>

namespace Assets::GameScript::types {

/// The command modes, kept in the colony's resources (`UserManager.status`).
enum class ControlStatus : std::int32_t {
  dig = 0,         // marks a solid cell for digging
  fill = 1,        // marks an open cell for filling, for one unit of soil
  reset = 2,       // withdraws a cell's mark and stops the ant that holds it
  food = 3,        // drops food on an open cell
  quene_move = 4,  // sends every selected ant to the cell
  focus = 5,       // taps select ants; a cell tap does nothing
};

/// The mode's value as the game stores and reports it.
constexpr std::int32_t ToInt(ControlStatus status) {
  return static_cast<std::int32_t>(status);
}

}  // namespace Assets::GameScript::types
