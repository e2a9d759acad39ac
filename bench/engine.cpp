// One frame of N shown objects, each with a component update and a routine that waits 0.02 s
// of game time: the runtime's own cost per frame, without any game rules.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include "quiet_backend.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"

namespace {

using bench::QuietBackend;

struct Walker : engine::Component {
  float acc = 0;
  int steps = 0;
  // The loop in Walk never ends, so each object keeps one live routine for the whole run.
  void Start() override { engine::StartRoutine(*this, Walk()); }
  void Update() override { acc += runtime().clock().deltaTime(); }
  engine::Routine Walk() {
    for (;;) {
      // 0.02 s is longer than one 1/60 s frame (about 0.0167 s) and shorter than two, so a frame
      // often finds the routine still waiting.
      co_await engine::WaitGame(0.02f);
      acc = 0;
      ++steps;
    }
  }
};

void Populate(engine::Runtime& runtime, int count) {
  runtime.RegisterScene("bench", [count](engine::Runtime& rt) {
    for (int i = 0; i < count; ++i) rt.CreateObject("walker").AddComponent<Walker>();
  });
  runtime.LoadSceneNow("bench");
  runtime.Frame(1.0 / 60);  // starts every routine
}

// The peak covers the whole process and never falls, so it includes earlier runs.
long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_Frame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  QuietBackend backend;
  engine::Runtime runtime(backend, nullptr, nullptr);
  const int count = static_cast<int>(state.range(0));
  Populate(runtime, count);
  for (auto _ : state) runtime.Frame(1.0 / 60);
  state.counters["objects"] = count;
  // Count times iterations over elapsed time, inverted, gives seconds per object per frame: 1000
  // objects in 50 us come to 50 ns.
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  // Read before the 100000-object run, registered later, can raise the process's peak.
  if (count == 10000) state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}

}  // namespace

BENCHMARK(BM_Frame)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
      // The slowest of the five repetitions' averages, not the slowest single frame.
      return *std::max_element(v.begin(), v.end());
    });

BENCHMARK_MAIN();
