// The game in a browser page: the same runtime and scenes as the desktop, with frames on the
// page's animation frame, the store in IndexedDB and the page's own ways in and out (the back
// gesture, the page being hidden or closed). web/page/pre.js prepares what this reads.

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ants/ant_manager.h"
#include "app/runner/game_hooks.h"
#include "app/runner/script_runner.h"
#include "engine/guarded.h"
#include "engine/indexed_db_store.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "engine/scene_type.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/web/page_store_channel.h"
#include "frame/save_hooks.h"
#include "scenes/game_scenes.h"
#include "ui/ctrl_show_wng_msg.h"
#include "ui/how_to_play.h"

namespace app {
namespace {

// A text that the page prepared on its Module object (pre.js), or "" when it has none.
EM_JS(char*, formicary_page_text, (const char* name), {
  var value = Module[UTF8ToString(name)];
  if (typeof value != "string") value = "";
  var size = lengthBytesUTF8(value) + 1;
  var ptr = _malloc(size);
  stringToUTF8(value, ptr, size);
  return ptr;
});

std::string PageText(const char* name) {
  char* text = formicary_page_text(name);
  std::string value(text);
  std::free(text);
  return value;
}

// The language the browser reports, as the game's tags (en, ko, ja, zh-Hans, zh-Hant...).
std::string PageLanguage() {
  const std::string tag = PageText("formicaryLanguage");
  return tag.empty() ? "en" : tag;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

struct WebGame {
  std::unique_ptr<engine::sdl::SdlBackend> backend;
  std::unique_ptr<engine::IndexedDbStore> store;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<ScriptRunner> runner;
  std::string language;
  double last = 0;
  bool stopped = false;
  // Saved for the page being hidden, with no frame since: the close that follows a hide
  // (pagehide after visibilitychange) has nothing new to write.
  bool savedOnHide = false;
  // The offline copy holds a newer build (the page's worker said so): told once on the title.
  // The phone is on its side and the page shows its note: no frame runs, so game time holds.
  bool held = false;
  bool updateReady = false;
  bool updateTold = false;
  // The benchmark page (?bench=N): frame times of the nest with N ants.
  int benchFrames = 0;
  std::vector<double> benchWork;
  std::vector<double> benchInterval;
  double benchLast = 0;
};

WebGame* game = nullptr;

// Tells the page how the game stands (pre.js's hooks: started, stopped, failed).
EM_JS(void, formicary_tell_page, (const char* hook), {
  var call = Module[UTF8ToString(hook)];
  if (call) call();
});

// The benchmark's figures, for the browser test to read.
EM_JS(void, formicary_bench_result, (int frames, double median, double p99, double interval), {
  Module.formicaryBenchResult = {frames : frames, median : median, p99 : p99, interval : interval};
});

// The game ends: the page says the colony is kept once the last save has landed (the loop goes
// on, running no frame, to hear of it).
void Stop(WebGame& g) {
  g.stopped = true;
  g.store->Flush();
  g.store->WhenWritten([](engine::StoreFailure) {
    emscripten_cancel_main_loop();
    formicary_tell_page("formicaryStopped");
  });
}

void StartBench(WebGame& g, int ants) {
  engine::Runtime& runtime = *g.runtime;
  runtime.store()->SetInt(ui::kHowToPlayKey, 1);
  runtime.LoadSceneNow("main");
  // The cells the opening view shows, as the desktop's window benchmark fills them.
  auto& roster = ants::AntManager::Require();
  for (int i = 0; i < ants; ++i)
    roster.AddAnt(ants::AntTypeS::Worker, 27 + i % 7, 15 + (i / 7) % 13, 1000 + i, 100, false);
  g.benchFrames = 60 + 600;  // warm-up, then the frames measured
}

void ReportBench(WebGame& g) {
  const double work50 = Percentile(g.benchWork, 0.5), work99 = Percentile(g.benchWork, 0.99);
  const double gap50 = Percentile(g.benchInterval, 0.5);
  formicary_bench_result(static_cast<int>(g.benchWork.size()), work50, work99, gap50);
}

// The title says that a reload will play the newer build the offline copy now holds.
void TellUpdate(WebGame& g) {
  if (!g.updateReady || g.updateTold || g.runtime->SceneName() != engine::SceneType::START) return;
  engine::GameObject* holder = g.runtime->FindWithTag(ui::kWarningTag);
  auto* popup = holder ? holder->GetComponent<ui::CtrlShowWngMsg>() : nullptr;
  if (popup == nullptr) return;
  g.updateTold = true;
  ui::ShowNotice(*popup, "WEB_UPDATE_READY");
}

void Frame() {
  WebGame& g = *game;
  // The saves that ended since the last frame: a way out that waited for one goes on now.
  engine::Guarded("store", [&] { g.store->Settle(); });
  if (g.stopped) return;
  if (g.held) {
    g.last = g.backend->Seconds();
    return;
  }
  g.savedOnHide = false;
  const double start = emscripten_get_now();
  const double now = g.backend->Seconds();
  const double dt = std::clamp(now - g.last, 0.0, 0.1);
  g.last = now;
  engine::Guarded("update notice", [&] { TellUpdate(g); });
  g.runtime->Frame(dt);
  if (g.benchFrames > 0) {
    const double end = emscripten_get_now();
    if (--g.benchFrames < 600) {
      g.benchWork.push_back(end - start);
      if (g.benchLast > 0) g.benchInterval.push_back(start - g.benchLast);
    }
    g.benchLast = start;
    if (g.benchFrames == 0) ReportBench(g);
  }
  if (g.runtime->QuitRequested()) {
    frame::SaveOnClose(*g.runtime);
    Stop(g);
  }
}

// Makes the game, loads the boot scene and hands the frames to the page's loop; 1 when the
// browser cannot draw.
int StartInPage() {
  game = new WebGame();  // lives as long as the page
  WebGame& g = *game;
  std::string error;
  g.backend = engine::sdl::SdlBackend::Create(&error);
  if (!g.backend) {
    engine::Log::Error("the game cannot draw in this browser: " + error);
    formicary_tell_page("formicaryFailed");
    return 1;
  }
  g.store = std::make_unique<engine::IndexedDbStore>(engine::web::MakePageStoreChannel());
  g.language = PageLanguage();
  const auto seed = static_cast<std::uint64_t>(engine::SystemWallClock().NowUtcMillis());
  g.runtime = std::make_unique<engine::Runtime>(
      *g.backend, g.store.get(), std::make_unique<engine::SystemWallClock>(), seed, g.language);
  g.runtime->SetAssetDir(FORMICARY_ASSET_DIR);
  g.runtime->overlay().shown = PageText("formicaryOverlays") == "1";
  // A save that failed with nobody waiting for it (an autosave, the settings) is told as the
  // desktop tells it.
  g.store->SetFailureListener(
      [&g](engine::StoreFailure why) { frame::TellSaveFailed(*g.runtime, why); });
  scenes::RegisterGame(*g.runtime);
  g.runtime->LoadSceneNow("setting");
  // Commands for the browser test; frames run on the page's own loop, so "frames" returns at
  // once and the page waits between commands instead.
  g.runner = std::make_unique<ScriptRunner>(
      *g.runtime, [] { return true; }, 60.0);
  AddGameCommands(*g.runner, *g.runtime);
  if (const int ants = std::atoi(PageText("formicaryBench").c_str()); ants > 0) StartBench(g, ants);
  g.last = g.backend->Seconds();
  formicary_tell_page("formicaryStarted");
  // The browser calls Frame at its display's rate; main returns and the page goes on.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}

}  // namespace
}  // namespace app

extern "C" {

/// Runs automation commands (one a line) on the running game; 0 when all succeeded. The
/// browser test reads the game's state with `dump FILE` and the page's file system.
EMSCRIPTEN_KEEPALIVE int formicary_command(const char* text) {
  if (app::game == nullptr || app::game->stopped) return 1;
  return app::game->runner->RunText(text, "page");
}

/// The page was hidden or is being closed: keep the game as leaving it would.
EMSCRIPTEN_KEEPALIVE void formicary_page_hidden() {
  if (app::game == nullptr || app::game->stopped || app::game->savedOnHide) return;
  app::game->savedOnHide = true;
  frame::SaveOnClose(*app::game->runtime);
  app::game->store->Flush();
}

/// The page's worker has put a newer build in the offline copy: the next start plays it.
EMSCRIPTEN_KEEPALIVE void formicary_update_ready() {
  if (app::game != nullptr) app::game->updateReady = true;
}

/// The page covers the game with its note to turn the phone upright (1), or takes it away (0).
EMSCRIPTEN_KEEPALIVE void formicary_hold(int held) {
  if (app::game != nullptr) app::game->held = held != 0;
}

/// The browser's back gesture or button: the game's back key.
EMSCRIPTEN_KEEPALIVE void formicary_back() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  event.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&event);
}
}

int main() {
  return app::StartInPage();
}
