// Saving and loading a full nest: every cell marked or dug and 500 ants, through the nest's save
// manager in its order (the store is in memory, so this is the game's own cost).

#include <benchmark/benchmark.h>

#include "ants/ant_manager.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "frame/save_generations.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "full_save.h"
#include "quiet_backend.h"
#include "scenes/game_scenes.h"
#include "terrain/soil_manager.h"

namespace {

using Assets::GameScript::Items::AntType::AntTypeS;

struct FullNest {
  FullNest() : runtime(backend, &store, nullptr) {
    engine::Log::SetEcho(false);
    // The real nest, reached as the game reaches it: the boot scene reads the texts first.
    runtime.SetAssetDir(FORMICARY_ASSET_DIR);
    scenes::RegisterGame(runtime);
    runtime.LoadSceneNow("setting");
    runtime.LoadSceneNow("main");
    runtime.Frame(1.0 / 60);
    bench::MarkEveryCell();
    auto& roster = *ants::AntManager::Instance();
    while (roster.ants.size() < 500)
      roster.AddAnt(roster.ants.size() % 2 ? AntTypeS::Worker : AntTypeS::Soldier);
  }
  frame::SaveLoadManager& saver() { return *frame::SaveLoadManager::Instance(); }
  bench::QuietBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
};

void BM_SaveFullNest(benchmark::State& state) {
  FullNest nest;
  for (auto _ : state) nest.saver().Save();
  state.counters["antDataBytes"] = static_cast<double>(nest.store.GetString("antData").size());
  state.counters["soilBytes"] = static_cast<double>(nest.store.GetString("SoilManagerS").size() +
                                                    nest.store.GetString("SoilManagerP").size());
}

void BM_LoadFullNest(benchmark::State& state) {
  FullNest nest;
  nest.saver().Save();
  bool ok = true;
  for (auto _ : state) {
    ok = nest.saver().Load() && ok;
    benchmark::DoNotOptimize(ok);
  }
  if (!ok) state.SkipWithError("the saved nest did not load");
}

// What a load adds for its generations: the seal checked over the game's keys and every copy's
// checksum, before the managers read a key.
void BM_CheckSavedGenerations(benchmark::State& state) {
  FullNest nest;
  for (int i = 0; i < 3; ++i) nest.saver().Save();
  std::size_t found = 0;
  for (auto _ : state) {
    found = frame::FindSaveCandidates(nest.store).size();
    benchmark::DoNotOptimize(found);
  }
  if (found != 3) state.SkipWithError("the saved generations did not check out");
  state.counters["generationBytes"] =
      static_cast<double>(nest.store.GetString(frame::kGenerationKeys[0]).size());
}

}  // namespace

BENCHMARK(BM_CheckSavedGenerations)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveFullNest)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadFullNest)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
