/*
 * Checks the services around the game: random numbers, wall clock, system language, log delivery
 * between threads, and the runtime's posted work, animation, input and sound. The first tests call
 * the engine's functions directly, while the RuntimeServices ones run frames on the shared
 * fixture. Time zone and language come from environment variables that belong to the whole
 * process, so those tests set them and put TZ and LANG back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "engine/log.h"
#include "engine/platform.h"
#include "runtime_fixture.h"

namespace {

TEST(Random, DrawsFromHalfOpenRangesAndRepeatsBySeed) {
  engine::Random a(7), b(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.RandomInt(-350, 350);
    ASSERT_GE(v, -350);
    ASSERT_LT(v, 350);
    ASSERT_EQ(v, b.RandomInt(-350, 350));
    seen.insert(a.RandomInt(1, 5));
    // Drawn and thrown away to keep both generators in step; otherwise the next comparison would
    // be between different places in the sequence.
    b.RandomInt(1, 5);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(a.RandomInt(3, 3), 3) << "an empty range gives its low end";
}

TEST(WallClock, LocalTimeTextRoundTripsInTheProcessTimeZone) {
  const char* old = std::getenv("TZ");
  // Copied, because the pointer getenv returned may no longer be valid once setenv changes the
  // variable.
  const std::string saved = old ? old : "";
  setenv("TZ", "Asia/Seoul", 1);
  // Makes the C library take up the new TZ value.
  tzset();
  auto ms = engine::ParseLocalDateTime("2026-01-01T12:00:00");
  ASSERT_TRUE(ms);
  EXPECT_EQ(*ms, 1767236400000);  // 03:00 UTC
  const engine::LocalTime t = engine::ToLocalTime(*ms + 1500);
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.second, 1);
  EXPECT_EQ(t.millisecond, 500);
  // A space in place of the T, a month of one digit, hour 24 and an empty text are each refused.
  for (const char* bad : {"2026-01-01 12:00:00", "2026-1-01T12:00:00", "2026-01-01T24:00:00", ""})
    EXPECT_FALSE(engine::ParseLocalDateTime(bad)) << bad;
  // An unset variable is not the same as an empty one, so it is removed again rather than set to
  // "".
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(WallClock, ManualClockMovesOnlyWhenTold) {
  engine::ManualWallClock clock(1000);
  // Takes seconds while the clock counts milliseconds: 1000 + 1500 = 2500. Set may also move the
  // clock backwards.
  clock.Advance(1.5);
  EXPECT_EQ(clock.NowUtcMillis(), 2500);
  clock.Set(42);
  EXPECT_EQ(clock.NowUtcMillis(), 42);
}

TEST(SystemLanguage, MapsLocaleVariablesToTags) {
  const struct {
    const char* lang;
    const char* tag;
  } cases[] = {{"ko_KR.UTF-8", "ko"},      {"ja_JP.UTF-8", "ja"}, {"zh_CN.UTF-8", "zh-Hans"},
               {"zh_TW.UTF-8", "zh-Hant"}, {"de_DE@euro", "de"},  {"C", "en"}};
  // These take precedence over LANG in the usual locale rules and would hide the values under
  // test.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
  const char* old = std::getenv("LANG");
  const std::string saved = old ? old : "";
  for (const auto& c : cases) {
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(engine::DetectSystemLanguage(), c.tag) << c.lang;
  }
  if (old)
    setenv("LANG", saved.c_str(), 1);
  else
    unsetenv("LANG");
}

TEST(LogEvent, LinesFromOtherThreadsArriveOnTheGameThreadInOrder) {
  engine::Log::SetGameThread();
  std::vector<std::string> got;
  const int id = engine::Log::Subscribe([&](const engine::LogLine& l) { got.push_back(l.text); });
  std::thread worker([] {
    engine::Log::Info("from worker 1");
    engine::Log::Warning("from worker 2");
  });
  worker.join();
  EXPECT_TRUE(got.empty()) << "not delivered off the game thread";
  engine::Log::Pump();
  engine::Log::Info("on the game thread");
  // The callback holds a reference to a local list, so it has to be removed before the test ends.
  engine::Log::Unsubscribe(id);
  engine::Log::Info("after unsubscribing");
  EXPECT_EQ(got,
            (std::vector<std::string>{"from worker 1", "from worker 2", "on the game thread"}));
}

class RuntimeServices : public engine_test::RuntimeTest {};

TEST_F(RuntimeServices, PostedWorkRunsAtTheStartOfTheNextFrame) {
  int ran = 0;
  std::thread worker([&] { runtime.Post([&] { ++ran; }); });
  // Joined first, so the zero below means the work is waiting for a frame and not that the thread
  // was slow.
  worker.join();
  EXPECT_EQ(ran, 0);
  Frames(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(RuntimeServices, AnimatorShowsClipFramesInGameTime) {
  engine::GameObject& ant = runtime.CreateObject("ant");
  auto& sprite = ant.AddComponent<engine::SpriteRenderer>(0, 3);
  auto& anim = ant.AddComponent<engine::SpriteAnimator>();
  anim.clips["Idle"] = {{3}, 8, true};
  anim.clips["Action"] = {{3, 4, 5}, 10, true};
  anim.Play("Action");
  std::vector<int> shown;
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    shown.push_back(sprite.index);
  }
  // 10 frames a second at 60 fps: each sprite shows for 6 frames, looping.
  EXPECT_EQ(shown[0], 3);
  EXPECT_EQ(shown[6], 4);
  EXPECT_EQ(shown[12], 5);
  EXPECT_EQ(shown[18], 3);
  // Clip time is game time, so at scale 0 the sprite stands still however many frames pass.
  runtime.clock().timeScale = 0;
  const int paused = sprite.index;
  Frames(30);
  EXPECT_EQ(sprite.index, paused);
  runtime.clock().timeScale = 1;
  anim.Play("Idle");
  // Play shows the clip's first sprite at once, without a frame in between.
  EXPECT_EQ(sprite.index, 3);
}

TEST_F(RuntimeServices, EscapeAndQuitArriveAsInput) {
  int escapes = 0;
  runtime.onEscape = [&] { ++escapes; };
  backend.queued.push_back({engine::InputEvent::Kind::Escape, 0, 0, 0});
  Frames(1);
  EXPECT_EQ(escapes, 1);
  EXPECT_FALSE(runtime.QuitRequested());
  backend.queued.push_back({engine::InputEvent::Kind::Quit, 0, 0, 0});
  Frames(1);
  EXPECT_TRUE(runtime.QuitRequested());
}

TEST_F(RuntimeServices, SoundSourcesKeepTheirVolume) {
  engine::GameObject& music = runtime.CreateObject("music");
  music.tag = "Music";
  auto& source = music.AddComponent<engine::AudioSource>("music.ogg", true);
  source.SetVolume(0.0f);
  source.Play();
  // Volume 0 is kept and does not stop the source from playing: the backend still counts one play.
  EXPECT_EQ(source.volume(), 0.0f);
  EXPECT_EQ(source.PlayCount(), 1);
  EXPECT_EQ(backend.audio.plays, 1);
}

}  // namespace
