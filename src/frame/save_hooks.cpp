#include "frame/save_hooks.h"

namespace frame {

void SaveNest(engine::Runtime &runtime) {
  // The save store takes the nest's managers through their saves here; until it
  // does, leaving the nest keeps nothing and the title's continue still finds
  // no saved colony.
  (void)runtime;
}

} // namespace frame
