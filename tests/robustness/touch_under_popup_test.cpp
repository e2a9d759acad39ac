// A finger held on a button while a popup opens over it (the game over, a raid's result, an
// advert card, a panel opened by a second finger) lets go on the popup, not on the button.

#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/runtime.h"
#include "support/fake_backend.h"

namespace {

using K = engine::InputEvent::Kind;

class TouchUnderPopup : public ::testing::Test {
 protected:
  TouchUnderPopup() : runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0)) {
    engine::Log::SetEcho(false);
    runtime.RegisterScene("test", [](engine::Runtime&) {});
    runtime.LoadSceneNow("test");
    canvas = &runtime.CreateObject("canvas");
    canvas->SetLayer(engine::Layer::Canvas);
  }
  void Input(std::vector<engine::InputEvent> events) {
    backend.queued = std::move(events);
    runtime.Frame(1.0 / 60.0);
  }
  testing_support::FakeBackend backend;
  engine::Runtime runtime;
  engine::GameObject* canvas = nullptr;
};

TEST_F(TouchUnderPopup, APopupOpenedDuringThePressTakesTheRelease) {
  int clicks = 0;
  engine::GameObject& holder = runtime.CreateObject("button", canvas);
  holder.AddComponent<engine::Button>("Test.Click", engine::Vec2{200, 100},
                                      [&](engine::Button&) { ++clicks; });
  engine::GameObject& popup = runtime.CreateObject("popup", canvas);
  popup.SetLocalPosition({0, 0, -10});
  popup.AddComponent<engine::TouchItem>(engine::Vec2{720, 1280});
  popup.SetActive(false);

  Input({{K::Press, 10, 0, 0}, {K::Release, 10, 0, 0}});
  EXPECT_EQ(clicks, 1) << "a plain tap";

  Input({{K::Press, 10, 0, 0}});
  popup.SetActive(true);
  Input({{K::Release, 10, 0, 0}});
  EXPECT_EQ(clicks, 1) << "released over the popup";

  // Two fingers on the button at once: the first one's tap opens the popup, the second one
  // then lets go over it.
  popup.SetActive(false);
  holder.GetComponent<engine::Button>()->onClick = [&](engine::Button&) {
    ++clicks;
    popup.SetActive(true);
  };
  Input(
      {{K::Press, 10, 0, 0}, {K::Press, 12, 0, 1}, {K::Release, 10, 0, 0}, {K::Release, 12, 0, 1}});
  EXPECT_EQ(clicks, 2);
}

TEST_F(TouchUnderPopup, AWorldItemThatMovesOverThePressedCellLeavesTheTapToTheCell) {
  int cellTaps = 0, antTaps = 0;
  engine::GameObject& cell = runtime.CreateObject("cell");
  cell.AddComponent<engine::TouchItem>(engine::Vec2{96, 96}).onTap = [&](engine::TouchItem&) {
    ++cellTaps;
  };
  engine::GameObject& ant = runtime.CreateObject("ant");
  ant.SetLocalPosition({200, 0, 0});
  ant.AddComponent<engine::TouchItem>(engine::Vec2{60, 60}).onTap = [&](engine::TouchItem&) {
    ++antTaps;
  };
  Input({{K::Press, 0, 0, 0}});
  ant.SetLocalPosition({0, 0, 0});
  Input({{K::Release, 0, 0, 0}});
  EXPECT_EQ(cellTaps, 1);
  EXPECT_EQ(antTaps, 0);
}

}  // namespace
