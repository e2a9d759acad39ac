// The touch stick: position, flags, dead zone, inversion, the knob and the view it pans.

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime.h"
#include "engine/scene_type.h"
#include "scenes/nest_soil.h"
#include "scenes/nest_view_ui.h"
#include "scenes/settings_parts.h"
#include "support/fake_backend.h"
#include "support/game_fixture.h"
#include "terrain/soil_manager.h"
#include "ui/how_to_play.h"

namespace {

// Feeds touches straight to a stick and checks what it reports, where its knob sits and how the
// nest's view moves. Input changes the touch state at once, while onMove is called from Frame, so
// tests run a frame before they look at pans. The fixture builds a lone stick and records its
// onMove calls; the later tests join a stick to the soil manager and the camera, first in a small
// scene and then in the real nest. Touch positions are given as offsets from the stick's centre.
constexpr engine::Vec3 kAt{-230, -400, -30};  // the stick's centre on the canvas
constexpr float kHalf = 110;                  // half its width and height

// The scene builder runs inside LoadSceneNow, which sets stick and hooks up moves. Both members
// are already initialised by then, as the constructor's body runs after every member initialiser.
class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() : runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0)) {
    engine::Log::SetEcho(false);
    runtime.RegisterScene("stick", [this](engine::Runtime& rt) {
      engine::GameObject& canvas = rt.CreateObject("Canvas");
      canvas.SetLayer(engine::Layer::Canvas);
      stick = &scenes::BuildJoystick(canvas, kAt);
      stick->onMove = [this](float x, float y) { moves.push_back({x, y}); };
    });
    runtime.LoadSceneNow("stick");
  }
  // Goes through HandleInput and not the backend's queue, so the stick has reacted before this
  // returns and no frame is needed.
  void Send(engine::InputEvent::Kind kind, float dx, float dy) {
    runtime.HandleInput({kind, kAt.x + dx, kAt.y + dy, 0});
  }
  void Frame() { runtime.Frame(1.0 / 60.0); }
  // Local to the stick, so it can be compared directly with a touch's offset from the centre.
  engine::Vec3 Knob() const { return stick->handle->localPosition(); }

  testing_support::FakeBackend backend;
  engine::Runtime runtime;
  ui::Joystick* stick = nullptr;
  std::vector<engine::Vec2> moves;
};

TEST_F(JoystickTest, HeldTouchGivesPositionFlagsKnobAndClampedOffsets) {
  struct Case {
    const char* what;
    float dx, dy;
    bool invertX, invertY;
    engine::Vec2 position;
    bool right, left, up, down;
    engine::Vec2 offset;  // what SoilMove gets: local, clamped, not normalised
  };
  // Position is the clamped offset divided by kHalf, with its sign turned by inversion; the flags
  // follow that position. For "up inverted", 80 / 110 is about 0.73, so y is -0.73 and down is
  // set, while the offset stays +80. Each axis is clamped alone: (-300, 300) gives the full corner
  // (-1, 1), not a point on a circle.
  const Case cases[] = {
      {"right edge", kHalf, 0, false, false, {1, 0}, true, false, false, false, {kHalf, 0}},
      {"beyond the right edge",
       400,
       0,
       false,
       false,
       {1, 0},
       true,
       false,
       false,
       false,
       {kHalf, 0}},
      {"right edge inverted",
       kHalf,
       0,
       true,
       false,
       {-1, 0},
       false,
       true,
       false,
       false,
       {kHalf, 0}},
      {"a fifth of the way: inside the dead zone",
       0.2f * kHalf,
       0,
       false,
       false,
       {0.2f, 0},
       false,
       false,
       false,
       false,
       {0.2f * kHalf, 0}},
      {"just past the dead zone",
       0.3f * kHalf,
       -0.3f * kHalf,
       false,
       false,
       {0.3f, -0.3f},
       true,
       false,
       false,
       true,
       {0.3f * kHalf, -0.3f * kHalf}},
      {"top-left corner and beyond",
       -300,
       300,
       false,
       false,
       {-1, 1},
       false,
       true,
       true,
       false,
       {-kHalf, kHalf}},
      {"up inverted", 0, 80, false, true, {0, -80 / kHalf}, false, false, false, true, {0, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stick->invertX = c.invertX;
    stick->invertY = c.invertY;
    moves.clear();
    // The touch has to begin on the stick; once held, it may wander off it, as the case 400 to the
    // right does, and still steer.
    Send(engine::InputEvent::Kind::Press, 0, 0);
    EXPECT_TRUE(stick->IsTouching());
    Send(engine::InputEvent::Kind::Move, c.dx, c.dy);
    Frame();
    EXPECT_NEAR(stick->GetPosition().x, c.position.x, 1e-5f);
    EXPECT_NEAR(stick->GetPosition().y, c.position.y, 1e-5f);
    EXPECT_EQ(stick->GetRight(), c.right);
    EXPECT_EQ(stick->GetLeft(), c.left);
    EXPECT_EQ(stick->GetUp(), c.up);
    EXPECT_EQ(stick->GetDown(), c.down);
    // One call for the one frame, though a press and a move came before it. The case inside the
    // dead zone expects it too: the dead zone silences the flags, not the panning.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NEAR(moves[0].x, c.offset.x, 1e-4f);
    EXPECT_NEAR(moves[0].y, c.offset.y, 1e-4f);
    // The knob sits at the clamped point, before any inversion.
    EXPECT_NEAR(Knob().x, c.offset.x, 1e-4f);
    EXPECT_NEAR(Knob().y, c.offset.y, 1e-4f);
    // Smaller z is nearer, so the knob stays in front of the stick.
    EXPECT_EQ(Knob().z, -1);
    // Lets go so that the next case starts from an untouched stick with its own inversion.
    Send(engine::InputEvent::Kind::Release, c.dx, c.dy);
    Frame();
  }
}

TEST_F(JoystickTest, HeldStillItKeepsPanningEveryFrameAndReleaseResetsEverything) {
  // No move follows: the press alone sets the offset that the three frames then repeat.
  Send(engine::InputEvent::Kind::Press, kHalf, 0);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(moves.size(), 3u) << "a stick held off centre pans on every frame";
  Send(engine::InputEvent::Kind::Release, kHalf, 0);
  EXPECT_FALSE(stick->IsTouching());
  // Checked before any frame runs, as the release itself must clear the state.
  EXPECT_EQ(stick->GetPosition(), (engine::Vec2{0, 0}));
  EXPECT_FALSE(stick->GetRight() || stick->GetLeft() || stick->GetUp() || stick->GetDown());
  EXPECT_EQ(Knob(), (engine::Vec3{0, 0, -1}));
  Frame();
  EXPECT_EQ(moves.size(), 3u) << "a released stick pans nothing";
}

TEST_F(JoystickTest, AHiddenStickLetsGoAndTakesNoTouch) {
  Send(engine::InputEvent::Kind::Press, kHalf, 0);
  Frame();
  stick->gameObject().SetActive(false);
  EXPECT_FALSE(stick->IsTouching());
  EXPECT_EQ(Knob(), (engine::Vec3{0, 0, -1}));
  // The finger lifts while the stick is hidden and has already let go; this late release must not
  // upset the next touch.
  Send(engine::InputEvent::Kind::Release, kHalf, 0);
  stick->gameObject().SetActive(true);
  Send(engine::InputEvent::Kind::Press, -kHalf, 0);
  Frame();
  EXPECT_TRUE(stick->IsTouching()) << "shown again, it takes touches again";
  EXPECT_TRUE(stick->GetLeft());
}

TEST(JoystickInTheNest, ItPansTheViewThroughTheSoilManager) {
  testing_support::FakeBackend backend;
  engine::Runtime runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0));
  engine::Log::SetEcho(false);
  ui::Joystick* stick = nullptr;
  runtime.RegisterScene("nest", [&stick](engine::Runtime& rt) {
    scenes::BuildSoil(rt);
    engine::GameObject& canvas = rt.CreateObject("Canvas");
    canvas.SetLayer(engine::Layer::Canvas);
    stick = &scenes::BuildJoystick(canvas, kAt);
    // Joins the stick's onMove to the view; the soil built above provides the manager that it pans
    // through.
    scenes::PanNestView(*stick);
  });
  runtime.LoadSceneNow("nest");
  ASSERT_NE(terrain::SoilManager::Instance(), nullptr);
  // Starts close to the limit so that one frame meets it: 110 / 5 = 22 would give 2012, which is
  // held at 2000. The y offset of 50 adds 10 a frame, so the second frame shows that panning goes
  // on in y.
  runtime.camera().center = {1990, 0};
  runtime.HandleInput({engine::InputEvent::Kind::Press, kAt.x + kHalf, kAt.y + 50, 0});
  runtime.Frame(1.0 / 60.0);
  // A fifth of the offsets, the x kept within 2000.
  EXPECT_EQ(runtime.camera().center.x, 2000);
  EXPECT_FLOAT_EQ(runtime.camera().center.y, 10);
  runtime.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(runtime.camera().center.y, 20);
  EXPECT_TRUE(stick->IsTouching());
}

// The nest's own stick, as the scene builds it: held to the right it pans the view right, and
// let go it stops.
TEST(JoystickInTheNest, TheNestsStickPansItsView) {
  testing_support::GameFixture game;
  // Marks the how-to-play card as already closed, or it would open over the new nest.
  game.store.SetInt(ui::kHowToPlayKey, 1);
  game.BootInto(engine::SceneType::MAIN);
  game.Frames(1);
  const engine::GameObject* stick = game.runtime.FindByName("joystick");
  ASSERT_NE(stick, nullptr);
  // Read from the built scene, so the test still holds if the stick is placed elsewhere on the
  // canvas.
  const engine::Vec2 at = stick->WorldPosition();
  const engine::Vec2 before = game.runtime.camera().center;
  game.runtime.HandleInput({engine::InputEvent::Kind::Press, at.x + 60, at.y, 0});
  game.Frames(2);
  const engine::Vec2 held = game.runtime.camera().center;
  EXPECT_GT(held.x, before.x);
  EXPECT_FLOAT_EQ(held.y, before.y);
  game.runtime.HandleInput({engine::InputEvent::Kind::Release, at.x + 60, at.y, 0});
  game.Frames(2);
  // Taken two frames after the release, so the check is that the view has come to rest, not that
  // it stopped on the very frame of letting go.
  const engine::Vec2 released = game.runtime.camera().center;
  game.Frames(2);
  EXPECT_FLOAT_EQ(game.runtime.camera().center.x, released.x);
}

}  // namespace
