#pragma once
// A careless player for robustness tests: from a seed, it taps anywhere, taps the shown buttons,
// drags, presses the back key and the function keys, changes the game speed, lets the clocks
// jump and changes scenes in the middle of all that, one frame at a time. Everything it did is
// kept as a short trace so that a failure names the seed, the frame and the last steps.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/log.h"
#include "support/game_fixture.h"

namespace robustness {

/// Random numbers that repeat for a seed on every platform (splitmix64).
class TapRandom {
 public:
  explicit TapRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  /// A whole number from lo to hiExclusive - 1.
  int Int(int lo, int hiExclusive);
  /// A number from lo to hi.
  float Real(float lo, float hi);
  /// True with probability p.
  bool Chance(double p);

 private:
  std::uint64_t state_;
};

/// How often, per frame, the player starts each kind of action.
struct PlayerOdds {
  double tapPoint = 0.05;      // a tap anywhere on the canvas
  double tapButton = 0.08;     // a tap on the centre of a shown button
  double drag = 0.015;         // a long drag (pans the nest)
  double escape = 0.006;       // the back key
  double speed = 0.01;         // a speed button, or the game speed set where there is none
  double functionKey = 0.002;  // F1 to F12
  double keys = 0.004;         // an arrow key held for a while, or a mouse wheel notch
  double burst = 0.004;        // a way out of the scene with more taps in the same frame
  double clockJump = 0.002;    // the wall clock jumps ahead (the phone slept)
  double hitch = 0.01;         // one long frame
  double keepHome = 0.7;       // a way out of the home scene picked is picked again
};

/// A log line of level Error or Exception, with where the player was.
struct LoggedFault {
  engine::LogLevel level;
  std::string text;
  std::string where;
};

/// Plays a GameFixture at random. The scene it keeps coming back to is `home`: after a while
/// elsewhere it takes the game's own way back (the buttons' operations).
class RandomPlayer {
 public:
  RandomPlayer(std::uint64_t seed, std::string home, PlayerOdds odds = {});
  ~RandomPlayer();
  RandomPlayer(const RandomPlayer&) = delete;
  RandomPlayer& operator=(const RandomPlayer&) = delete;

  testing_support::GameFixture& game() { return *game_; }
  engine::Runtime& runtime() { return game_->runtime; }
  TapRandom& random() { return random_; }

  /// Runs one frame of random play; false (with a test failure) when the frame threw.
  bool Step();
  /// Runs `frames` frames of random play; stops at the first frame that threw.
  bool Play(int frames);
  /// Runs frames without random input (still returning home), for settling.
  bool Quiet(int frames);
  /// Ends the game (its runtime and scenes); only the player's records stay. Another game may
  /// then be made: a single runtime lives at a time.
  void EndGame() { game_.reset(); }
  /// Lets go of every held touch and key.
  void ReleaseAll();

  /// Taps the centre of the shown button bound to `binding` through the input queue (the
  /// nearest item there takes it, as for a player); false when no such button is shown.
  bool TapBindingCentre(const std::string& binding);
  /// Runs the game's way towards `home` from the current scene (one step of it).
  void StepTowardHome();

  /// "seed S, frame F, scene X" and the last actions, for failure messages.
  std::string Where() const;
  /// Every Error and Exception line logged while playing.
  const std::vector<LoggedFault>& faults() const { return faults_; }
  /// Log lines (any level) containing `text` since the player started.
  int CountLog(const std::string& text) const;
  /// The bindings of every button the player tapped, with how often.
  const std::map<std::string, int>& tapped() const { return tapped_; }
  /// Frames that ended in each scene.
  const std::map<std::string, int>& scenesSeen() const { return scenes_; }
  std::uint64_t seed() const { return seed_; }
  /// How often the scene at the end of a frame differed from the frame before.
  int sceneChanges() const { return sceneChanges_; }
  /// Frames played.
  int frames() const { return frame_; }
  /// Frames after which the player heads home again.
  int awayLimit = 240;
  /// How often each action starts.
  PlayerOdds odds;
  /// Called after every frame (tests watch the game with it).
  std::function<void()> onFrame;

 private:
  struct Gesture {
    engine::Vec2 at;
    engine::Vec2 velocity;  // canvas units a frame while dragging
    int framesLeft = 0;
    bool jitter = false;
  };
  void Note(std::string action);
  void StartActions();
  void MoveGestures();
  void Press(long long pointer, engine::Vec2 at, int holdFrames, engine::Vec2 velocity,
             bool jitter);
  long long FreePointer() const;
  void TapRandomButton();
  void ChangeSpeed();
  void Burst();
  bool RunFrame(double delta);
  void Push(engine::InputEvent::Kind kind, engine::Vec2 at, long long pointer);

  std::uint64_t seed_;
  std::string home_;
  TapRandom random_;
  std::unique_ptr<testing_support::GameFixture> game_;
  std::map<long long, Gesture> gestures_;
  std::map<long long, int> heldKeys_;  // pan key -> frames left
  std::deque<std::string> trace_;
  std::vector<LoggedFault> faults_;
  std::vector<std::string> lines_;
  std::map<std::string, int> tapped_;
  std::map<std::string, int> scenes_;
  std::string lastScene_;
  int sceneChanges_ = 0;
  int frame_ = 0;
  int away_ = 0;
  int subscription_ = -1;
};

/// Copies every key of a store into another, integers as integers.
void CopyStore(const engine::KeyValueStore& from, engine::KeyValueStore& to);

}  // namespace robustness
