/*
 * Checks coroutine routines that belong to a component: when they resume, how waits turn into
 * frames, and what ends them. StartRoutine runs the body up to its first wait, and after that each
 * frame resumes the routines whose wait is over. Bodies report through references to counters or
 * lists in the test, which are compared after a known number of 1/60 s frames. A routine ends by
 * returning, by throwing, by being stopped, or when its owner is hidden or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/routine.h"
#include "runtime_fixture.h"

namespace {

using engine::Routine;
using engine_test::RuntimeTest;

struct Owner : engine::Component {};

// The wait is a plain function pointer, so the same body serves game time and real time. It never
// returns by itself, so something outside has to end it.
Routine CountWaits(int& resumed, engine::WaitAwaiter (*wait)(float), float seconds) {
  for (;;) {
    co_await wait(seconds);
    ++resumed;
  }
}

Routine FramesUntilDone(const engine::Runtime& rt, std::uint64_t& doneFrame, bool real, float s) {
  if (real)
    co_await engine::WaitReal(s);
  else
    co_await engine::WaitGame(s);
  // Read in the frame that resumes the routine, so subtracting the start frame gives the length of
  // the wait in frames.
  doneFrame = rt.FrameCount();
}

class RoutineTest : public RuntimeTest {
 protected:
  Owner& owner = runtime.CreateObject("owner").AddComponent<Owner>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
  int steps = 0;
  // State comes in through parameters and not captures. A coroutine keeps its parameters, but
  // captures stay in the lambda object, which may be gone by the time the routine resumes.
  auto body = [](int& steps) -> Routine {
    ++steps;
    co_await engine::NextFrame();
    ++steps;
  };
  engine::StartRoutine(owner, body(steps));
  EXPECT_EQ(steps, 1);
  Frames(1);
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, WaitsCountFramesAsTheDesignSays) {
  struct Case {
    // At 60 frames a second, scale 2 adds 1/30 s of game time per frame, so 0.1 s takes 3 frames.
    // A wait of 0.02 s takes 2, as one frame brings only about 0.0167 s.
    float scale;
    bool real;
    float seconds;
    std::uint64_t frames;  // frames after the start frame
  };
  // At 60 frames a second a 0.1 s wait ends after 6 frames, at scale 2 after 3;
  // real waits ignore the scale.
  const Case cases[] = {{1, false, 0.1f, 6}, {2, false, 0.1f, 3}, {1, true, 0.1f, 6},
                        {2, true, 0.1f, 6},  {0, true, 0.1f, 6},  {1, false, 0.02f, 2},
                        {1, false, 1.0f, 61}};  // sixty 1/60 steps sum to just under 1 in float
  for (const Case& c : cases) {
    runtime.clock().timeScale = c.scale;
    std::uint64_t done = 0;
    const std::uint64_t start = runtime.FrameCount();
    engine::StartRoutine(owner, FramesUntilDone(runtime, done, c.real, c.seconds));
    // More than the longest case needs, so each routine is over before the next case changes the
    // scale.
    Frames(200);
    EXPECT_EQ(done - start, c.frames)
        << "scale " << c.scale << " real " << c.real << " s " << c.seconds;
  }
  runtime.clock().timeScale = 1;
}

TEST_F(RoutineTest, GameWaitNeverEndsWhilePausedButRealWaitDoes) {
  runtime.clock().timeScale = 0;
  int game = 0, real = 0;
  engine::StartRoutine(owner, CountWaits(game, engine::WaitGame, 0.1f));
  engine::StartRoutine(owner, CountWaits(real, engine::WaitReal, 0.1f));
  Frames(600);
  EXPECT_EQ(game, 0);
  // Each 0.1 s wait takes 6 frames, and 600 / 6 = 100. The paused frames gave the game wait
  // nothing, so it still needs its full 6 frames afterwards.
  EXPECT_EQ(real, 100);
  runtime.clock().timeScale = 1;
  Frames(6);
  EXPECT_EQ(game, 1);
}

TEST_F(RoutineTest, AccumulatorPassesOneSecondOnlyAtTheSixtyFirstFrame) {
  // The day clock's pattern: gather frame time, wait 0.1 s of game time while below 1.
  struct Clocked : engine::Component {
    float acc = 0;
    void Update() override { acc += runtime().clock().deltaTime(); }
  };
  auto& clocked = runtime.CreateObject("day").AddComponent<Clocked>();
  std::uint64_t secondAt = 0;
  auto body = [](Clocked& c, std::uint64_t& at) -> Routine {
    while (c.acc < 1.0f) co_await engine::WaitGame(0.1f);
    at = c.runtime().FrameCount();
  };
  Frames(1);  // Start runs, accumulation begins next frame
  const std::uint64_t begin = runtime.FrameCount();
  // Starts the sum from zero, whatever the frame above has added.
  clocked.acc = 0;
  engine::StartRoutine(clocked, body(clocked, secondAt));
  Frames(100);
  // The sum is looked at only when a wait ends, every 6 frames. At frame 60 it is still just under
  // 1 in float, so one more wait follows and the loop is left at frame 66.
  EXPECT_EQ(secondAt - begin, 66u);
}

TEST_F(RoutineTest, StopFromOutsideEndsAtOnce) {
  int resumed = 0;
  // A wait of zero seconds still gives up the frame, so the routine resumes once per frame and
  // does not spin.
  auto h = engine::StartRoutine(owner, CountWaits(resumed, engine::WaitGame, 0.0f));
  Frames(3);
  EXPECT_EQ(resumed, 3);
  runtime.StopRoutine(h);
  EXPECT_FALSE(runtime.IsRoutineRunning(h));
  Frames(3);
  EXPECT_EQ(resumed, 3);
  runtime.StopRoutine(h);  // a stale handle does nothing
}

TEST_F(RoutineTest, SelfStopRunsOnToTheNextWait) {
  engine::RoutineHandle self;
  int after = 0, resumedLater = 0;
  // The handle is taken by reference because it is assigned only after StartRoutine returns. The
  // first step does not read it, and by the second it is set.
  auto body = [](engine::Runtime& rt, engine::RoutineHandle& self, int& after,
                 int& later) -> Routine {
    co_await engine::NextFrame();
    rt.StopRoutine(self);
    ++after;  // the rest of this step still runs
    co_await engine::NextFrame();
    ++later;
  };
  self = engine::StartRoutine(owner, body(runtime, self, after, resumedLater));
  Frames(5);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(resumedLater, 0);
  EXPECT_FALSE(runtime.IsRoutineRunning(self));
}

TEST_F(RoutineTest, RoutineMayStartItsSuccessorFromInside) {
  std::vector<int> order;
  struct Chain {
    static Routine Second(std::vector<int>& order) {
      order.push_back(2);
      co_await engine::NextFrame();
      order.push_back(3);
    }
    static Routine First(Owner& owner, std::vector<int>& order) {
      order.push_back(1);
      co_await engine::NextFrame();
      // The successor runs its first step inside this call, so 2 is noted in the same frame, and 3
      // follows one frame later.
      engine::StartRoutine(owner, Second(order));
    }
  };
  engine::StartRoutine(owner, Chain::First(owner, order));
  Frames(3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, AHandleKeptBeforeTheFirstStepNamesTheSuccessorStartedInIt) {
  // A routine that ends in its first step and starts the next one there: the kept handle must
  // name the one still running, whichever way the successor is started.
  struct Chain {
    static Routine Second() {
      for (;;) co_await engine::NextFrame();
    }
    static Routine First(Owner& owner, engine::RoutineHandle& current) {
      // This fills the handle while the outer StartRoutine, given the same handle, is still
      // running. If the outer call then wrote its own routine over it, the handle would name one
      // that has ended.
      engine::StartRoutine(owner, Second(), current);
      co_return;
    }
  };
  engine::RoutineHandle current;
  engine::StartRoutine(owner, Chain::First(owner, current), current);
  ASSERT_TRUE(current);
  EXPECT_TRUE(runtime.IsRoutineRunning(current));
  runtime.StopRoutine(current);
  Frames(1);
  EXPECT_EQ(runtime.scheduler().LiveCount(), 0u);

  // A hidden owner starts nothing and the handle is cleared.
  owner.gameObject().SetActive(false);
  engine::StartRoutine(owner, Chain::Second(), current);
  EXPECT_FALSE(current);
  EXPECT_EQ(runtime.scheduler().LiveCount(), 0u);
}

TEST_F(RoutineTest, HidingOrDestroyingTheOwnerEndsItsRoutines) {
  int resumed = 0;
  auto h = engine::StartRoutine(owner, CountWaits(resumed, engine::WaitGame, 0.0f));
  Frames(2);
  // Hidden and shown again with no frame between, which is still enough to end the routine: the
  // count stays at 2.
  owner.gameObject().SetActive(false);
  owner.gameObject().SetActive(true);  // showing again restarts nothing
  Frames(3);
  EXPECT_EQ(resumed, 2);
  EXPECT_FALSE(runtime.IsRoutineRunning(h));

  auto& other = runtime.CreateObject("other").AddComponent<Owner>();
  int r2 = 0;
  auto h2 = engine::StartRoutine(other, CountWaits(r2, engine::WaitGame, 0.0f));
  // Destroyed before a frame has run, so the first wait never ends and the count stays at 0.
  runtime.Destroy(other.gameObject());
  Frames(2);
  EXPECT_EQ(r2, 0);
  EXPECT_FALSE(runtime.IsRoutineRunning(h2));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  int good = 0;
  auto bad = []() -> Routine {
    // Waits once, so that the exception comes out while a frame is resuming routines and not
    // inside StartRoutine. This routine also started first, so the good one has its turn after the
    // failure.
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
  };
  engine::StartRoutine(owner, bad());
  engine::StartRoutine(owner, CountWaits(good, engine::WaitGame, 0.0f));
  Frames(3);
  EXPECT_EQ(good, 3);
}

TEST_F(RoutineTest, RoutinesResumeInStartOrder) {
  std::vector<int> order;
  auto body = [](std::vector<int>& order, int id) -> Routine {
    for (;;) {
      co_await engine::WaitGame(0.0f);
      order.push_back(id);
    }
  };
  for (int i = 0; i < 4; ++i) engine::StartRoutine(owner, body(order, i));
  // All four waits end in the same frame, so only the order of starting decides.
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
