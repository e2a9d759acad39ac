// The nest's soil grid as the game pays for it: laying out the 4270 cells when the nest opens,
// one frame of the nest with the whole grid (headless, and the draw list a window would get),
// and saving and loading every cell.

#include <benchmark/benchmark.h>

#include "quiet_backend.h"

#include <vector>

#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "scenes/nest_soil.h"
#include "terrain/soil_manager.h"

namespace {

using State = terrain::SoilItem::SoilState;

using bench::QuietBackend;

struct Nest {
  Nest() : runtime(backend, &store, nullptr) {
    engine::Log::SetEcho(false);
    runtime.RegisterScene("nest", [](engine::Runtime& rt) { scenes::BuildSoil(rt); });
    runtime.RegisterScene("empty", [](engine::Runtime&) {});
    runtime.LoadSceneNow("nest");
  }
  terrain::SoilManager& grid() { return *terrain::SoilManager::Instance(); }
  // A dug nest with marks waiting, so that bars show too.
  void DigSome() {
    for (int x = 5; x < 56; ++x) grid().getSoil(x, 30)->SetState(State::diged);
    for (int y = 25; y < 60; ++y) grid().getSoil(30, y)->SetState(State::diged);
    for (int x = 10; x < 20; ++x) grid().getSoil(x, 31)->SetState(State::dig);
  }
  QuietBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
};

void BM_NestSceneLoad(benchmark::State& state) {
  Nest nest;
  for (auto _ : state) {
    nest.runtime.LoadSceneNow("empty");
    nest.runtime.LoadSceneNow("nest");
  }
}

void BM_NestFrame(benchmark::State& state) {
  Nest nest;
  nest.DigSome();
  nest.runtime.Frame(1.0 / 60);
  for (auto _ : state) nest.runtime.Frame(1.0 / 60);
}

void BM_NestDrawList(benchmark::State& state) {
  Nest nest;
  nest.DigSome();
  nest.runtime.Frame(1.0 / 60);
  std::size_t commands = 0;
  for (auto _ : state) {
    const engine::DrawList list = nest.runtime.BuildDrawList();
    commands = list.commands.size();
    benchmark::DoNotOptimize(commands);
  }
  state.counters["commands"] = static_cast<double>(commands);
}

void BM_SoilSave(benchmark::State& state) {
  Nest nest;
  nest.DigSome();
  for (auto _ : state) nest.grid().Save();
}

void BM_SoilLoad(benchmark::State& state) {
  Nest nest;
  nest.DigSome();
  nest.grid().Save();
  for (auto _ : state) benchmark::DoNotOptimize(nest.grid().Load());
}

}  // namespace

BENCHMARK(BM_NestSceneLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NestFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NestDrawList)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SoilSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SoilLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
