/*
 * Drives one game frame by frame with repeatable random input and records what it did. A step
 * first advances the touches and keys still held, then draws new actions, then runs one runtime
 * frame; taps, drags and keys only queue input events for that frame, while a burst also taps a
 * button or loads a scene directly. One generator makes the choices, so adding, removing or
 * reordering a draw changes what a seed plays. After the frame the scene is counted, and a player
 * too long away from home is sent back step by step. The short trace of actions feeds the failure
 * messages, the logged faults and the crash note.
 */
#include "robustness/random_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/components.h"
#include "engine/kvstore.h"
#include "engine/scene_type.h"
#include "frame/panel_manager.h"
#include "frame/start_scene_btn.h"
#include "map/map_menu_manager.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace robustness {
namespace {

constexpr float kHalfWidth = engine::kCanvasWidth / 2;
constexpr float kHalfHeight = engine::kCanvasHeight / 2;
constexpr double kFrame = 1.0 / 60.0;
constexpr std::size_t kTraceLength = 16;

// What the sanitizer prints beside its report when the process dies: the seed, the frame and
// the last steps, so that a crash can be replayed.
char gCrashNote[2048] = "";

#if defined(__SANITIZE_ADDRESS__)
// Runs while the process is dying, so it only writes out the fixed buffer that RunFrame filled
// beforehand and builds no strings here.
void PrintCrashNote() {
  std::fputs("\nrandom player at the crash: ", stderr);
  std::fputs(gCrashNote, stderr);
  std::fputs("\n", stderr);
}
#endif

void InstallCrashNote() {
#if defined(__SANITIZE_ADDRESS__)
  // The static initialiser runs once per process, so many players share one registration of the
  // callback.
  static const bool installed = [] {
    __sanitizer_set_death_callback(PrintCrashNote);
    return true;
  }();
  (void)installed;
#endif
}

// The operations that leave the scene, tapped on purpose by a burst.
const char* const kWaysOut[] = {
    "StartSceneBtn.StartGame",
    "StartSceneBtn.Continue",
    "PanelManager.GoMap",
    "PanelManager.ExitApplication",
    "PanelManager.EndingGame",
    "MapMenuManager.GoHome",
    "SettingPopup.ChangeLanguageKR",
    "SettingPopup.ChangeLanguageCH",
    "SettingPopup.ChangeLanguageJP",
    "SettingPopup.ChangeLanguageEN",
    "GameSpeedManager.StopTime",
};

bool IsWayOut(const std::string& binding) {
  return std::find(std::begin(kWaysOut), std::end(kWaysOut), binding) != std::end(kWaysOut);
}

const char* const kSpeedButtons[] = {"GameSpeedManager.StopTime", "GameSpeedManager.OneTime",
                                     "GameSpeedManager.TwoTime"};

// Canvas coordinates have their origin in the middle, so each axis runs from minus half to plus
// half, edges included.
bool OnCanvas(engine::Vec2 p) {
  return std::abs(p.x) <= kHalfWidth && std::abs(p.y) <= kHalfHeight;
}

}  // namespace

// The state moves on by an odd constant and wraps modulo 2^64, so it passes through all 2^64
// values before repeating. The shifts and multiplications scramble only the returned copy, never
// the state.
std::uint64_t TapRandom::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int TapRandom::Int(int lo, int hiExclusive) {
  // An empty or reversed range gives lo and uses up no random number. A caller that indexes with
  // the result must therefore rule out an empty list itself.
  if (hiExclusive <= lo) return lo;
  const auto span = static_cast<std::uint64_t>(hiExclusive - lo);
  return lo + static_cast<int>(Next() % span);
}

float TapRandom::Real(float lo, float hi) {
  // Dropping 11 bits leaves 53, and the divisor is 2^53, so unit lies in [0, 1). Narrowing it to
  // float can round up to 1, so hi itself can come out.
  const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
  return lo + static_cast<float>(unit) * (hi - lo);
}

bool TapRandom::Chance(double p) {
  // The drawn number is at least 0 and below 1, so p = 0 is never true and p = 1 always is. One
  // number is used up either way.
  return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0) < p;
}

RandomPlayer::RandomPlayer(std::uint64_t seed, std::string home, PlayerOdds startOdds)
    : odds(startOdds),
      seed_(seed),
      home_(std::move(home)),
      random_(seed),
      game_(std::make_unique<testing_support::GameFixture>()) {
  InstallCrashNote();
  // The callback holds this player's address, which is why the destructor unsubscribes before the
  // members go. Subscribing comes after the fixture is built, so lines logged during its
  // construction are not recorded.
  subscription_ = engine::Log::Subscribe([this](const engine::LogLine& line) {
    lines_.push_back(line.text);
    if (line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Exception)
      faults_.push_back({line.level, line.text, Where()});
  });
}

RandomPlayer::~RandomPlayer() {
  engine::Log::Unsubscribe(subscription_);
  gCrashNote[0] = '\0';
}

void RandomPlayer::Note(std::string action) {
  // Random actions are noted before RunFrame raises the counter: an action marked "41:" is input
  // for frame 42. A step home is noted after the frame and carries that frame's own number.
  trace_.push_back(std::to_string(frame_) + ": " + action);
  if (trace_.size() > kTraceLength) trace_.pop_front();
}

std::string RandomPlayer::Where() const {
  // May be called after EndGame, or from the log callback while the game is being torn down; the
  // empty pointer then reads as scene "ended".
  std::string where = "seed " + std::to_string(seed_) + ", frame " + std::to_string(frame_) +
                      ", scene \"" + (game_ ? game_->runtime.SceneName() : "ended") +
                      "\"; last steps:";
  for (const std::string& step : trace_) where += "\n  " + step;
  return where;
}

int RandomPlayer::CountLog(const std::string& text) const {
  // Counts lines, not occurrences: a line that holds the text twice counts once.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

void RandomPlayer::Push(engine::InputEvent::Kind kind, engine::Vec2 at, long long pointer) {
  engine::InputEvent e;
  e.kind = kind;
  e.x = at.x;
  e.y = at.y;
  e.pointer = pointer;
  game_->backend.queued.push_back(e);
}

long long RandomPlayer::FreePointer() const {
  // At most three fingers are held at once. A tap released in its own frame never enters
  // gestures_, so its id is free again straight away.
  for (long long id = 0; id < 3; ++id)
    if (!gestures_.count(id)) return id;
  return -1;
}

void RandomPlayer::Press(long long pointer, engine::Vec2 at, int holdFrames, engine::Vec2 velocity,
                         bool jitter) {
  // What lies under the finger now: the button that a release here would tap.
  if (engine::TouchItem* item = runtime().HitTest(at))
    if (auto* button = dynamic_cast<engine::Button*>(item))
      if (!button->binding.empty()) ++tapped_[button->binding];
  // The tally above is taken when the press is queued, so it also counts presses that turn into
  // drags or whose scene changes before the release.
  Push(engine::InputEvent::Kind::Press, at, pointer);
  // A still touch with no hold time is pressed and released within one frame and leaves nothing
  // for MoveGestures to do.
  if (holdFrames <= 0 && velocity.x == 0 && velocity.y == 0) {
    Push(engine::InputEvent::Kind::Release, at, pointer);
    return;
  }
  // A drag given no hold time still lasts one frame. The release is queued by a later
  // MoveGestures, so the game sees at least one frame with the finger down.
  gestures_[pointer] = {at, velocity, std::max(holdFrames, 1), jitter};
}

bool RandomPlayer::TapBindingCentre(const std::string& binding) {
  engine::Button* button = runtime().FindButton(binding);
  const long long pointer = FreePointer();
  // False has three causes: no such button, three fingers already down, or, just below, a centre
  // off the canvas. ChangeSpeed looks the button up again to tell the first from the others.
  if (!button || pointer < 0) return false;
  const engine::Rect r = button->CanvasRect();
  if (!OnCanvas({r.x, r.y})) return false;
  Note("tap " + binding + " (pointer " + std::to_string(pointer) + ")");
  Press(pointer, {r.x, r.y}, random_.Int(0, 4), {}, false);
  return true;
}

void RandomPlayer::TapRandomButton() {
  std::vector<engine::Button*> shown;
  for (engine::Button* b : runtime().Buttons()) {
    if (!b->gameObject().activeInHierarchy()) continue;
    const engine::Rect r = b->CanvasRect();
    if (OnCanvas({r.x, r.y})) shown.push_back(b);
  }
  const long long pointer = FreePointer();
  // Must come before pick: with no buttons, Int would return 0 and index an empty vector.
  if (shown.empty() || pointer < 0) return;
  auto pick = [&] {
    return shown[static_cast<std::size_t>(random_.Int(0, static_cast<int>(shown.size())))];
  };
  engine::Button* b = pick();
  // Ways out of the home scene are taken less often, so that its deeper states are reached.
  if (IsWayOut(b->binding) && runtime().SceneName() == home_ && random_.Chance(odds.keepHome))
    b = pick();
  const engine::Rect r = b->CanvasRect();
  // Anywhere inside the button, mostly near its centre.
  const engine::Vec2 at{r.x + random_.Real(-0.3f, 0.3f) * r.width,
                        r.y + random_.Real(-0.3f, 0.3f) * r.height};
  Note("tap button " + (b->binding.empty() ? b->gameObject().name : b->binding) + " at (" +
       std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) +
       ")");
  Press(pointer, at, random_.Int(0, 4), {}, false);
  // Now and then a second finger hits the same button in the same frame.
  if (const long long second = FreePointer(); second >= 0 && random_.Chance(0.15)) {
    Note("and again with pointer " + std::to_string(second));
    Press(second, at, 0, {}, false);
  }
}

void RandomPlayer::ChangeSpeed() {
  const std::string binding = kSpeedButtons[random_.Int(0, 3)];
  if (TapBindingCentre(binding)) return;
  // A speed button that exists but could not be tapped just now is left alone; the clock is set
  // only where there is none. The scale is 0, 1 or 2, and 0 stops scaled time.
  if (!runtime().FindButton(binding)) {
    // No speed buttons here: the speed set in the nest is what this scene runs at.
    const float scale = static_cast<float>(random_.Int(0, 3));
    Note("game speed " + std::to_string(static_cast<int>(scale)));
    runtime().clock().timeScale = scale;
  }
}

void RandomPlayer::Burst() {
  std::vector<std::string> ways;
  for (const char* way : kWaysOut)
    if (runtime().FindButton(way)) ways.emplace_back(way);
  std::string chosen;
  if (!ways.empty()) {
    chosen = ways[static_cast<std::size_t>(random_.Int(0, static_cast<int>(ways.size())))];
    Note("burst: " + chosen);
    if (engine::Button* button = runtime().FindButton(chosen)) {
      ++tapped_[chosen];
      // Tapped directly, not through the queue, so the operation has already run when the taps
      // queued below are handled by the coming frame.
      button->Tap();
    }
  } else {
    // Nothing shown leads away: ask for a scene as the game's own code would.
    const char* scenes[] = {"setting", "start", "main", "map"};
    chosen = scenes[random_.Int(0, 4)];
    // StarMode is drawn as 0 or 1 and stored before the load is requested, so the nest finds it
    // when it opens.
    if (chosen == "main") game_->store.SetInt("StarMode", random_.Int(0, 2));
    Note("burst: load " + chosen);
    runtime().LoadScene(chosen);
  }
  // More taps that land in the same frame as the scene change.
  const int more = random_.Int(1, 5);
  for (int i = 0; i < more; ++i) {
    // Each extra action is a button tap half the time, the back key one time in ten (0.5 * 0.2),
    // and otherwise a touch anywhere if a finger is free.
    if (random_.Chance(0.5))
      TapRandomButton();
    else if (random_.Chance(0.2))
      Push(engine::InputEvent::Kind::Escape, {}, 0);
    else if (const long long pointer = FreePointer(); pointer >= 0)
      Press(pointer,
            {random_.Real(-kHalfWidth, kHalfWidth), random_.Real(-kHalfHeight, kHalfHeight)},
            random_.Int(0, 3), {}, false);
  }
}

void RandomPlayer::MoveGestures() {
  for (auto it = gestures_.begin(); it != gestures_.end();) {
    Gesture& g = it->second;
    const bool moves = g.velocity.x != 0 || g.velocity.y != 0 || g.jitter;
    if (moves) {
      // The move is queued before any release, so a drag ends where its last move put it.
      // Positions are not clamped: a long drag may run off the canvas.
      g.at = g.at + g.velocity;
      if (g.jitter) g.at = g.at + engine::Vec2{random_.Real(-6, 6), random_.Real(-6, 6)};
      Push(engine::InputEvent::Kind::Move, g.at, it->first);
    }
    // A touch held for 3 frames is released by the third call after its press. Erasing it frees
    // the pointer id, which a new press in the same step may take, queued after this release.
    if (--g.framesLeft <= 0) {
      Push(engine::InputEvent::Kind::Release, g.at, it->first);
      it = gestures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = heldKeys_.begin(); it != heldKeys_.end();) {
    if (--it->second <= 0) {
      Push(engine::InputEvent::Kind::KeyUp, {}, it->first);
      it = heldKeys_.erase(it);
    } else {
      ++it;
    }
  }
}

void RandomPlayer::StartActions() {
  // The odds are drawn independently, so several actions can start in one frame.
  if (random_.Chance(odds.tapPoint)) {
    const long long pointer = FreePointer();
    if (pointer >= 0) {
      // A window wider or taller than the canvas also reports presses beside it.
      const float beyond = random_.Chance(0.05) ? 1.15f : 1.0f;
      const engine::Vec2 at{random_.Real(-kHalfWidth, kHalfWidth) * beyond,
                            random_.Real(-kHalfHeight, kHalfHeight) * beyond};
      Note("tap (" + std::to_string(static_cast<int>(at.x)) + ", " +
           std::to_string(static_cast<int>(at.y)) + ")");
      Press(pointer, at, random_.Int(0, 8), {}, random_.Chance(0.3));
    }
  }
  if (random_.Chance(odds.tapButton)) TapRandomButton();
  if (random_.Chance(odds.drag)) {
    const long long pointer = FreePointer();
    if (pointer >= 0) {
      const engine::Vec2 at{random_.Real(-kHalfWidth, kHalfWidth),
                            random_.Real(-kHalfHeight, kHalfHeight)};
      const engine::Vec2 v{random_.Real(-40, 40), random_.Real(-40, 40)};
      Note("drag from (" + std::to_string(static_cast<int>(at.x)) + ", " +
           std::to_string(static_cast<int>(at.y)) + ")");
      // Held for 3 to 24 frames at up to 40 units a frame, a drag covers at most 960 units on each
      // axis.
      Press(pointer, at, random_.Int(3, 25), v, false);
    }
  }
  if (random_.Chance(odds.escape)) {
    Note("escape");
    Push(engine::InputEvent::Kind::Escape, {}, 0);
  }
  if (random_.Chance(odds.speed)) ChangeSpeed();
  if (random_.Chance(odds.functionKey)) {
    const int key = random_.Int(1, 13);
    Note("F" + std::to_string(key));
    Push(engine::InputEvent::Kind::FunctionKey, {}, key);
  }
  if (random_.Chance(odds.keys)) {
    if (random_.Chance(0.5)) {
      const long long key = random_.Int(1, 5);
      Note("hold arrow " + std::to_string(key));
      // A key already down gets no second KeyDown, only a new remaining time, so each KeyDown is
      // matched by one KeyUp.
      if (!heldKeys_.count(key)) Push(engine::InputEvent::Kind::KeyDown, {}, key);
      heldKeys_[key] = random_.Int(2, 40);
    } else {
      Note("wheel");
      Push(engine::InputEvent::Kind::Wheel,
           {static_cast<float>(random_.Int(-1, 2)), static_cast<float>(random_.Int(-2, 3))}, 0);
    }
  }
  if (random_.Chance(odds.burst)) Burst();
  if (random_.Chance(odds.clockJump)) {
    const int seconds = random_.Int(1, 400);
    Note("wall clock +" + std::to_string(seconds) + " s");
    runtime().wallClock().Advance(seconds);
  }
}

bool RandomPlayer::RunFrame(double delta) {
  ++frame_;
  // Written before the frame runs, because a crash inside it leaves no later chance. A note longer
  // than the buffer is cut off.
  std::snprintf(gCrashNote, sizeof gCrashNote, "%s", Where().c_str());
  try {
    runtime().Frame(delta);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "a frame threw " << e.what() << "\n" << Where();
    return false;
  } catch (...) {
    ADD_FAILURE() << "a frame threw something\n" << Where();
    return false;
  }
  ++scenes_[runtime().SceneName()];
  // lastScene_ starts empty, so the first frame played counts as a change too.
  if (runtime().SceneName() != lastScene_) {
    ++sceneChanges_;
    lastScene_ = runtime().SceneName();
  }
  away_ = runtime().SceneName() == home_ ? 0 : away_ + 1;
  // With awayLimit 240 the first step home comes on the 241st frame away, then on the 301st, the
  // 361st and so on. The gap gives a load time to finish and retries a step that was refused.
  if (away_ > awayLimit && (away_ - awayLimit) % 60 == 1) {
    try {
      StepTowardHome();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the way home threw " << e.what() << "\n" << Where();
      return false;
    }
  }
  // Called after any step home, and not at all for a frame that threw.
  if (onFrame) onFrame();
  return true;
}

bool RandomPlayer::Step() {
  MoveGestures();
  StartActions();
  // The window measures its frames: up to 0.1 s after a stall, and none at all when two frames
  // come within the clock's resolution.
  double delta = kFrame;
  // At the default odds about 2 frames in 1000 have no length and 8 in 1000 are long.
  if (random_.Chance(odds.hitch)) delta = random_.Chance(0.2) ? 0.0 : random_.Real(0.02f, 0.1f);
  return RunFrame(delta);
}

bool RandomPlayer::Play(int frames) {
  for (int i = 0; i < frames; ++i)
    if (!Step()) return false;
  return true;
}

bool RandomPlayer::Quiet(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Touches and keys still held keep moving and run out here; only new actions are left out.
    MoveGestures();
    if (!RunFrame(kFrame)) return false;
  }
  return true;
}

void RandomPlayer::ReleaseAll() {
  // Only queues the releases: the game learns of them in the next frame, so run one before relying
  // on them.
  for (auto& [pointer, g] : gestures_) Push(engine::InputEvent::Kind::Release, g.at, pointer);
  gestures_.clear();
  for (auto& [key, frames] : heldKeys_) Push(engine::InputEvent::Kind::KeyUp, {}, key);
  heldKeys_.clear();
}

void RandomPlayer::StepTowardHome() {
  engine::Runtime& rt = runtime();
  const std::string scene = rt.SceneName();
  // While a load is pending the current scene is about to go, so no second change is asked for on
  // top of it.
  if (scene == home_ || rt.LoadPending()) return;
  Note("heading home from " + scene);
  // This home is loaded directly from any scene; the others are reached through the game's own
  // operations, one scene at a time. From the map to the title takes two steps: first to the nest,
  // then out of it.
  if (home_ == "setting") {
    rt.LoadScene("setting");
    return;
  }
  if (scene == engine::SceneType::START) {
    auto* title = rt.FindObjectOfType<frame::StartSceneBtn>();
    if (!title) return;
    // Continue a saved colony if there is one, else start anew.
    if (!game_->store.GetString("antData").empty())
      title->Continue();
    else
      title->StartGame();
    return;
  }
  if (scene == engine::SceneType::MAIN) {
    auto* panels = rt.FindObjectOfType<frame::PanelManager>();
    if (!panels) return;
    // An ended game is left through EndingGame whatever the home is, so this is asked before the
    // other ways out.
    if (panels->gameEnded())
      panels->EndingGame();
    else if (home_ == engine::SceneType::MAP)
      panels->GoMap();  // refused while a raid is under way: tried again later
    else
      panels->ExitApplication();
    return;
  }
  if (scene == engine::SceneType::MAP) {
    if (auto* menu = rt.FindObjectOfType<map::MapMenuManager>()) menu->GoHome();
  }
}

void CopyStore(const engine::KeyValueStore& from, engine::KeyValueStore& to) {
  for (const auto& [key, text] : from.Entries()) {
    // A value that reads as an integer is written with SetInt, so it keeps its kind. Keys that
    // only the target holds stay there, so an exact copy needs an empty target.
    if (auto number = from.GetInt(key))
      to.SetInt(key, *number);
    else
      to.SetString(key, from.GetString(key));
  }
}

}  // namespace robustness
