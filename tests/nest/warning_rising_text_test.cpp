/*
 * Checks the text that rises 70 units from where it stood when Init was called, then removes its
 * own object. The fixture builds a bare runtime on a fake backend with a manual wall clock, and
 * Steps feeds it game time in small slices. Position must be set before Init, which takes its
 * start and end points from it. The tests hold the text through a Ref that turns false once the
 * object is gone, which is how removal is seen.
 */
#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/runtime.h"
#include "nest/text_up_animation.h"
#include "support/fake_backend.h"

namespace {

class RisingTextTest : public ::testing::Test {
 protected:
  RisingTextTest() : runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0)) {
    runtime.RegisterScene("nest", [](engine::Runtime&) {});
    runtime.LoadSceneNow("nest");
  }
  // A text placed under a parent, as the food and the aphid nests place theirs.
  engine::Ref<engine::GameObject> Place(engine::Vec3 at) {
    engine::GameObject& root = runtime.CreateObject("textRoot");
    // The offset makes local and world positions differ: a text at local y 100 stands at world y
    // -200. The rise from 100 to 170 therefore has to be reckoned in local coordinates.
    root.SetLocalPosition({500, -300, 0});
    engine::GameObject& text = runtime.CreateObject("riseText", &root);
    text.AddComponent<engine::Label>("+5", 40, engine::Vec2{120, 50});
    text.SetLocalPosition(at);
    return engine::Ref<engine::GameObject>(&text);
  }
  // One step of the rise: 0.02 s of game time, then the frame after.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.Frame(0.02);
      runtime.Frame(0.001);
    }
  }
  // Declared before the runtime that is built on it: members are constructed in this order and
  // destroyed in reverse, so the backend outlives the runtime.
  testing_support::FakeBackend backend;
  engine::Runtime runtime;
};

TEST_F(RisingTextTest, RisesFrom100To170AndIsRemovedAfterPassingTheTop) {
  auto text = Place({30, 100, -2});
  auto& rise = text->AddComponent<nest::TextUpAnimation>();
  rise.Init();
  EXPECT_EQ(rise.originPosition, (engine::Vec3{30, 100, -2}));
  EXPECT_EQ(rise.movePosition, (engine::Vec3{30, 170, -2}));
  // Fifty steps are half of the rise: 100 + 70 / 2 = 135.
  Steps(50);
  EXPECT_NEAR(text->localPosition().y, 135, 0.01);
  EXPECT_EQ(text->localPosition().x, 30);
  Steps(50);
  ASSERT_TRUE(text);
  EXPECT_NEAR(text->localPosition().y, 170, 0.01);
  // The hundredth step leaves the summed progress just under 1; the next one passes it.
  EXPECT_LT(rise.moveFloat, 1.0f);
  Steps(1);
  EXPECT_FALSE(text);
}

TEST_F(RisingTextTest, StandsStillWhileThePlayerHasPaused) {
  auto text = Place({0, 100, 0});
  auto& rise = text->AddComponent<nest::TextUpAnimation>();
  rise.Init();
  Steps(10);
  const float y = text->localPosition().y;
  runtime.clock().timeScale = 0;
  // Enough steps for nearly three whole rises if game time were running.
  Steps(300);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->localPosition().y, y);
  runtime.clock().timeScale = 1;
  Steps(200);
  EXPECT_FALSE(text);
}

TEST_F(RisingTextTest, ACopiedTemplateRisesOnItsOwn) {
  engine::GameObject& original = runtime.CreateTemplate("originalText");
  original.AddComponent<engine::Label>("+1", 40, engine::Vec2{120, 50});
  original.AddComponent<nest::TextUpAnimation>();
  engine::GameObject& copy = runtime.Instantiate(original);
  copy.SetLocalPosition({0, 10, 0});
  // Only the copy gets Init, after its position is set. The template never starts to rise, so it
  // must still be alive when the copy has gone after 101 steps.
  copy.GetComponent<nest::TextUpAnimation>()->Init();
  engine::Ref<engine::GameObject> ref(&copy);
  Steps(101);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(original.IsAlive());
}

}  // namespace
