#pragma once
// The log overlay: every message of the game's log as red text over the screen, for
// developers (drawn only while the overlay is shown).

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/overlay.h"
#include "engine/singleton_behaviour.h"

namespace ui {

/// The kinds of message as the overlay names them.
enum class LogType : std::int32_t { Error, Assert, Warning, Log, Exception };
/// "Error", "Assert", "Warning", "Log" or "Exception".
const char* LogTypeName(LogType type);
/// The overlay's kind for a line of the runtime's log (Info is "Log").
LogType LogTypeOf(engine::LogLevel level);

class LogManager : public engine::SingletonBehaviour<LogManager> {
 public:
  /// At most this many lines are kept; the oldest go first.
  static constexpr std::size_t kMaxLines = 500;
  /// The overlay's text size, in canvas units.
  static constexpr float kFontSize = 22;

  /// The lines, oldest first.
  std::deque<std::string> myLogQueue;

  /// All kept lines joined, as shown. Valid until the next message.
  std::string_view myLog() const { return std::string_view(text_).substr(start_); }

  ~LogManager() override;
  /// Registers the manager.
  void Awake() override;
  /// Turns the text red and subscribes to the runtime's log and the overlay's drawing passes.
  void OnEnable() override;
  void OnDisable() override;

  /// Appends "\n [Type] : message" and, for an exception, "\n" and its stack trace.
  void HandleLog(const std::string& logString, const std::string& stackTrace, LogType type);
  /// A drawing pass: the newest lines that fit on screen, as one label of the layout.
  void OnGUI(engine::Overlay& overlay) const;

  /// The overlay's text colour.
  engine::Color color{255, 255, 255, 255};

 private:
  void Enqueue(std::string line);
  // The joined text lives in text_ from start_ on: dropping the oldest line only moves start_,
  // and the dead front is cut away once it outgrows the live part, so a message costs its own
  // length, not the whole history's.
  std::string text_;
  std::size_t start_ = 0;
  int logSubscription_ = 0;
  int painter_ = 0;
};

/// The stack line an exception message carries: where it was caught ("Update: ..." gives
/// "  at Update"), or empty when the text says nothing of it.
std::string StackTraceOf(const std::string& exceptionText);

}  // namespace ui
