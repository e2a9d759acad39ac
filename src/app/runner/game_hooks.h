#pragma once
// Each part of the game adds its sections to the automation dump and its commands to the
// script runner here; one file per part (dump_*.cpp) so the parts stay apart.

#include <charconv>
#include <string>

#include "app/runner/script_runner.h"
#include "engine/json_fwd.h"
#include "engine/runtime.h"

namespace app {

/// A whole decimal number, all of `text` and nothing else (the commands' ids and figures).
inline bool ParseInt(const std::string& text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

/// "user", "warning" and the other frame sections; frame commands.
void DumpFrame(engine::Runtime& runtime, engine::Json& dump);
void AddFrameCommands(ScriptRunner& runner, engine::Runtime& runtime);
/// "soil" and "walkable"; "tap-cell".
void DumpTerrain(engine::Runtime& runtime, engine::Json& dump);
void AddTerrainCommands(ScriptRunner& runner, engine::Runtime& runtime);
/// "ants", "choice", "discovered"; "tap-ant", "tap-library", "ant-hp".
void DumpAnts(engine::Runtime& runtime, engine::Json& dump);
void AddAntCommands(ScriptRunner& runner, engine::Runtime& runtime);
/// "foods", "enemies", "buildings", "day"; "advert", "enemy-hp".
void DumpNest(engine::Runtime& runtime, engine::Json& dump);
/// "wave" (the announced wave and its marked columns), "news" (the lines shown), "edgeArrows",
/// "moveFlag"; called by DumpNest.
void DumpNestFeedback(engine::Runtime& runtime, engine::Json& dump);
void AddNestCommands(ScriptRunner& runner, engine::Runtime& runtime);
/// "crops"; "tap-crops", "tap-map-library".
void DumpMap(engine::Runtime& runtime, engine::Json& dump);
void AddMapCommands(ScriptRunner& runner, engine::Runtime& runtime);
/// Settings, services ("advert" and the like).
void DumpServices(engine::Runtime& runtime, engine::Json& dump);
void AddServiceCommands(ScriptRunner& runner, engine::Runtime& runtime);

/// Adds every part's commands.
inline void AddGameCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  AddFrameCommands(runner, runtime);
  AddTerrainCommands(runner, runtime);
  AddAntCommands(runner, runtime);
  AddNestCommands(runner, runtime);
  AddMapCommands(runner, runtime);
  AddServiceCommands(runner, runtime);
}

}  // namespace app
