#pragma once
// The nest's save, as the ways out of the nest call it.

#include "engine/runtime.h"

namespace frame {

/// Saves the whole nest (every manager in the save order, then a flush) before the player
/// leaves it for the title or the map.
void SaveNest(engine::Runtime& runtime);

}  // namespace frame
