#pragma once
// Colonies set up directly on a booted nest, shared by the tests that damage and reload them.

#include "engine/runtime.h"

namespace testing_support {

/// The map's list becomes two enemy colonies (ids 0 and 1, attack 40 and 41), the second under
/// a raid of one soldier (id 77) that left a second ago; the id counter stands at 2.
void TwoColoniesAndARaid(engine::Runtime& runtime);

}  // namespace testing_support
