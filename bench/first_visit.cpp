// The first visit of each screen, in a real window, as a player makes it after launching the
// game: Continue from the title with the full save of bench_nest_load, and from that nest the
// first trip to the map and the first opening of the library, hatch, building and settings
// panels. Each visit is made by a fresh process (this program again, with --visit), since only
// the first one in a process pays for what the screen bakes, lays out and touches first.
//
//   bench_first_visit [RUNS]
//
// A visit is timed from the tap to the end of the first frame that starts on the new screen
// (it is drawn and presented), less the median empty frame of the screen before (drawn the
// same way, with nothing new to show). Prints, for each screen, the median over RUNS processes
// (7 by default; the screens take turns) with the lowest and highest. Needs a display:
// scripts/bench runs it under xvfb-run when there is none; the software renderer unless
// FORMICARY_RENDER_DRIVER names another.

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sqlite_store.h"
#include "frame/panel_manager.h"
#include "full_save.h"
#include "quiet_backend.h"
#include "scenes/game_scenes.h"
#include "ui/how_to_play.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kStep = 1.0 / 60;
constexpr int kEmptyFrames = 31;

struct Visit {
  const char* name;
  const char* button;  // tapped on the screen before
  const char* scene;   // the scene the visit ends in
  bool fromNest;       // made from the nest (after Continue) rather than the title
  bool needsNoRaid;    // the map refuses a trip while a raid is under way
};

const Visit kVisits[] = {
    {"Continue (full save)", "StartSceneBtn.Continue", "main", false, false},
    {"map", "PanelManager.GoMap", "map", true, true},
    {"library panel", "PanelManager.ShowLibraryPanel", "main", true, false},
    {"hatch panel", "PanelManager.ShowChildbirth", "main", true, false},
    {"building panel", "PanelManager.ShowBuildingPanel", "main", true, false},
    {"settings panel", "PanelManager.ShowSettingPanel", "main", true, false},
};

double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

std::unique_ptr<engine::SqliteStore> OpenStore(const fs::path& dir) {
  std::string error;
  auto store = engine::SqliteStore::Open(dir, &error);
  if (!store) {
    std::fprintf(stderr, "first_visit: cannot open the store in %s: %s\n", dir.c_str(),
                 error.c_str());
    std::exit(1);
  }
  return store;
}

double MedianFrame(engine::Runtime& runtime, int frames) {
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const Clock::time_point t = Clock::now();
    runtime.Frame(kStep);
    ms.push_back(Ms(t));
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

bool Tap(engine::Runtime& runtime, const char* binding) {
  engine::Button* button = runtime.FindButton(binding);
  if (!button) {
    std::fprintf(stderr, "first_visit: no shown button %s on \"%s\"\n", binding,
                 runtime.SceneName().c_str());
    return false;
  }
  button->Tap();
  return true;
}

// Frames until one starts on `scene` (a load happens at the end of a frame); true once it has.
bool RunUntilScene(engine::Runtime& runtime, const std::string& scene) {
  for (int i = 0; i < 600; ++i) {
    const bool there = runtime.SceneName() == scene;
    runtime.Frame(kStep);
    if (there) return true;
  }
  std::fprintf(stderr, "first_visit: \"%s\" never came\n", scene.c_str());
  return false;
}

// One visit in this process: prints "VISIT tapToDrawnMs emptyFrameMs".
int VisitOnce(const Visit& visit, const fs::path& saveDir) {
  engine::Log::SetEcho(false);
  const char* driver = std::getenv("FORMICARY_RENDER_DRIVER");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver != nullptr ? driver : "software");
  std::string error;
  auto store = OpenStore(saveDir);
  auto backend = engine::sdl::SdlBackend::Create(&error);
  if (!backend) {
    std::fprintf(stderr, "first_visit needs a display (try xvfb-run): %s\n", error.c_str());
    return 1;
  }
  engine::Runtime runtime(*backend, store.get(), nullptr);
  runtime.SetAssetDir(FORMICARY_ASSET_DIR);
  scenes::RegisterGame(runtime);
  runtime.LoadSceneNow("setting");
  if (!RunUntilScene(runtime, "start")) return 1;
  if (visit.fromNest) {
    MedianFrame(runtime, 30);
    if (!Tap(runtime, "StartSceneBtn.Continue") || !RunUntilScene(runtime, "main")) return 1;
    MedianFrame(runtime, 60);  // the nest settled: a player looks before tapping
    if (runtime.Preparing()) std::fprintf(stderr, "first_visit: still making panels ready\n");
  } else {
    MedianFrame(runtime, 30);  // the title as the player reads it
  }
  const double empty = MedianFrame(runtime, kEmptyFrames);
  const Clock::time_point tap = Clock::now();
  if (!Tap(runtime, visit.button)) return 1;
  if (runtime.SceneName() == visit.scene) {
    runtime.Frame(kStep);  // a panel: its first frame is the next one
  } else if (!RunUntilScene(runtime, visit.scene)) {
    return 1;
  }
  const double drawn = Ms(tap);
  std::printf("VISIT %.3f %.3f\n", drawn, empty);
  return 0;
}

void WriteSave(const fs::path& dir, bool raid) {
  fs::create_directories(dir);
  bench::QuietBackend backend;
  auto store = OpenStore(dir);
  store->SetInt(ui::kHowToPlayKey, 1);  // a player who has read the how-to-play card
  engine::Runtime runtime(backend, store.get(), nullptr);
  runtime.SetAssetDir(FORMICARY_ASSET_DIR);
  scenes::RegisterGame(runtime);
  bench::WriteFullSave(runtime, raid);
  runtime.Frame(kStep);
}

// Runs this program on one visit with a fresh copy of the save; the visit's figure, if it ran.
std::optional<double> RunVisit(const char* self, int index, const fs::path& save,
                               const fs::path& work) {
  fs::remove_all(work);
  fs::copy(save, work, fs::copy_options::recursive);
  const std::string visit = std::to_string(index), dir = work.string();
  const char* args[] = {self, "--visit", visit.c_str(), dir.c_str(), nullptr};
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, self, &actions, nullptr, const_cast<char* const*>(args), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return std::nullopt;
  double drawn = 0, empty = 0;
  if (std::sscanf(out.c_str(), "VISIT %lf %lf", &drawn, &empty) != 2) return std::nullopt;
  return drawn - empty;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--visit") {
    const int index = std::atoi(argv[2]);
    if (index < 0 || index >= static_cast<int>(std::size(kVisits))) return 2;
    return VisitOnce(kVisits[index], argv[3]);
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  engine::Log::SetEcho(false);
  const fs::path dir =
      fs::temp_directory_path() / ("formicary_first_visit_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path withRaid = dir / "raid", noRaid = dir / "home", work = dir / "visit";
  WriteSave(withRaid, true);
  WriteSave(noRaid, false);
  std::map<int, std::vector<double>> figures;
  for (int run = 0; run < runs; ++run)
    for (int i = 0; i < static_cast<int>(std::size(kVisits)); ++i) {
      const auto ms = RunVisit(argv[0], i, kVisits[i].needsNoRaid ? noRaid : withRaid, work);
      if (!ms) {
        std::fprintf(stderr, "first_visit: the visit \"%s\" failed\n", kVisits[i].name);
        fs::remove_all(dir);
        return 1;
      }
      figures[i].push_back(*ms);
    }
  fs::remove_all(dir);
  for (auto& [i, ms] : figures) {
    std::sort(ms.begin(), ms.end());
    std::printf(
        "first visit: %-22s median %7.2f ms   lowest %7.2f ms   highest %7.2f ms   "
        "over an empty frame (%zu processes)\n",
        kVisits[i].name, ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
  }
  return 0;
}
