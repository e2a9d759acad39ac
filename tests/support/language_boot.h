#pragma once
// The opening the nest and map fixtures share: the boot scene "setting" with a language manager
// that reads the game's own language files, then an empty title "start".

#include <functional>

namespace engine {
class Runtime;
}

namespace testing_support {

/// Registers "setting" (a language manager reading the game's language files) and an empty
/// title "start", loads "setting" and runs the frame whose start step moves on to "start":
/// `oneFrame` when given (a fixture that holds its wall clock), else one of 1/60 s. The caller
/// registers its own scenes and loads the one it tests.
void BootLanguage(engine::Runtime& runtime, const std::function<void()>& oneFrame = {});

}  // namespace testing_support
