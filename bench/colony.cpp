// A busy colony, headless: the nest's soil grid and colony, 500 workers added through the roster
// beside the founding queen, a block of 40 x 20 cells below the surface marked for digging the
// way a player's taps mark them, and ten minutes of game time at 60 frames a second.
//
// Prints the wall time, how much faster than real time the game ran, the path searches a second
// (asked by the ants, and those that needed a search), the median and 99th-percentile frame
// time, the peak memory, and how far the digging got.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "ants/ant_path.h"
#include "ants/ant_scene.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/user_manager.h"
#include "quiet_backend.h"
#include "terrain/soil_manager.h"
#include "terrain/soil_scene.h"
#include "terrain/working_manager.h"
#include "ui/language_manager.h"

namespace {

using terrain::SoilItem;
using State = SoilItem::SoilState;
using Clock = std::chrono::steady_clock;

constexpr int kAnts = 500;
constexpr int kBlockLeft = 10, kBlockWidth = 40;
constexpr int kBlockTop = 25, kBlockHeight = 20;
constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kGameSeconds = 600;

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  // A shorter run may be asked for (seconds of game time), for profiling.
  const double gameSeconds = argc > 1 ? std::atof(argv[1]) : kGameSeconds;
  engine::Log::SetEcho(false);
  bench::QuietBackend backend;
  engine::Runtime runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0));
  // The boot scene's texts open the title, and the nest is loaded from there, as in the game.
  runtime.RegisterScene("setting", [](engine::Runtime& rt) {
    rt.CreateObject("LanguageManager").AddComponent<ui::LanguageManager>().languageFiles =
        ui::LoadLanguageAssets(FORMICARY_ASSET_DIR);
  });
  runtime.RegisterScene("start", [](engine::Runtime&) {});
  runtime.RegisterScene("nest", [](engine::Runtime& rt) {
    rt.CreateObject("UserManager").AddComponent<frame::UserManager>();
    terrain::BuildSoil(rt);
    engine::GameObject& world = rt.CreateObject("world");
    ants::BuildAnts(rt, world, nullptr, nullptr);
  });
  runtime.LoadSceneNow("setting");
  runtime.Frame(kFrameTime);
  runtime.LoadSceneNow("nest");

  ants::AntManager& roster = ants::AntManager::Require();
  terrain::SoilManager& grid = terrain::SoilManager::Require();
  for (int i = 0; i < kAnts; ++i) roster.AddAnt(ants::AntTypeS::Worker);
  for (int y = kBlockTop; y < kBlockTop + kBlockHeight; ++y)
    for (int x = kBlockLeft; x < kBlockLeft + kBlockWidth; ++x)
      grid.getSoil(x, y)->SetState(State::dig);

  const auto frames = static_cast<int>(gameSeconds / kFrameTime + 0.5);
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<std::size_t>(frames));
  const ants::AntPathStats before = ants::PathStats();
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    const Clock::time_point t0 = Clock::now();
    runtime.Frame(kFrameTime);
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const ants::AntPathStats& after = ants::PathStats();

  int dug = 0, marked = 0;
  for (int y = kBlockTop; y < kBlockTop + kBlockHeight; ++y)
    for (int x = kBlockLeft; x < kBlockLeft + kBlockWidth; ++x) {
      const State state = grid.getSoil(x, y)->state;
      dug += state == State::diged;
      marked += state == State::dig;
    }
  int busy = 0;
  for (const auto& ant : roster.ants) busy += ant && ant->working;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  const double gameTime = runtime.clock().gameTime();
  std::printf("colony: %zu ants, %d cells marked, %.0f s of game time in %d frames\n",
              roster.ants.size(), kBlockWidth * kBlockHeight, gameTime, frames);
  std::printf("wall time          %.3f s\n", wall);
  std::printf("game / wall        %.1f x\n", gameTime / wall);
  std::printf("paths asked        %.0f per wall second (%.1f per game second)\n",
              static_cast<double>(after.asked - before.asked) / wall,
              static_cast<double>(after.asked - before.asked) / gameTime);
  std::printf("paths searched     %.0f per wall second (%.1f per game second)\n",
              static_cast<double>(after.searched - before.searched) / wall,
              static_cast<double>(after.searched - before.searched) / gameTime);
  std::printf("frame median       %.3f ms\n", Percentile(frameMs, 0.5));
  std::printf("frame p99          %.3f ms\n", Percentile(frameMs, 0.99));
  std::printf("frame max          %.3f ms\n", Percentile(frameMs, 1.0));
  std::printf("peak memory        %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::printf("dug %d, still marked %d, soil gained %d, ants busy at the end %d\n", dug, marked,
              frame::UserManager::Require().soilCount(), busy);
  return 0;
}
