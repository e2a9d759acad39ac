#pragma once
// The automation interface: runs a scenario file one command a line.
//
//   frames N | wait S | wait-scene NAME S | click NAME | key escape | clock +S | clock ISO |
//   camera X Y | press X Y | press-button NAME | dump FILE|- | dump-touch FILE |
//   screenshot FILE.png | wait-file PATH S | serve DIR S | quit
//   (later parts of the game add their commands)
//
// `serve DIR S` hands the run to a driver outside the game: every frame it looks for DIR/request,
// runs its lines as commands, answers in DIR/reply ("ok" or "error: ..."), and goes on running
// frames until a request says `end` (fails after S seconds without a request).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/runtime.h"

namespace app {

class ScriptRunner {
 public:
  /// Runs one frame; false once the game wants to stop (window closed, quit).
  using FrameFn = std::function<bool()>;
  /// A command: gets the words after the command name; returns an error text, empty on success.
  using Command = std::function<std::string(const std::vector<std::string>& args)>;

  ScriptRunner(engine::Runtime& runtime, FrameFn frame, double fps);

  /// Adds or replaces a command.
  void AddCommand(const std::string& name, Command command);
  /// Runs a script file. Returns 0, or 1 after printing which line failed and why.
  int RunFile(const std::string& path);
  /// Runs script text (`source` names it in messages).
  int RunText(const std::string& text, const std::string& source);
  /// True once `quit` ran or the game stopped.
  bool Finished() const { return finished_; }

 private:
  std::string Execute(const std::vector<std::string>& words);
  std::string Serve(const std::string& dir, double idleSeconds);
  bool Step();

  engine::Runtime& runtime_;
  FrameFn frame_;
  [[maybe_unused]] double fps_;  // the frame rate the script's times are counted in
  std::map<std::string, Command> commands_;
  bool finished_ = false;
};

/// A press and a release at a canvas point, through the runtime's hit test as a finger's.
void PressAt(engine::Runtime& runtime, engine::Vec2 canvas);
/// Presses `item` where a finger can reach it now: its centre, or a part near its edges that
/// nothing covers. Otherwise an error naming `what` and why (off screen, or under what).
std::string PressItem(engine::Runtime& runtime, const engine::TouchItem& item,
                      const std::string& what);

/// Splits a script line into words; `#` starts a comment. Double quotes group words.
std::vector<std::string> SplitScriptLine(const std::string& line);

}  // namespace app
