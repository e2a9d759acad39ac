// Loading the nest the way a player does: on the title, with a full save in the real SQLite
// store (every cell marked or dug, 500 ants, 20 food items, 10 enemies, every building kind, ten
// enemy colonies with a raid under way), Continue is tapped, and the clock stops once the nest's
// first frame has run and its draw list is built. Also the launch: the game program started
// headless (the formicary program beside this one) on the same folder, to its first frame on
// the title, where its script quits.
//
//   bench_nest_load [RUNS]
//
// Prints the median, lowest and highest of each over the runs (the store's folder is a fresh
// temporary one, on the disk the temporary folder is on).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ants/ant_manager.h"
#include "engine/components.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sqlite_store.h"
#include "frame/save_load_manager.h"
#include "full_save.h"
#include "map/enemy_crops_manager.h"
#include "nest/building_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "quiet_backend.h"
#include "scenes/game_scenes.h"
#include "terrain/soil_manager.h"
#include "ui/how_to_play.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s median %7.2f ms   lowest %7.2f ms   highest %7.2f ms   (%zu runs)\n", what,
              ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
}

std::unique_ptr<engine::SqliteStore> OpenStore(const std::filesystem::path& dir) {
  std::string error;
  auto store = engine::SqliteStore::Open(dir, &error);
  if (!store) {
    std::fprintf(stderr, "nest_load: cannot open the store in %s: %s\n", dir.c_str(),
                 error.c_str());
    std::exit(1);
  }
  return store;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  engine::Log::SetEcho(false);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("formicary_nest_load_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  bench::QuietBackend backend;

  std::vector<double> continueMs, tapMs, loadMs, launchMs;
  {
    auto store = OpenStore(dir);
    store->SetInt(ui::kHowToPlayKey, 1);  // a player who has read the how-to-play card
    engine::Runtime runtime(backend, store.get(), nullptr);
    runtime.SetAssetDir(FORMICARY_ASSET_DIR);
    scenes::RegisterGame(runtime);
    bench::WriteFullSave(runtime);
    for (int i = 0; i < runs; ++i) {
      runtime.Frame(1.0 / 60);  // the title, shown
      engine::Button* resume = runtime.FindButton("StartSceneBtn.Continue");
      if (!resume || runtime.SceneName() != "start") {
        std::fprintf(stderr, "nest_load: no Continue on the title\n");
        return 1;
      }
      const Clock::time_point t0 = Clock::now();
      resume->Tap();
      tapMs.push_back(Ms(t0));
      const Clock::time_point t1 = Clock::now();
      runtime.Frame(1.0 / 60);  // the load happens at the end of the tap's frame
      loadMs.push_back(Ms(t1));
      runtime.Frame(1.0 / 60);  // the nest's first frame
      const std::size_t drawn = runtime.BuildDrawList().commands.size();
      continueMs.push_back(Ms(t0));
      if (runtime.SceneName() != "main" || ants::AntManager::Require().ants.size() < 500 ||
          drawn == 0) {
        std::fprintf(stderr, "nest_load: the saved nest did not load\n");
        return 1;
      }
      runtime.LoadSceneNow("start");
    }
  }
  const std::filesystem::path game = std::filesystem::path(argv[0]).parent_path() / "formicary";
  const std::filesystem::path script = dir / "launch.txt";
  std::FILE* file = std::fopen(script.c_str(), "w");
  if (!file) return 1;
  std::fputs("frames 1\nquit\n", file);
  std::fclose(file);
  for (int i = 0; i < runs; ++i) {
    const std::string dataDir = dir.string(), scriptPath = script.string();
    const char* args[] = {game.c_str(), "--headless",       "--data-dir", dataDir.c_str(),
                          "--script",   scriptPath.c_str(), nullptr};
    const Clock::time_point t0 = Clock::now();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, game.c_str(), &quiet, nullptr, const_cast<char* const*>(args), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
      std::fprintf(stderr, "nest_load: cannot start %s\n", game.c_str());
      return 1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    launchMs.push_back(Ms(t0));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "nest_load: %s failed\n", game.c_str());
      return 1;
    }
  }
  std::filesystem::remove_all(dir);
  Report("Continue to the nest's first frame", continueMs);
  Report("  of which the tap (its flush)", tapMs);
  Report("  of which the scene load", loadMs);
  Report("launch of the program to the title", launchMs);
  return 0;
}
