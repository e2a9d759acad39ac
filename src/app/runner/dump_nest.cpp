#include "app/runner/game_hooks.h"

namespace app {

void DumpNest(engine::Runtime& runtime, engine::Json& dump) {
  (void)runtime;
  (void)dump;
}

void AddNestCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  (void)runner;
  (void)runtime;
}

}  // namespace app
