// An animator that looks at its sprite only when its frame changes still shows, on every frame,
// exactly the frame that the clip's time gives, however long it plays and whatever its pace.

#include <cmath>

#include "runtime_fixture.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::SpriteAnimator;
using engine::SpriteRenderer;

class AnimatorTest : public RuntimeTest {};

TEST_F(AnimatorTest, ShowsTheFrameOfItsTimeOnEveryFrame) {
  struct Case {
    float fps;
    bool loop;
    double frameTime;  // real seconds a frame
  };
  const Case cases[] = {{8, true, 1.0 / 60},  {10, true, 1.0 / 60},   {7.3f, true, 1.0 / 60},
                        {60, true, 1.0 / 60}, {0.5f, true, 1.0 / 30}, {13, true, 1.0 / 144},
                        {4, false, 1.0 / 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.fps << " fps, loop " << c.loop << ", frame " << c.frameTime);
    GameObject& ant = runtime.CreateObject("ant");
    auto& sprite = ant.AddComponent<SpriteRenderer>(0, 0);
    auto& anim = ant.AddComponent<SpriteAnimator>();
    anim.clips["Walk"] = {{10, 11, 12, 13, 14}, c.fps, c.loop};
    anim.Play("Walk");
    runtime.Frame(c.frameTime);  // the animator starts, and its clip advances in the same frame
    float time = runtime.clock().deltaTime();
    int mismatches = 0;
    // Twenty minutes of play, with the game speed changed now and then.
    const int frames = static_cast<int>(1200 / c.frameTime);
    for (int i = 0; i < frames; ++i) {
      runtime.clock().timeScale = (i / 5000) % 3 == 1 ? 2.0f : (i / 5000) % 3 == 2 ? 0.5f : 1.0f;
      runtime.Frame(c.frameTime);
      time += runtime.clock().deltaTime();
      int frame = static_cast<int>(std::floor(time * c.fps));
      frame = c.loop ? frame % 5 : std::min(frame, 4);
      if (sprite.index != 10 + frame && ++mismatches < 5)
        ADD_FAILURE() << "frame " << i << ": shows " << sprite.index << ", time gives "
                      << 10 + frame;
    }
    EXPECT_EQ(mismatches, 0);
    runtime.clock().timeScale = 1;
    runtime.Destroy(ant);
  }
}

TEST_F(AnimatorTest, StopsAndPlaysAgainAndCopiesPlayOn) {
  GameObject& ant = runtime.CreateObject("ant");
  auto& sprite = ant.AddComponent<SpriteRenderer>(0, 0);
  auto& anim = ant.AddComponent<SpriteAnimator>();
  anim.clips["Idle"] = {{1, 2}, 10, true};
  anim.Play("Idle");
  Frames(7);  // 0.1 s in: the second frame
  EXPECT_EQ(sprite.index, 2);
  anim.Stop();
  Frames(12);
  EXPECT_EQ(sprite.index, 2) << "a stopped clip leaves its sprite alone";
  anim.Play("Idle");
  EXPECT_EQ(sprite.index, 1);
  GameObject& copy = runtime.Instantiate(ant);
  auto* copied = copy.GetComponent<SpriteRenderer>();
  Frames(7);
  EXPECT_EQ(sprite.index, 2);
  EXPECT_EQ(copied->index, 2) << "the copy plays on from the same time";
  copy.SetActive(false);
  Frames(6);
  EXPECT_EQ(copied->index, 2) << "a hidden copy's clip does not advance";
  EXPECT_EQ(sprite.index, 1);
}

}  // namespace
}  // namespace engine_test
