// The nest drawn in a real window: 500 ants, 20 food items and 10 enemies placed where the
// view looks, with the real SDL window backend (the software renderer unless
// FORMICARY_RENDER_DRIVER names another), the CJK-capable UI font and the game's full UI.
// Needs a display: scripts/bench runs it under xvfb-run when there is none.
//
// Prints, for the nest as it opens, at the widest zoom the player can choose, and for the
// whole grid shrunk into the window (more cells than a player ever sees at once), the median,
// 99th-percentile and slowest frame (game update, drawing and presenting), and the peak memory of
// the process.

#include <SDL2/SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ants/ant_manager.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "engine/sdl/sdl_backend.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "scenes/day_report_panel.h"
#include "scenes/game_scenes.h"
#include "terrain/nest_bounds.h"
#include "terrain/soil_manager.h"
#include "ui/how_to_play.h"

namespace {

using Clock = std::chrono::steady_clock;
using EnemyKind = Assets::GameScript::Items::EnemyType::EnemyType;

constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 600;

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// The game thread's own processor time: on a busy machine it shows the work apart from waiting.
double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Run after the warm-up of every figure: a wave announced for the next ten seconds (NO_WAVE=1
// in the environment leaves it out, to see what it costs), and with REPORT=1 the report of a
// day that starts over shown above the nest.
std::function<void()> announceWave;

void Measure(engine::Runtime& runtime, const char* what) {
  for (int i = 0; i < kWarmUpFrames; ++i) runtime.Frame(1.0 / 60);
  if (announceWave && !std::getenv("NO_WAVE")) announceWave();
  if (std::getenv("REPORT"))
    if (auto* report = runtime.FindObjectOfType<scenes::DayReportPanel>()) {
      nest::DayReport day;
      day.day = 7;
      day.restarted = true;
      day.tally.waveCame = 7;
      day.tally.killed = 4;
      day.tally.hatched = {{3, 4}, {6, 2}};
      day.tally.lost = {{6, 1}, {9, 1}};
      day.tally.foodGained = 120;
      day.tally.foodSpent = 300;
      day.enemiesLeft = {{3, 12, false}, {20, 30, false}, {9, 0, true}, {4, 4, false}};
      report->Show(day);
    }
  std::vector<double> ms, cpu;
  ms.reserve(kFrames);
  cpu.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const auto start = Clock::now();
    const double cpuStart = CpuMilliseconds();
    runtime.Frame(1.0 / 60);
    cpu.push_back(CpuMilliseconds() - cpuStart);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::printf("%-30s %5zu draw commands\n", what, runtime.BuildDrawList().commands.size());
  // SHOTS=PREFIX keeps the last frame of each figure as PREFIX-N.png, to compare the pictures
  // that two builds draw.
  static int shot = 0;
  if (const char* prefix = std::getenv("SHOTS"))
    runtime.Screenshot(std::string(prefix) + "-" + std::to_string(++shot) + ".png");
  std::printf(
      "    frame median %6.2f ms  p99 %6.2f ms  max %6.2f ms  (cpu median %5.2f ms)  "
      "peak %5.1f MB\n",
      Percentile(ms, 0.5), Percentile(ms, 0.99), *std::max_element(ms.begin(), ms.end()),
      Percentile(cpu, 0.5), PeakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
  // Other counts may be asked for, to see what the frame time is made of.
  const int kAnts = argc > 1 ? std::atoi(argv[1]) : 500;
  const int kFoods = argc > 2 ? std::atoi(argv[2]) : 20;
  const int kEnemies = argc > 3 ? std::atoi(argv[3]) : 10;
  engine::Log::SetEcho(false);
  const char* driver = std::getenv("FORMICARY_RENDER_DRIVER");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver != nullptr ? driver : "software");
  std::string error;
  auto backend = engine::sdl::SdlBackend::Create(&error);
  if (!backend) {
    std::fprintf(stderr, "window_nest needs a display (try xvfb-run): %s\n", error.c_str());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(backend->Screen().Raw(), &info);
  const auto [width, height] = backend->Screen().OutputSize();
  SDL_Surface* surface = SDL_GetWindowSurface(backend->Window());
  std::printf("window %d x %d, renderer %s, window pixels %s\n", width, height, info.name,
              surface != nullptr ? SDL_GetPixelFormatName(surface->format->format) : "?");

  engine::MemoryStore store;
  store.SetInt(ui::kHowToPlayKey, 1);  // a player who has read the how-to-play card
  engine::Runtime runtime(*backend, &store, std::make_unique<engine::ManualWallClock>(0));
  runtime.SetAssetDir(FORMICARY_ASSET_DIR);
  scenes::RegisterGame(runtime);
  runtime.LoadSceneNow("setting");
  runtime.LoadSceneNow("main");
  for (int i = 0; i < 5; ++i) runtime.Frame(1.0 / 60);

  // The cells the opening view shows: columns 27 to 33, rows 15 to 27.
  auto cellX = [](int i) { return 27 + i % 7; };
  auto cellY = [](int i) { return 15 + (i / 7) % 13; };
  auto& roster = ants::AntManager::Require();
  for (int i = 0; i < kAnts; ++i)
    roster.AddAnt(ants::AntTypeS::Worker, cellX(i), cellY(i), 1000 + i, 100, false);
  auto& foods = nest::FoodManager::Require();
  for (int i = 0; i < kFoods; ++i) foods.AddFood(cellX(i * 5), cellY(i * 3));
  auto& enemies = nest::EnemyManager::Require();
  const EnemyKind kinds[3] = {EnemyKind::caelifera, EnemyKind::larva, EnemyKind::spider};
  for (int i = 0; i < kEnemies; ++i)
    enemies.AddEnemy(kinds[i % 3], cellX(i * 3 + 1), cellY(i * 4), 2000 + i, 100);
  std::printf("%zu ants, %d food items, %d enemies\n", roster.ants.size(), kFoods, kEnemies);
  // What the nest shows as things happen, drawn too: one ant in five hurt (a hundred bars laid
  // out apart in a crowd of five ants a cell), and the wave announced (banner, marked columns,
  // arrows to them) while each figure is taken.
  for (std::size_t i = 0; i < roster.ants.size(); i += 5)
    if (ants::AntItem* ant = roster.ants[i].Get()) ant->SetHp(60);
  announceWave = [] {
    if (nest::DayManager* day = nest::DayManager::Instance()) day->SetLastDayTime(10);
  };

  Measure(runtime, "the nest as it opens");
  // As far out as the player can zoom, still centred on the crowd.
  runtime.camera().zoom = terrain::kNestCameraMinZoom;
  Measure(runtime, "the widest zoom a player has");

  // Every cell at once: the grid is 61 x 70 cells 96 units apart.
  const engine::Vec3 first = terrain::CellPosition(0, 0);
  const engine::Vec3 last =
      terrain::CellPosition(terrain::kSoilWidth - 1, terrain::kSoilHeight - 1);
  runtime.camera().center = {(first.x + last.x) / 2, (first.y + last.y) / 2 - 200};
  runtime.camera().zoom = std::min(engine::kCanvasWidth / (last.x - first.x + 96),
                                   engine::kCanvasHeight / (first.y - last.y + 96));
  Measure(runtime, "whole grid in the window");
  return 0;
}
