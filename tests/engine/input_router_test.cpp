#include <gtest/gtest.h>

#include "runtime_fixture.h"

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::Vec2;
using K = InputEvent::Kind;

/// The input router of a runtime with one world cell at the centre and a journal of what the
/// fingers did to the view and to the items.
class InputRouterTest : public engine_test::RuntimeTest {
 protected:
  InputRouterTest() : input(runtime.input()) {
    input.onPan = [this](Vec2 d) { panned = panned + d; };
    input.onZoom = [this](float factor, Vec2) { zoomed *= factor; };
    cell = &Item(runtime.CreateObject("cell"), "cell", {96, 96});
  }
  engine::TouchItem& Item(GameObject& object, std::string name, Vec2 size) {
    auto& item = object.AddComponent<engine::TouchItem>(size);
    item.onTap = [this, name](engine::TouchItem&) { taps.push_back(name); };
    item.onDrag = [this, name](engine::TouchItem&, Vec2) { drags.push_back(name); };
    return item;
  }
  /// A panel on the canvas, in front of everything in the world.
  engine::TouchItem& Panel(Vec2 size) {
    GameObject& panel = runtime.CreateObject("panel");
    panel.SetLayer(engine::Layer::Canvas);
    return Item(panel, "panel", size);
  }
  void Send(std::vector<InputEvent> events) {
    for (const InputEvent& e : events) input.Handle(e);
  }

  engine::InputRouter& input;
  engine::TouchItem* cell = nullptr;
  Vec2 panned;
  float zoomed = 1;
  std::vector<std::string> taps, drags;
};

TEST_F(InputRouterTest, ADragThatBeganOnTheCanvasDragsItsItemAndNeverPansTheView) {
  Panel({400, 400});
  Send(
      {{K::Press, 0, 0, 0}, {K::Move, 100, 0, 0}, {K::Move, 150, 50, 0}, {K::Release, 150, 50, 0}});
  EXPECT_EQ(panned, Vec2{});
  EXPECT_EQ(drags, (std::vector<std::string>{"panel", "panel"}));
  EXPECT_EQ(taps, (std::vector<std::string>{"panel"})) << "released over itself: a tap";
}

TEST_F(InputRouterTest, APanelOpenedWhileTheFingerIsDownTakesTheReleaseButAMovingAntDoesNot) {
  Send({{K::Press, 0, 0, 0}});
  // An ant walks over the pressed cell: made later, at the same depth, it lies over the cell.
  GameObject& ant = runtime.CreateObject("ant");
  Item(ant, "ant", {96, 96});
  Send({{K::Release, 0, 0, 0}});
  EXPECT_EQ(taps, (std::vector<std::string>{"cell"}));
  runtime.Destroy(ant);

  Send({{K::Press, 0, 0, 0}});
  Panel({400, 400});
  Send({{K::Release, 0, 0, 0}});
  EXPECT_EQ(taps, (std::vector<std::string>{"cell"})) << "the panel covers the cell now";
}

TEST_F(InputRouterTest, OnlyTwoFingersOnTheWorldPinch) {
  engine::TouchItem& panel = Panel({100, 100});
  panel.gameObject().SetLocalPosition(300, 0);
  // One finger on the panel, one on the world: the world finger pans, nothing zooms.
  Send({{K::Press, 300, 0, 1},
        {K::Press, 0, 0, 2},
        {K::Move, -60, 0, 2},
        {K::Release, -60, 0, 2},
        {K::Release, 300, 0, 1}});
  EXPECT_FLOAT_EQ(zoomed, 1);
  EXPECT_EQ(panned, (Vec2{-60, 0}));
  // Two on the world: the second finger's move zooms, and neither finger pans or taps.
  panned = {};
  taps.clear();
  Send({{K::Press, -100, 0, 1},
        {K::Press, 0, 0, 2},
        {K::Move, 100, 0, 2},
        {K::Release, 100, 0, 2},
        {K::Release, -100, 0, 1}});
  EXPECT_FLOAT_EQ(zoomed, 2);
  EXPECT_EQ(panned, Vec2{});
  EXPECT_EQ(taps, std::vector<std::string>{});
}

// A thumb on the stick and a second finger beside it: the stick lets go (it is released once)
// and the two fingers zoom; a finger on a button keeps it.
TEST_F(InputRouterTest, ASecondFingerTurnsTheStickIntoAPinch) {
  engine::TouchItem& stick = Panel({100, 100});
  stick.gameObject().SetLocalPosition(300, 0);
  stick.yieldsToPinch = true;
  int released = 0;
  stick.onRelease = [&](engine::TouchItem&, Vec2) { ++released; };
  Send({{K::Press, 300, 0, 1}, {K::Press, 200, 0, 2}});
  EXPECT_EQ(released, 1);
  Send({{K::Move, 100, 0, 2}, {K::Release, 100, 0, 2}, {K::Release, 300, 0, 1}});
  EXPECT_FLOAT_EQ(zoomed, 2);
  EXPECT_EQ(released, 1) << "the stick was let go once, at the second finger";
  EXPECT_EQ(panned, Vec2{});
  EXPECT_EQ(taps, std::vector<std::string>{});

  stick.yieldsToPinch = false;
  zoomed = 1;
  Send({{K::Press, 300, 0, 1},
        {K::Press, 200, 0, 2},
        {K::Move, 100, 0, 2},
        {K::Release, 100, 0, 2},
        {K::Release, 300, 0, 1}});
  EXPECT_FLOAT_EQ(zoomed, 1);
  EXPECT_EQ(released, 2) << "released by its own finger only";
}

TEST_F(InputRouterTest, WithoutAViewToMoveADragOnTheWorldStaysATapOnItsItem) {
  input.onPan = nullptr;
  Send({{K::Press, 0, 0, 0}, {K::Move, 40, 0, 0}, {K::Release, 40, 0, 0}});
  EXPECT_EQ(drags, (std::vector<std::string>{"cell"}));
  EXPECT_EQ(taps, (std::vector<std::string>{"cell"}));
}

TEST_F(InputRouterTest, ASceneLoadForgetsTheFingersThatAreDown) {
  Send({{K::Press, 0, 0, 0}});
  runtime.LoadSceneNow("test");
  Send({{K::Move, 200, 0, 0}, {K::Release, 200, 0, 0}});
  EXPECT_EQ(panned, Vec2{}) << "a finger from the last scene moves nothing in this one";
}

TEST_F(InputRouterTest, HeldArrowKeysPanAtTheirSpeedAgainstTheArrow) {
  auto key = [](engine::PanKey k) { return static_cast<long long>(k); };
  Send({{K::KeyDown, 0, 0, key(engine::PanKey::Right)},
        {K::KeyDown, 0, 0, key(engine::PanKey::Up)}});
  input.PanByHeldKeys(0.5f);
  EXPECT_EQ(panned, (Vec2{-input.keyPanSpeed / 2, -input.keyPanSpeed / 2}));
  // Left with right held cancels out; only up is left.
  panned = {};
  Send({{K::KeyDown, 0, 0, key(engine::PanKey::Left)}});
  input.PanByHeldKeys(0.5f);
  EXPECT_EQ(panned, (Vec2{0, -input.keyPanSpeed / 2}));
  panned = {};
  Send({{K::KeyUp, 0, 0, key(engine::PanKey::Up)}, {K::KeyDown, 0, 0, 9}});  // 9: no arrow
  input.PanByHeldKeys(0.5f);
  EXPECT_EQ(panned, Vec2{});
}

}  // namespace
