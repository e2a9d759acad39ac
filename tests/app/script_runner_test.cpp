#include "app/runner/script_runner.h"

#include <gtest/gtest.h>

#include "app/runner/dump.h"
#include "engine/components.h"
#include "engine/kvstore.h"
#include "support/fake_backend.h"

namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest()
      : runtime(backend, &store, std::make_unique<engine::ManualWallClock>(0)),
        runner(
            runtime,
            [this] {
              runtime.Frame(1.0 / 60);
              return !runtime.QuitRequested();
            },
            60) {
    runtime.RegisterScene("title", [this](engine::Runtime& rt) {
      engine::GameObject& canvas = rt.CreateObject("canvas");
      canvas.SetLayer(engine::Layer::Canvas);
      engine::GameObject& start = rt.CreateObject("StartButton", &canvas);
      start.AddComponent<engine::Button>("StartSceneBtn.StartGame", engine::Vec2{200, 100},
                                         [this](engine::Button&) { ++starts; });
      engine::GameObject& hidden = rt.CreateObject("HiddenButton", &canvas);
      hidden.AddComponent<engine::Button>("PanelManager.ShowRole", engine::Vec2{100, 100},
                                          [this](engine::Button&) { ++roles; });
      hidden.SetActive(false);
      rt.CreateObject("titleText", &canvas)
          .AddComponent<engine::Label>("Formicary", 40, engine::Vec2{300, 60});
    });
    runtime.LoadSceneNow("title");
  }

  testing_support::FakeBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
  app::ScriptRunner runner;
  int starts = 0, roles = 0;
};

TEST_F(ScriptRunnerTest, FramesAndWaitAdvanceTheClocks) {
  ASSERT_EQ(runner.RunText("frames 10\nwait 2.5 # seconds\n", "t"), 0);
  EXPECT_EQ(runtime.FrameCount(), 160u);
  EXPECT_NEAR(runtime.clock().realTime(), 160.0 / 60, 1e-9);
  EXPECT_EQ(runtime.wallClock().NowUtcMillis(), 2666);
}

TEST_F(ScriptRunnerTest, ClickPressesOnlyShownButtons) {
  EXPECT_EQ(runner.RunText("click StartSceneBtn.StartGame\n", "t"), 0);
  EXPECT_EQ(starts, 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(runner.RunText("\n# a comment\nclick PanelManager.ShowRole\n", "s.txt"), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("s.txt:3:"), std::string::npos) << err;
  EXPECT_NE(err.find("PanelManager.ShowRole"), std::string::npos) << err;
  EXPECT_EQ(roles, 0);
}

TEST_F(ScriptRunnerTest, BadLinesStopTheRunNamingTheLine) {
  const struct {
    const char* script;
    const char* where;
  } cases[] = {
      {"frames 1\nexplode\n", "t:2: unknown command 'explode'"},
      {"frames many\n", "t:1: usage: frames"},
      {"wait -1\n", "t:1: usage: wait"},
      {"clock 2026-13-01T00:00:00\n", "t:1: clock needs"},
      {"key enter\n", "t:1: usage: key escape"},
      {"camera 1\n", "t:1: usage: camera"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.RunText(c.script, "t"), 1) << c.script;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.where), std::string::npos) << err;
  }
}

TEST_F(ScriptRunnerTest, QuitStopsBeforeTheRestOfTheScript) {
  EXPECT_EQ(runner.RunText("quit\nexplode\n", "t"), 0);
  EXPECT_TRUE(runner.Finished());
}

TEST_F(ScriptRunnerTest, ClockMovesTheWallClock) {
  ASSERT_EQ(runner.RunText("clock +300\n", "t"), 0);
  EXPECT_EQ(runtime.wallClock().NowUtcMillis(), 300000);
}

TEST_F(ScriptRunnerTest, DumpReportsSceneClockLabelsButtonsAndStore) {
  store.SetInt("StarMode", 1);
  store.SetString("antData", "[]");
  runner.RunText("frames 3\n", "t");
  const engine::Json dump = app::DumpState(runtime);
  EXPECT_EQ(dump["scene"], "title");
  EXPECT_EQ(dump["frame"], 3);
  EXPECT_FLOAT_EQ(dump["timeScale"].get<float>(), 1.0f);
  EXPECT_EQ(dump["labels"]["titleText"]["text"], "Formicary");
  EXPECT_EQ(dump["labels"]["titleText"]["shown"], true);
  EXPECT_EQ(dump["shown"]["StartSceneBtn.StartGame"], true);
  EXPECT_EQ(dump["shown"]["PanelManager.ShowRole"], false);
  EXPECT_EQ(dump["store"]["StarMode"], "1");
  EXPECT_EQ(dump["store"]["antData"], "[]");
}

TEST(ScriptLine, SplitsWordsQuotesAndComments) {
  EXPECT_EQ(app::SplitScriptLine("  click  A.B  # note"),
            (std::vector<std::string>{"click", "A.B"}));
  EXPECT_EQ(app::SplitScriptLine("dump \"my file.json\""),
            (std::vector<std::string>{"dump", "my file.json"}));
  EXPECT_TRUE(app::SplitScriptLine("# only a comment").empty());
  EXPECT_EQ(app::SplitScriptLine("frames 2\r"), (std::vector<std::string>{"frames", "2"}));
}

}  // namespace
