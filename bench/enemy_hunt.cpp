// What a hunting enemy costs in a colony of 20,000 ants: gathering where the ants stand (once a
// frame, however many enemies look) and one search from the enemy to the nearest of them.

#include <benchmark/benchmark.h>

#include "colony_nest.h"
#include "nest/enemy_hunt.h"

namespace {

bench::ColonyNest& Colony() {
  static bench::ColonyNest colony(20000);
  return colony;
}

void BM_CollectAntCells(benchmark::State& state) {
  const ants::AntManager& roster = ants::AntManager::Require();
  for (auto _ : state) benchmark::DoNotOptimize(nest::CollectAntCells(roster));
}

// From the far left end of the surface to the ants at its middle; and from a sealed cell, where
// the search finds nobody and ends at once.
void BM_FindPrey(benchmark::State& state) {
  Colony();
  const terrain::SoilManager& grid = terrain::SoilManager::Require();
  const nest::AntCells cells = nest::CollectAntCells(ants::AntManager::Require());
  const int x = state.range(0) == 0 ? 0 : 30;
  const int y = state.range(0) == 0 ? 24 : 60;
  for (auto _ : state) benchmark::DoNotOptimize(nest::FindPrey(grid.map, cells, x, y));
}

}  // namespace

BENCHMARK(BM_CollectAntCells)
    ->Setup([](const benchmark::State&) { Colony(); })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPrey)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
