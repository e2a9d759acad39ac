// One frame of N shown objects, each with a component update and a routine that waits 0.02 s
// of game time: the runtime's own cost per frame, without any game rules.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include "quiet_backend.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/components.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace {

using bench::QuietBackend;

// Exercises both per-frame paths: Update adds the frame's delta to acc, and Walk sets it back to
// zero each time its wait ends.
struct Walker : engine::Component {
  float acc = 0;
  int steps = 0;
  void Start() override { engine::StartRoutine(*this, Walk()); }
  void Update() override { acc += runtime().clock().deltaTime(); }
  engine::Routine Walk() {
    // The loop never ends, so every walker keeps one routine pending for the whole run. A 0.02 s
    // wait is longer than one 1/60 s frame (about 0.0167 s), so a walker does not resume on every
    // frame.
    for (;;) {
      co_await engine::WaitGame(0.02f);
      acc = 0;
      ++steps;
    }
  }
};

void Populate(engine::Runtime& runtime, int count) {
  // count is captured by value because the builder runs later, when the scene is loaded.
  runtime.RegisterScene("bench", [count](engine::Runtime& rt) {
    for (int i = 0; i < count; ++i) rt.CreateObject("walker").AddComponent<Walker>();
  });
  runtime.LoadSceneNow("bench");
  runtime.Frame(1.0 / 60);  // starts every routine
}

// The process's high-water mark, in kilobytes on Linux. It never falls, so it also covers whatever
// ran earlier in the process.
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
  // The rate is count times iterations over the elapsed time, and kInvert turns it into time per
  // object: 10,000 objects at 1 ms a frame give 1e-7 s, or 100 ns.
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  // Read before the 100,000-object run, which is registered later and would raise the peak.
  if (count == 10000) state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}

// The copy an ant hatches from: a component holding handles to five parts of its template and
// one outside it, and the parts' own components. One copy made and freed per iteration.
struct Hatchling : engine::Cloneable<Hatchling> {
  engine::Ref<engine::GameObject> body, hpBack, pin, choice, set;
  engine::Ref<engine::SpriteRenderer> hpBar;
  int id = 0;
  float hp = 0;
};

void BM_CopyTemplate(benchmark::State& state) {
  engine::Log::SetEcho(false);
  QuietBackend backend;
  engine::Runtime runtime(backend, nullptr, nullptr);
  engine::GameObject& set = runtime.CreateTemplate("set");
  engine::GameObject& original = runtime.CreateTemplate("original");
  auto& item = original.AddComponent<Hatchling>();
  original.AddComponent<engine::TriggerVolume>(engine::Vec2{40, 40});
  auto part = [&](const char* name, engine::GameObject& parent) -> engine::GameObject& {
    engine::GameObject& object = runtime.CreateObject(name, &parent);
    object.AddComponent<engine::SpriteRenderer>(0, 0, engine::Vec2{40, 40});
    return object;
  };
  item.body = &part("body", original);
  item.hpBack = &part("hpBack", original);
  // Nested under hpBack, so the copied tree is two levels deep, and held as a renderer rather than
  // an object.
  item.hpBar = part("hpBar", *item.hpBack).GetComponent<engine::SpriteRenderer>();
  item.pin = &part("pin", original);
  item.choice = &part("choice", original);
  item.set = &set;
  engine::GameObject& root = runtime.CreateObject("root");
  for (auto _ : state) {
    engine::GameObject& copy = runtime.Instantiate(original, &root);
    benchmark::DoNotOptimize(copy.GetComponent<Hatchling>()->hpBar.Get());
    runtime.Destroy(copy);
    // No frame runs in this loop, so destroyed copies are freed here, within the timed work,
    // instead of piling up.
    runtime.registry().FreeDestroyed();
  }
}

}  // namespace

BENCHMARK(BM_CopyTemplate)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_Frame)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
      // v holds one value per repetition, so this reports the slowest of the five.
      return *std::max_element(v.begin(), v.end());
    });

BENCHMARK_MAIN();
