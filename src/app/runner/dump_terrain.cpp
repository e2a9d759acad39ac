#include "app/runner/game_hooks.h"

namespace app {

void DumpTerrain(engine::Runtime& runtime, engine::Json& dump) {
  (void)runtime;
  (void)dump;
}

void AddTerrainCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  (void)runner;
  (void)runtime;
}

}  // namespace app
