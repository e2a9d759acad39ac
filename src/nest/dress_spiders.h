#pragma once
// The "plain spiders" setting applied to the nest's enemies already on the scene.

#include "engine/runtime.h"

namespace nest {

/// Redraws every spider in the scene as a beetle (`plain`) or as a spider: the figure's sprite
/// and its animation clips, the clip under way restarted.
void DressSpiders(engine::Runtime& runtime, bool plain);

}  // namespace nest
