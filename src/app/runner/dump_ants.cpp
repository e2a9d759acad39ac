#include "app/runner/game_hooks.h"

namespace app {

void DumpAnts(engine::Runtime& runtime, engine::Json& dump) {
  (void)runtime;
  (void)dump;
}

void AddAntCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  (void)runner;
  (void)runtime;
}

}  // namespace app
