// The frame-rate read-out: smoothing, its line, the worst rate and its reset every 15 s of game
// time, the 40 fps request, and the F3 switch.

#include <gtest/gtest.h>

#include "app/runner/game_hooks.h"
#include "app/runner/script_runner.h"
#include "engine/runtime.h"
#include "scenes/settings_parts.h"
#include "support/fake_backend.h"

namespace {

// Drives the frame-rate read-out with a fake backend and a hand-run wall clock, so the frame times
// are those each test passes in. The constructor loads an empty scene and then adds the overlays,
// with the read-out present but hidden. Tests switch it by key or through overlay().shown, and the
// read-out follows in the next Frame. Frame smooths the time and runs the reset wait, while the
// worst rate is sampled in the drawing pass, so a test that wants it to fall must draw as well.
class FrameCheckerTest : public ::testing::Test {
 protected:
  FrameCheckerTest() : runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0)) {
    engine::Log::SetEcho(false);
    runtime.RegisterScene("test", [](engine::Runtime&) {});
    runtime.LoadSceneNow("test");
    scenes::BuildOverlays(runtime);
  }
  // Finds the read-out even while it is hidden, as tests look it up before it is first shown. Null
  // if no object carries one.
  ui::FrameChecker* Checker() const {
    for (auto& o : runtime.Objects())
      if (auto* c = o->GetComponent<ui::FrameChecker>()) return c;
    return nullptr;
  }
  // Queued events are taken up by Frame, so the press has an effect only once the frame has run.
  void Key(int number) {
    backend.queued.push_back({engine::InputEvent::Kind::FunctionKey, 0, 0, number});
    runtime.Frame(1.0 / 60.0);
  }
  // One frame of `seconds`, then a drawing pass.
  void DrawnFrame(double seconds) {
    runtime.Frame(seconds);
    std::vector<engine::DrawCommand> out;
    runtime.overlay().Draw(out);
  }
  testing_support::FakeBackend backend;
  engine::Runtime runtime;
};

TEST_F(FrameCheckerTest, F3ShowsTheReadOutAndAsksFor40FramesHidingGivesThePaceBack) {
  EXPECT_FALSE(runtime.overlay().shown);
  ASSERT_NE(Checker(), nullptr);
  EXPECT_FALSE(Checker()->gameObject().activeInHierarchy());
  EXPECT_EQ(runtime.targetFrameRate, 0) << "players' frames are not held back";
  Key(2);
  EXPECT_FALSE(runtime.overlay().shown) << "only F3 switches it";
  Key(3);
  EXPECT_TRUE(runtime.overlay().shown);
  EXPECT_TRUE(Checker()->gameObject().activeInHierarchy());
  EXPECT_EQ(runtime.targetFrameRate, 40);
  Key(3);
  EXPECT_FALSE(runtime.overlay().shown);
  EXPECT_EQ(runtime.targetFrameRate, 0);
}

TEST_F(FrameCheckerTest, SmoothsTheFrameTimeAndWritesItsLine) {
  runtime.overlay().shown = true;
  runtime.Frame(1.0 / 60.0);  // the switch shows the read-out
  ui::FrameChecker& checker = *Checker();
  EXPECT_EQ(checker.rect.height, 51) << "4 % of 1280, whole units";
  EXPECT_EQ(checker.fontSize, 51);
  checker.deltaTime = 0;
  runtime.Frame(0.1);
  // Each frame moves the smoothed time a tenth of the way to the new one: 0 + 0.1 * (0.1 - 0) =
  // 0.01, then 0.01 + 0.1 * (0.1 - 0.01) = 0.019.
  EXPECT_FLOAT_EQ(checker.deltaTime, 0.01f);
  runtime.Frame(0.1);
  EXPECT_FLOAT_EQ(checker.deltaTime, 0.019f);
  for (int i = 0; i < 400; ++i) runtime.Frame(1.0 / 60.0);
  std::vector<engine::DrawCommand> out;
  runtime.overlay().Draw(out);
  // After 400 even frames the two long ones have faded out, leaving 1/60 s, or 16.67 ms. The worst
  // rate is 60.0 and not about 52.6 (1 / 0.019), because the long frames had no drawing pass to
  // sample them.
  EXPECT_EQ(checker.text, "16.7ms (60.0) //worst : 60.0");
  ASSERT_EQ(out.size(), 1u);
  const auto& line = std::get<engine::DrawText>(out[0].what);
  EXPECT_EQ(line.text, checker.text);
  EXPECT_EQ(line.color, (engine::Color{0, 255, 255, 255}));
  EXPECT_FLOAT_EQ(line.box.y, engine::kCanvasHeight / 2 - 51.0f / 2) << "along the top";
}

TEST_F(FrameCheckerTest, TheWorstRateIsBackTo100FifteenGameSecondsAfterASlowFrame) {
  runtime.overlay().shown = true;
  runtime.Frame(1.0 / 60.0);
  ui::FrameChecker& checker = *Checker();
  // The smoothed time reaches 0.2 * (1 - 0.9^60), nearly 0.2 s, so the rate is just above 5. The
  // stretch takes at most 12 s of game time and ends before the reset is due.
  for (int i = 0; i < 60; ++i) DrawnFrame(0.2);  // a slow stretch: 5 fps
  EXPECT_LT(checker.worstFps, 6);
  const float slow = checker.worstFps;
  // Frames without drawing passes (as headless), 14 s of game time: not reset yet.
  const double resetAt = 15.0 + 1.0 / 60.0;
  while (runtime.clock().gameTime() < resetAt - 0.5) runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(checker.worstFps, slow);
  while (runtime.clock().gameTime() < resetAt + 0.05) runtime.Frame(1.0 / 60.0);
  // Exactly 100 holds only because nothing was drawn since the reset; a drawing pass would pull it
  // down to about 60.
  EXPECT_EQ(checker.worstFps, 100);
}

TEST_F(FrameCheckerTest, ThePauseHoldsTheResetBack) {
  runtime.overlay().shown = true;
  runtime.Frame(1.0 / 60.0);
  ui::FrameChecker& checker = *Checker();
  for (int i = 0; i < 60; ++i) DrawnFrame(0.2);
  const float slow = checker.worstFps;
  runtime.clock().timeScale = 0;
  for (int i = 0; i < 60 * 30; ++i) runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(checker.worstFps, slow) << "the 15 s wait is game time";
  // At double speed, 8 s of frames make 16 s of game time, enough for a whole wait.
  runtime.clock().timeScale = 2;
  for (int i = 0; i < 60 * 8; ++i) runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(checker.worstFps, 100);
}

TEST_F(FrameCheckerTest, ShownAgainItResetsOnItsOwnAgain) {
  runtime.overlay().shown = true;
  runtime.Frame(1.0 / 60.0);
  runtime.overlay().shown = false;
  runtime.Frame(1.0 / 60.0);
  runtime.overlay().shown = true;
  runtime.Frame(1.0 / 60.0);
  ui::FrameChecker& checker = *Checker();
  for (int i = 0; i < 30; ++i) DrawnFrame(0.2);
  ASSERT_LT(checker.worstFps, 100);
  // These 16 s outlast a full wait, counted from any point after the second showing.
  for (int i = 0; i < 60 * 16; ++i) runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(checker.worstFps, 100) << "hiding ended the reset routine; showing restarts it";
}

}  // namespace

namespace {

TEST(DebugOverlayScript, FunctionKeyCommandPressesTheKeyAndRefusesOtherNumbers) {
  testing_support::FakeBackend backend;
  engine::Runtime runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0));
  engine::Log::SetEcho(false);
  runtime.RegisterScene("test", [](engine::Runtime& rt) { scenes::BuildOverlays(rt); });
  runtime.LoadSceneNow("test");
  app::ScriptRunner runner(
      runtime,
      [&runtime] {
        runtime.Frame(1.0 / 60.0);
        return true;
      },
      60);
  app::AddServiceCommands(runner, runtime);
  // The script needs its own frame after the key, or the press would still be queued when the
  // overlay is checked.
  ASSERT_EQ(runner.RunText("function-key 3\nframes 1\n", "t"), 0);
  EXPECT_TRUE(runtime.overlay().shown);
  EXPECT_EQ(runtime.targetFrameRate, 40);
  EXPECT_EQ(runner.RunText("function-key 13\n", "t"), 1);
  EXPECT_EQ(runner.RunText("function-key F3\n", "t"), 1);
  EXPECT_TRUE(runtime.overlay().shown);
}

}  // namespace
