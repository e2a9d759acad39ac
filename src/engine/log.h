#pragma once
// The runtime's log: lines from any thread, delivered to subscribers on the game thread.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int { Info, Warning, Error, Exception };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  using Subscriber = std::function<void(const LogLine&)>;
  /// The longest line kept, in bytes; a longer one is cut, saying how long it was.
  static constexpr std::size_t kMaxLineBytes = 2048;
  /// How many of the last lines Recent() keeps.
  static constexpr std::size_t kRecentLines = 200;

  /// Queues a line; safe from any thread. Lines from the game thread are delivered at once.
  /// Bytes that are no UTF-8 and control characters other than tab and line feed are written
  /// as \xNN (a damaged save's text is logged as it can be read).
  /// A line the same as the last one (for warnings and errors: differing only in its numbers)
  /// is held back and counted: "(N more lines like the one above)" follows when a different line
  /// comes, or at the first frame's Pump without one.
  static void Write(LogLevel level, std::string text);
  static void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
  static void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
  static void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
  static void Exception(std::string text) { Write(LogLevel::Exception, std::move(text)); }

  /// Adds a subscriber; returns an id for Unsubscribe.
  static int Subscribe(Subscriber subscriber);
  static void Unsubscribe(int id);

  /// Delivers lines queued by other threads (the runtime calls it each frame).
  static void Pump();
  /// Marks the calling thread as the game thread.
  static void SetGameThread();
  /// Echo every line to standard error as well (on by default; tests may turn it off).
  static void SetEcho(bool echo);
  /// The last lines written, oldest first (at most kRecentLines), for tests and the overlay.
  static std::vector<LogLine> Recent();
  static void ClearRecent();
};

}  // namespace engine
