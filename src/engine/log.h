#pragma once
// The runtime's log: lines from any thread, delivered to subscribers on the game thread.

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

  /// Queues a line; safe from any thread. Lines from the game thread are delivered at once.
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
  /// The last lines written, oldest first (at most 200), for tests and the overlay.
  static std::vector<LogLine> Recent();
  static void ClearRecent();
};

}  // namespace engine
