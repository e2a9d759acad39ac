/*
 * Runs short automation scripts against an engine runtime whose wall clock is set by hand, then
 * checks the exit code, the error text, the clocks and the JSON dumps that come out. The runner
 * advances time through a callback given to it: a call plays one frame of 1/60 second and answers
 * whether to go on, so the tests can work out frame counts in advance. The first fixture builds a
 * small title scene. The second adds a scratch directory and a callback that also drops files at
 * chosen frames, so requests reach the runner and its replies and dumps are read back from disk.
 */
#include "app/runner/script_runner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/runner/dump.h"
#include "engine/components.h"
#include "engine/json.h"
#include "engine/kvstore.h"
#include "engine/sdl/headless_backend.h"
#include "support/fake_backend.h"

namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest()
      : runtime(backend, &store, std::make_unique<engine::ManualWallClock>(0)),
        runner(
            runtime,
            [this] {
              // The step has to match the rate of 60 handed to the runner below. A script's
              // seconds are expected to become frames at that rate: `wait 2.5` must come out as
              // 150 frames.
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
      // The inactive button keeps its binding, which gives the tests a target that a click must
      // refuse and a dump must report as not shown.
      hidden.SetActive(false);
      rt.CreateObject("titleText", &canvas)
          .AddComponent<engine::Label>("Formicary", 40, engine::Vec2{300, 60});
    });
    runtime.LoadSceneNow("title");
  }

  // The order of these members matters. They are built from top to bottom, and the runtime is
  // given the backend and the store, then the runner is given the runtime. They are destroyed in
  // reverse, so nothing outlives what it refers to.
  testing_support::FakeBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
  app::ScriptRunner runner;
  int starts = 0, roles = 0;
};

TEST_F(ScriptRunnerTest, FramesAndWaitAdvanceTheClocks) {
  ASSERT_EQ(runner.RunText("frames 10\nwait 2.5 # seconds\n", "t"), 0);
  // 10 frames plus 2.5 x 60 = 150 more; the words after `#` do not count as arguments.
  EXPECT_EQ(runtime.FrameCount(), 160u);
  EXPECT_NEAR(runtime.clock().realTime(), 160.0 / 60, 1e-9);
  // 160 frames are 2666.67 ms, and the clock reports whole milliseconds with the fraction dropped.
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
  // The same runner takes one case after another: a failed script must not spoil the next, and
  // line numbers start again at 1 for each text.
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.RunText(c.script, "t"), 1) << c.script;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.where), std::string::npos) << err;
  }
}

TEST_F(ScriptRunnerTest, QuitStopsBeforeTheRestOfTheScript) {
  // `explode` would end the run with 1, as the bad-line cases show, so a result of 0 proves that
  // it was not reached.
  EXPECT_EQ(runner.RunText("quit\nexplode\n", "t"), 0);
  EXPECT_TRUE(runner.Finished());
}

TEST_F(ScriptRunnerTest, ClockMovesTheWallClock) {
  // The offset is in seconds and the clock in milliseconds. No frame runs here, so the sum is
  // exactly 300 x 1000.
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
  // Store values are dumped as text: the integer 1 comes out as "1", and "[]" stays a string
  // instead of becoming a JSON array.
  EXPECT_EQ(dump["store"]["StarMode"], "1");
  EXPECT_EQ(dump["store"]["antData"], "[]");
}

TEST(DumpLabels, CanvasTextsTellTheSizeTheyAreDrawnAt) {
  engine::sdl::HeadlessBackend backend;
  engine::Runtime runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0));
  runtime.RegisterScene("texts", [](engine::Runtime& rt) {
    engine::GameObject& canvas = rt.CreateObject("canvas");
    canvas.SetLayer(engine::Layer::Canvas);
    auto text = [&](engine::GameObject& parent, const char* name, const char* words, float size,
                    engine::Vec2 box) {
      rt.CreateObject(name, &parent).AddComponent<engine::Label>(words, size, box);
    };
    text(canvas, "fits", "Dig", 24, {100, 30});
    text(canvas, "squeezed", "Settings", 24, {80, 30});
    text(canvas, "empty", "", 24, {100, 30});
    engine::GameObject& world = rt.CreateObject("world");
    text(world, "inTheNest", "-10", 30, {100, 40});  // zoomed with the nest, not on the canvas
  });
  runtime.LoadSceneNow("texts");
  runtime.Frame(1.0 / 60);
  const engine::Json labels = app::DumpState(runtime)["labels"];
  EXPECT_EQ(labels["fits"]["drawnSize"], 24);
  // The word is too wide for its 80-unit box at size 24, so it is drawn smaller. The lower bound
  // catches a label shrunk far more than it needs.
  EXPECT_LT(labels["squeezed"]["drawnSize"].get<float>(), 24);
  EXPECT_GT(labels["squeezed"]["drawnSize"].get<float>(), 17);
  EXPECT_FALSE(labels["empty"].contains("drawnSize"));
  EXPECT_FALSE(labels["inTheNest"].contains("drawnSize"));
  EXPECT_EQ(labels["inTheNest"]["text"], "-10");
}

// A driver outside the game: files it writes between frames, as a real one would while the game
// runs.
class ScriptRunnerDriverTest : public ScriptRunnerTest {
 protected:
  // The directory carries the name of the running test, so tests of this fixture do not find each
  // other's requests and replies.
  ScriptRunnerDriverTest()
      : dir(std::filesystem::path(testing::TempDir()) /
            (std::string("runner-") +
             testing::UnitTest::GetInstance()->current_test_info()->name())),
        driven(
            runtime,
            [this] {
              runtime.Frame(1.0 / 60);
              // The frame count is looked up after the frame has run, so `writes[30]` lands at the
              // end of the 30th frame. The temporary stream closes at the end of its statement,
              // and the runner therefore sees the whole file when the callback returns.
              if (auto it = writes.find(runtime.FrameCount()); it != writes.end())
                std::ofstream(dir / it->second.first) << it->second.second;
              return !runtime.QuitRequested();
            },
            60) {
    std::filesystem::create_directories(dir);
  }
  ~ScriptRunnerDriverTest() override { std::filesystem::remove_all(dir); }

  // Gives the whole file as text, or an empty string if it cannot be opened, so a missing reply
  // shows up as a failed comparison.
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir;
  std::map<std::uint64_t, std::pair<std::string, std::string>> writes;  // frame -> file, text
  // Scripts that depend on `writes` must go through this runner; the inherited `runner` has a
  // callback that ignores the map.
  app::ScriptRunner driven;
};

TEST_F(ScriptRunnerDriverTest, WaitFileRunsFramesUntilTheFileAppears) {
  writes[30] = {"go", ""};
  ASSERT_EQ(driven.RunText("wait-file " + (dir / "go").string() + " 5\n", "t"), 0);
  // The file is looked for after every frame, so the wait ends on the very frame that wrote it.
  EXPECT_EQ(runtime.FrameCount(), 30u);

  testing::internal::CaptureStderr();
  EXPECT_EQ(driven.RunText("wait-file " + (dir / "never").string() + " 0.5\n", "t"), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("did not appear"), std::string::npos);
  // The first wait took 30 frames and the one that timed out about 30 more, one second in all. The
  // tolerance is a little over one frame.
  EXPECT_NEAR(runtime.clock().realTime(), 0.5 + 30.0 / 60, 0.02);
}

TEST_F(ScriptRunnerDriverTest, ServeRunsRequestsAnswersAndEndsOnEnd) {
  // The request runs a dump and a wall-clock step; the answer tells ok; a failing request tells
  // its error and serving goes on; `end` ends it and the script carries on after it.
  writes[10] = {"request", "dump " + (dir / "state.json").string() + "\nclock +300\n"};
  // This reuses the file name of frame 10, which works because the runner has taken and removed
  // the earlier request by then.
  writes[20] = {"request", "click PanelManager.ShowRole\n"};
  writes[40] = {"request", "end\n"};
  const std::string script = "serve " + dir.string() + " 5\nframes 5\n";
  ASSERT_EQ(driven.RunText(script, "t"), 0);
  // `end` arrives at frame 40 and the script's own `frames 5` follows. The exit code is 0 even
  // though one request failed.
  EXPECT_EQ(runtime.FrameCount(), 45u);
  const engine::Json state = engine::ReadJson(Read("state.json")).value();
  EXPECT_EQ(state["scene"], "title");
  EXPECT_EQ(state["frame"], 10);
  // Only a lower bound, because the 45 frames move the wall clock as well.
  EXPECT_GE(runtime.wallClock().NowUtcMillis(), 300000);
  EXPECT_EQ(Read("reply"), "ok\n");  // the last answer, to `end`
  EXPECT_FALSE(std::filesystem::exists(dir / "request"));
  EXPECT_EQ(roles, 0);
}

TEST_F(ScriptRunnerDriverTest, ServeTellsAFailedRequestAndStopsWhenTheDriverFallsSilent) {
  writes[5] = {"request", "frames 2\nclick PanelManager.ShowRole\nframes 100\n"};
  testing::internal::CaptureStderr();
  // The failed request alone would not end the run; the 1 comes from the second without a new
  // request.
  EXPECT_EQ(driven.RunText("serve " + dir.string() + " 1\n", "t"), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Read("reply"), "error: no shown button is bound to PanelManager.ShowRole\n");
  EXPECT_NE(err.find("no request in"), std::string::npos) << err;
  // Frame 5 got the request, two frames ran in it (not the hundred after the error), then one
  // second of silence.
  EXPECT_NEAR(runtime.FrameCount(), 5u + 2u + 60u, 1);
}

TEST_F(ScriptRunnerDriverTest, DumpTouchListsEveryReachableItemWithItsCanvasRectangle) {
  engine::GameObject& cell = runtime.CreateObject("cell");
  cell.SetLocalPosition({200, 100, 0});
  cell.AddComponent<engine::TouchItem>(engine::Vec2{96, 96});
  runtime.camera().center = {100, 0};
  runtime.camera().zoom = 0.5f;
  const std::string file = (dir / "touch.json").string();
  ASSERT_EQ(driven.RunText("dump-touch " + file + "\n", "t"), 0);
  const engine::Json touch = engine::ReadJson(Read("touch.json")).value();
  EXPECT_FLOAT_EQ(touch["camera"]["zoom"].get<float>(), 0.5f);
  std::map<std::string, engine::Json> byPath;
  for (const auto& item : touch["items"]) byPath[item["path"].get<std::string>()] = item;
  // Checked before the lookups below, since `operator[]` on the map would quietly add an empty
  // entry for a missing path. The label is not listed either, as it takes no touch.
  ASSERT_EQ(byPath.size(), 2u);  // the hidden button is left out
  EXPECT_EQ(byPath["canvas/StartButton"]["binding"], "StartSceneBtn.StartGame");
  EXPECT_EQ(byPath["canvas/StartButton"]["layer"], "canvas");
  const engine::Json& world = byPath["cell"];
  EXPECT_EQ(world["layer"], "world");
  EXPECT_FALSE(world.contains("binding"));
  // (200 - 100) x 0.5 across, 100 x 0.5 up, 96 x 0.5 wide.
  EXPECT_FLOAT_EQ(world["rect"][0].get<float>(), 50);
  EXPECT_FLOAT_EQ(world["rect"][1].get<float>(), 50);
  EXPECT_FLOAT_EQ(world["rect"][2].get<float>(), 48);
}

// Quotes keep the spaces of a file name within one word and are themselves dropped. The trailing
// `\r` of a script saved with Windows line ends must not stick to the last word.
TEST(ScriptLine, SplitsWordsQuotesAndComments) {
  EXPECT_EQ(app::SplitScriptLine("  click  A.B  # note"),
            (std::vector<std::string>{"click", "A.B"}));
  EXPECT_EQ(app::SplitScriptLine("dump \"my file.json\""),
            (std::vector<std::string>{"dump", "my file.json"}));
  EXPECT_TRUE(app::SplitScriptLine("# only a comment").empty());
  EXPECT_EQ(app::SplitScriptLine("frames 2\r"), (std::vector<std::string>{"frames", "2"}));
}

}  // namespace
