// Drawing one frame of the nest with the software renderer at phone size (540 x 960): the draw
// list of what the view sees, rasterised. The window's software fallback does the same work.

#include <benchmark/benchmark.h>

#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sdl/sdl_renderer.h"
#include "quiet_backend.h"
#include "scenes/game_scenes.h"
#include "ui/how_to_play.h"

namespace {

class DrawingBackend : public bench::QuietBackend {
 public:
  engine::Renderer* GetRenderer() override { return renderer.get(); }
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
};

void BM_NestFrameSoftwareDraw(benchmark::State& state) {
  engine::Log::SetEcho(false);
  DrawingBackend backend;
  std::string error;
  backend.renderer = engine::sdl::SdlRenderer::Software(540, 960, &error);
  if (!backend.renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::MemoryStore store;
  store.SetInt(ui::kHowToPlayKey, 1);  // a player who has read the how-to-play card
  engine::Runtime runtime(backend, &store, nullptr);
  runtime.SetAssetDir(FORMICARY_ASSET_DIR);
  scenes::RegisterGame(runtime);
  runtime.LoadSceneNow("setting");
  runtime.LoadSceneNow("main");
  for (int i = 0; i < 10; ++i) runtime.Frame(1.0 / 60);
  std::size_t commands = 0;
  for (auto _ : state) {
    runtime.Frame(1.0 / 60);
    const engine::DrawList list = runtime.BuildDrawList();
    commands = list.commands.size();
    backend.renderer->Draw(list);
  }
  state.counters["commands"] = static_cast<double>(commands);
}

}  // namespace

BENCHMARK(BM_NestFrameSoftwareDraw)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
