#include "app/game_main.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/command_line.h"
#include "app/runner/game_hooks.h"
#include "app/runner/script_runner.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sdl/backends.h"
#include "engine/sqlite_store.h"
#include "frame/save_hooks.h"
#include "scenes/game_scenes.h"

namespace app {
namespace {

std::string DefaultDataDir() {
  char* pref = SDL_GetPrefPath("Formicary", "formicary");
  if (!pref) return (std::filesystem::current_path() / "formicary-data").string();
  std::string dir(pref);
  SDL_free(pref);
  return dir;
}

// The size the player last gave the desktop window (a setting, beside the sound and the
// language); the window opens at it while it fits the display.
constexpr const char* kWindowWidthKey = "windowWidth";
constexpr const char* kWindowHeightKey = "windowHeight";

std::optional<engine::sdl::WindowSize> RememberedWindowSize(const engine::KeyValueStore& store) {
  const auto width = store.GetInt(kWindowWidthKey);
  const auto height = store.GetInt(kWindowHeightKey);
  if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return engine::sdl::WindowSize{*width, *height};
}

std::string AssetDir() {
  if (const char* env = std::getenv("FORMICARY_ASSETS"); env && *env) return env;
  return FORMICARY_ASSET_DIR;
}

}  // namespace

int GameMain(int argc, char** argv) {
  CommandLine options;
  if (const auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
  const bool headless = options.headless;
  const std::string& script = options.script;
  const int fps = options.fps;

  std::unique_ptr<engine::WallClock> wallClock;
  if (!options.clockText.empty()) {
    auto when = engine::ParseLocalDateTime(options.clockText);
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
  const std::uint64_t seed =
      options.seed.value_or(static_cast<std::uint64_t>(engine::SystemWallClock().NowUtcMillis()));
  const std::string language =
      options.language.empty() ? engine::DetectSystemLanguage() : options.language;

  // The store first: the window opens at the size the player left it at.
  const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::string error;
  auto store = engine::SqliteStore::Open(dataDir, &error);
  if (!store) {
    std::cerr << "formicary: " << error << "\n";
    return 1;
  }

  std::unique_ptr<engine::Backend> backend;
  engine::sdl::SdlBackend* window = nullptr;
  if (headless) {
    backend = engine::sdl::MakeHeadlessBackend(fps);
  } else {
    auto opened = engine::sdl::SdlBackend::Create(&error, {true, RememberedWindowSize(*store)});
    if (!opened) {
      std::cerr << "formicary: cannot open a window: " << error << "\n";
      return 1;
    }
    window = opened.get();
    backend = std::move(opened);
  }

  engine::Runtime runtime(*backend, store.get(), std::move(wallClock), seed, language);
  runtime.SetAssetDir(AssetDir());
  runtime.overlay().shown = options.debugOverlays;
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
  if (window != nullptr)
    if (const auto chosen = window->ChosenSize()) {
      store->SetInt(kWindowWidthKey, chosen->width);
      store->SetInt(kWindowHeightKey, chosen->height);
    }
  // A save that could not be written was told to the player and logged; it is no failure of
  // the program's run.
  if (!store->ReadOnly() && !store->Flush())
    engine::Log::Error("the last changes to the store could not be written");
  return code;
}

}  // namespace app
