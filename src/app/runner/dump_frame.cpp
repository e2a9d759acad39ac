#include "app/runner/game_hooks.h"

namespace app {

void DumpFrame(engine::Runtime& runtime, engine::Json& dump) {
  (void)runtime;
  (void)dump;
}

void AddFrameCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  (void)runner;
  (void)runtime;
}

}  // namespace app
