#pragma once
// The state dump of the automation interface: one JSON object.

#include <string>

#include "engine/json_fwd.h"
#include "engine/runtime.h"

namespace app {

/// The whole dump: scene, clock, labels, panels and buttons, store, and every game section.
engine::Json DumpState(engine::Runtime& runtime);

/// Writes the dump to a file, or to standard output for "-". False with a message on failure.
bool WriteDump(engine::Runtime& runtime, const std::string& path, std::string* error);

}  // namespace app
