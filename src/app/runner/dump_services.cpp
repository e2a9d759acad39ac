#include "app/runner/game_hooks.h"

namespace app {

void DumpServices(engine::Runtime& runtime, engine::Json& dump) {
  (void)runtime;
  (void)dump;
}

void AddServiceCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  (void)runner;
  (void)runtime;
}

}  // namespace app
