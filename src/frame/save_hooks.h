#pragma once
// The nest's save, as the ways out of the nest call it.

#include "engine/runtime.h"

namespace frame {

/// Saves the whole nest (every manager in the save order, then a flush) before the player
/// leaves it for the title or the map.
void SaveNest(engine::Runtime& runtime);

/// The window was closed: the nest is saved as leaving it for the title does, the map as going
/// home does ("StarMode" 1, then the map's save). Other scenes keep nothing.
void SaveOnClose(engine::Runtime& runtime);

}  // namespace frame
