// The log overlay: its line format, the exception's stack line, the 500-line cap, and what it
// draws.

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "engine/runtime.h"
#include "scenes/settings_parts.h"
#include "support/fake_backend.h"

namespace {

// Feeds the log overlay through the engine's log calls, or directly through HandleLog, and
// compares the queued lines, the joined text and the drawn commands. The constructor turns echo
// off, loads an empty scene and then builds the overlays, so a test begins with an empty queue and
// can count entries exactly. Joined glues the queue together as the reference for myLog, and
// OverlayTexts filters the text items out of what the overlay draws.
class LogOverlayTest : public ::testing::Test {
 protected:
  LogOverlayTest() : runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0)) {
    engine::Log::SetEcho(false);
    runtime.RegisterScene("test", [](engine::Runtime&) {});
    runtime.LoadSceneNow("test");
    log = &scenes::BuildOverlays(runtime);
  }
  std::string Joined() const {
    return std::accumulate(log->myLogQueue.begin(), log->myLogQueue.end(), std::string());
  }
  std::vector<engine::DrawText> OverlayTexts() {
    std::vector<engine::DrawCommand> out;
    runtime.overlay().Draw(out);
    std::vector<engine::DrawText> texts;
    for (auto& c : out)
      if (auto* t = std::get_if<engine::DrawText>(&c.what)) texts.push_back(*t);
    return texts;
  }

  // Must stay declared above runtime: members are constructed in declaration order, and runtime is
  // built from this backend.
  testing_support::FakeBackend backend;
  engine::Runtime runtime;
  ui::LogManager* log = nullptr;
};

TEST_F(LogOverlayTest, EachMessageBecomesOneLineNamedByItsKind) {
  engine::Log::Info("ants hatched");
  engine::Log::Warning("no food");
  engine::Log::Error("cannot load sound x");
  ASSERT_EQ(log->myLogQueue.size(), 3u);
  EXPECT_EQ(log->myLogQueue[0], "\n [Log] : ants hatched");
  EXPECT_EQ(log->myLogQueue[1], "\n [Warning] : no food");
  EXPECT_EQ(log->myLogQueue[2], "\n [Error] : cannot load sound x");
  EXPECT_EQ(log->myLog(), Joined());
}

TEST_F(LogOverlayTest, AnExceptionAddsItsMessageAndItsStackLine) {
  engine::Guarded("Update", [] { throw std::runtime_error("ant 7 has no cell"); });
  ASSERT_EQ(log->myLogQueue.size(), 2u);
  EXPECT_EQ(log->myLogQueue[0], "\n [Exception] : Update: ant 7 has no cell");
  EXPECT_EQ(log->myLogQueue[1], "\n  at Update");
  // With an empty stack the second entry is still queued, holding only the line break that
  // otherwise precedes the stack text.
  log->HandleLog("raw", "", ui::LogType::Exception);
  EXPECT_EQ(log->myLogQueue.size(), 4u) << "two entries even without a stack trace";
  EXPECT_EQ(log->myLogQueue.back(), "\n");
}

TEST_F(LogOverlayTest, OnlyTheLast500LinesAreKeptAndTheTextFollowsThem) {
  // The lines are numbered 0 to 1233. With a cap of 500, the oldest one kept is 1234 - 500 = 734.
  for (int i = 0; i < 1234; ++i) log->HandleLog("line " + std::to_string(i), "", ui::LogType::Log);
  ASSERT_EQ(log->myLogQueue.size(), ui::LogManager::kMaxLines);
  EXPECT_EQ(log->myLogQueue.front(), "\n [Log] : line 734");
  EXPECT_EQ(log->myLogQueue.back(), "\n [Log] : line 1233");
  EXPECT_EQ(log->myLog(), Joined());
}

TEST_F(LogOverlayTest, AHiddenLogOverlayCollectsNothing) {
  log->gameObject().SetActive(false);
  // This message is dropped, not held back: after the overlay is shown again the queue holds just
  // the later one.
  engine::Log::Warning("while hidden");
  log->gameObject().SetActive(true);
  engine::Log::Warning("shown again");
  ASSERT_EQ(log->myLogQueue.size(), 1u);
  EXPECT_EQ(log->myLogQueue[0], "\n [Warning] : shown again");
}

TEST_F(LogOverlayTest, DrawsTheNewestLinesInRedOnlyWhileTheOverlayIsShown) {
  for (int i = 0; i < 300; ++i) engine::Log::Info("message " + std::to_string(i));
  EXPECT_TRUE(OverlayTexts().empty()) << "hidden unless a developer turns it on";
  runtime.overlay().shown = true;
  const auto texts = OverlayTexts();
  const engine::DrawText* drawn = nullptr;
  // The log is recognised by its pure red, since the overlay may draw other texts too.
  for (const auto& t : texts)
    if (t.color == engine::Color{255, 0, 0, 255}) drawn = &t;
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->text.ends_with("[Log] : message 299"));
  EXPECT_EQ(drawn->text.find("message 0\n"), std::string::npos) << "the oldest lines scroll off";
  // The box is measured from its centre and the canvas from its middle, so each edge is y plus or
  // minus half the height and must stay within half the canvas height.
  EXPECT_LE(drawn->box.y + drawn->box.height / 2, engine::kCanvasHeight / 2);
  EXPECT_GE(drawn->box.y - drawn->box.height / 2, -engine::kCanvasHeight / 2);
}

TEST_F(LogOverlayTest, TheOverlaysAreMadeOnceAndOutliveTheScene) {
  EXPECT_EQ(&scenes::BuildOverlays(runtime), log);
  // Reloading the scene must leave the overlay object alive and still receiving messages, so the
  // pointer taken in the constructor stays usable.
  runtime.LoadSceneNow("test");
  EXPECT_EQ(runtime.FindObjectOfType<ui::LogManager>(), log);
  engine::Log::Info("after the load");
  EXPECT_EQ(log->myLogQueue.back(), "\n [Log] : after the load");
}

}  // namespace
