#include "app/game_main.h"

#include <SDL.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/runner/game_hooks.h"
#include "app/runner/script_runner.h"
#include "engine/log.h"
#include "engine/runtime.h"
#if __has_include("engine/sdl/backends.h")
#include "engine/sdl/backends.h"
#define FORMICARY_HAVE_BACKENDS 1
#endif
#include "engine/sqlite_store.h"
#include "frame/save_hooks.h"
#include "scenes/game_scenes.h"

namespace app {
namespace {

[[maybe_unused]] std::string DefaultDataDir() {
  char* pref = SDL_GetPrefPath("Formicary", "formicary");
  if (!pref) return (std::filesystem::current_path() / "formicary-data").string();
  std::string dir(pref);
  SDL_free(pref);
  return dir;
}

[[maybe_unused]] std::string AssetDir() {
  if (const char* env = std::getenv("FORMICARY_ASSETS"); env && *env) return env;
  return FORMICARY_ASSET_DIR;
}

}  // namespace

#ifndef FORMICARY_HAVE_BACKENDS
int GameMain(int, char**) {
  return 1;
}
#else
int GameMain(int argc, char** argv) {
  CLI::App cli{"Formicary: dig a nest, raise an ant colony and hold it against its enemies."};
  bool headless = false;
  std::string script, dataDir, clockText, language;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  int fps = 60;
  bool debugOverlays = false;
  cli.add_flag("--headless", headless, "run without a window (needs --script)");
  cli.add_flag("--debug-overlays", debugOverlays,
               "show the log and frame-rate overlays (F3 switches them)");
  cli.add_option("--script", script, "run an automation scenario, one command a line")
      ->check(CLI::ExistingFile);
  cli.add_option("--data-dir", dataDir, "folder of the saved game and settings");
  cli.add_option_function<std::uint64_t>(
      "--seed", [&](std::uint64_t s) { seed = s, seedGiven = true; }, "seed of the random numbers");
  cli.add_option("--clock", clockText, "start the wall clock at local YYYY-MM-DDTHH:MM:SS");
  cli.add_option("--system-language", language,
                 "language tag the device reports (en, ko, ja, zh-Hans, ...)");
  cli.add_option("--fps", fps, "frames a second of the headless clock")->check(CLI::Range(1, 1000));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (headless && script.empty()) {
    std::cerr << "formicary: --headless needs --script FILE\n";
    return 1;
  }

  std::unique_ptr<engine::WallClock> wallClock;
  if (!clockText.empty()) {
    auto when = engine::ParseLocalDateTime(clockText);
    if (!when) {
      std::cerr << "formicary: --clock needs local time as YYYY-MM-DDTHH:MM:SS\n";
      return 1;
    }
    wallClock = std::make_unique<engine::ManualWallClock>(*when);
  } else if (headless) {
    wallClock = std::make_unique<engine::ManualWallClock>(engine::SystemWallClock().NowUtcMillis());
  } else {
    wallClock = std::make_unique<engine::SystemWallClock>();
  }
  if (!seedGiven) seed = static_cast<std::uint64_t>(engine::SystemWallClock().NowUtcMillis());
  if (language.empty()) language = engine::DetectSystemLanguage();

  std::unique_ptr<engine::Backend> backend;
  if (headless) {
    backend = engine::sdl::MakeHeadlessBackend(fps);
  } else {
    std::string error;
    backend = engine::sdl::MakeWindowBackend(&error);
    if (!backend) {
      std::cerr << "formicary: cannot open a window: " << error << "\n";
      return 1;
    }
  }

  if (dataDir.empty()) dataDir = DefaultDataDir();
  std::string error;
  auto store = engine::SqliteStore::Open(dataDir, &error);
  if (!store) {
    std::cerr << "formicary: " << error << "\n";
    return 1;
  }

  engine::Runtime runtime(*backend, store.get(), std::move(wallClock), seed, language);
  runtime.SetAssetDir(AssetDir());
  runtime.overlay().shown = debugOverlays;
  scenes::RegisterGame(runtime);
  runtime.LoadSceneNow("setting");

  const double step = 1.0 / fps;
  double last = backend->Seconds();
  auto frame = [&]() -> bool {
    if (runtime.QuitRequested()) return false;
    if (headless) {
      runtime.Frame(step);
    } else {
      const double now = backend->Seconds();
      const double dt = std::clamp(now - last, 0.0, 0.1);
      last = now;
      runtime.Frame(dt);
      backend->Pace();
      // The frame meter asks for a lower rate while a developer watches it.
      if (runtime.targetFrameRate > 0) {
        const double due = now + 1.0 / runtime.targetFrameRate;
        while (backend->Seconds() < due) SDL_Delay(1);
      }
    }
    return !runtime.QuitRequested();
  };

  int code = 0;
  if (!script.empty()) {
    ScriptRunner runner(runtime, frame, fps);
    AddGameCommands(runner, runtime);
    code = runner.RunFile(script);
    // The window's close is the desktop's way out of the game: keep it as leaving would.
    if (runtime.ClosedByPlatform()) frame::SaveOnClose(runtime);
  } else {
    bool closeRefused = false;
    for (;;) {
      while (frame()) {
      }
      if (!runtime.ClosedByPlatform()) break;
      const engine::StoreFailure why = frame::SaveOnClose(runtime);
      if (why == engine::StoreFailure::none || closeRefused) break;
      // The colony could not be saved: the game stays open and says why, so the player can
      // free the disk or the file and leave again; a second close leaves, saved if it can be.
      closeRefused = true;
      runtime.CancelQuit();
      frame::TellSaveFailed(runtime, why);
    }
  }
  // A save that could not be written was told to the player and logged; it is no failure of
  // the program's run.
  if (!store->Flush()) engine::Log::Error("the last changes to the store could not be written");
  return code;
}
#endif

}  // namespace app
