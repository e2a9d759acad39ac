// A busy colony, headless: the nest's soil grid and colony, workers (500 unless asked for
// another count) added through the roster beside the founding queen, a block of 40 x 20 cells
// below the surface marked for digging the way a player's taps mark them, and ten minutes of
// game time at 60 frames a second.
//
//   bench_colony [GAME_SECONDS [ANTS]]
//
// Prints the wall time, how much faster than real time the game ran, the path searches a second
// (asked by the ants, and those that needed a search), the median and 99th-percentile frame
// time, the same over the steady state (after the first ten seconds, while the new ants hatch
// and wake), the slowest frame of those first seconds, the peak memory, and how far the digging
// got.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ants/ant_path.h"
#include "colony_nest.h"
#include "engine/log.h"

namespace {

using terrain::SoilItem;
using State = SoilItem::SoilState;
using Clock = std::chrono::steady_clock;

constexpr int kAnts = 500;
constexpr double kGameSeconds = 600;
// The frames in which the colony hatches and its ants first wake and look for work.
constexpr int kHatchFrames = 600;

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  // A shorter run may be asked for (seconds of game time), for profiling, and another colony.
  const double gameSeconds = argc > 1 ? std::atof(argv[1]) : kGameSeconds;
  const int antCount = argc > 2 ? std::atoi(argv[2]) : kAnts;
  engine::Log::SetEcho(false);
  const Clock::time_point built = Clock::now();
  bench::ColonyNest nest(antCount);
  const double buildMs = std::chrono::duration<double, std::milli>(Clock::now() - built).count();
  engine::Runtime& runtime = nest.runtime;
  ants::AntManager& roster = ants::AntManager::Require();
  terrain::SoilManager& grid = terrain::SoilManager::Require();

  const auto frames = static_cast<int>(gameSeconds / bench::kColonyFrameTime + 0.5);
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<std::size_t>(frames));
  const ants::AntPathStats before = ants::PathStats();
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    const Clock::time_point t0 = Clock::now();
    runtime.Frame(bench::kColonyFrameTime);
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const ants::AntPathStats& after = ants::PathStats();
  const auto hatch = std::min(frameMs.size(), static_cast<std::size_t>(kHatchFrames));
  const std::vector<double> hatching(frameMs.begin(), frameMs.begin() + hatch);
  const std::vector<double> steady(frameMs.begin() + hatch, frameMs.end());

  int dug = 0, marked = 0;
  for (int y = bench::kColonyBlockTop; y < bench::kColonyBlockTop + bench::kColonyBlockHeight; ++y)
    for (int x = bench::kColonyBlockLeft; x < bench::kColonyBlockLeft + bench::kColonyBlockWidth;
         ++x) {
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
              roster.ants.size(), bench::kColonyBlockWidth * bench::kColonyBlockHeight, gameTime,
              frames);
  std::printf("nest built in      %.1f ms\n", buildMs);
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
  std::printf("steady median      %.3f ms\n", Percentile(steady, 0.5));
  std::printf("steady p99         %.3f ms\n", Percentile(steady, 0.99));
  std::printf("steady max         %.3f ms\n", Percentile(steady, 1.0));
  std::printf("hatching max       %.3f ms (first %zu frames)\n", Percentile(hatching, 1.0), hatch);
  std::vector<std::size_t> slowest(frameMs.size());
  for (std::size_t i = 0; i < slowest.size(); ++i) slowest[i] = i;
  const auto shown = std::min<std::size_t>(5, slowest.size());
  std::partial_sort(slowest.begin(), slowest.begin() + static_cast<std::ptrdiff_t>(shown),
                    slowest.end(),
                    [&](std::size_t a, std::size_t b) { return frameMs[a] > frameMs[b]; });
  std::printf("slowest frames    ");
  for (std::size_t k = 0; k < shown; ++k)
    std::printf(" #%zu %.2f ms", slowest[k] + 1, frameMs[slowest[k]]);
  std::printf("\n");
  std::printf("frames over 16 ms  %lld\n",
              static_cast<long long>(std::count_if(frameMs.begin(), frameMs.end(),
                                                   [](double ms) { return ms > 16; })));
  std::printf("peak memory        %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::printf("dug %d, still marked %d, soil gained %d, ants busy at the end %d\n", dug, marked,
              frame::UserManager::Require().soilCount(), busy);
  return 0;
}
