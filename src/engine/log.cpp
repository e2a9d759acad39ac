#include "engine/log.h"

#include <cstdio>
#include <deque>
#include <map>
#include <thread>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> pending;  // from other threads
  std::deque<LogLine> recent;
  std::map<int, Log::Subscriber> subscribers;
  int nextId = 1;
  std::thread::id gameThread = std::this_thread::get_id();
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Exception:
      return "exception";
  }
  return "?";
}

void Deliver(const LogLine& line) {
  auto& s = State();
  std::vector<Log::Subscriber> subscribers;
  {
    std::lock_guard lock(s.mutex);
    s.recent.push_back(line);
    if (s.recent.size() > 200) s.recent.pop_front();
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(line.level), line.text.c_str());
    for (auto& [id, fn] : s.subscribers) subscribers.push_back(fn);
  }
  for (auto& fn : subscribers) fn(line);
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
  auto& s = State();
  LogLine line{level, std::move(text)};
  if (std::this_thread::get_id() == s.gameThread) {
    Deliver(line);
    return;
  }
  std::lock_guard lock(s.mutex);
  s.pending.push_back(std::move(line));
}

int Log::Subscribe(Subscriber subscriber) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.subscribers.emplace(id, std::move(subscriber));
  return id;
}

void Log::Unsubscribe(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.subscribers.erase(id);
}

void Log::Pump() {
  auto& s = State();
  std::deque<LogLine> lines;
  {
    std::lock_guard lock(s.mutex);
    lines.swap(s.pending);
  }
  for (auto& line : lines) Deliver(line);
}

void Log::SetGameThread() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.gameThread = std::this_thread::get_id();
}

void Log::SetEcho(bool echo) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

std::vector<LogLine> Log::Recent() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return {s.recent.begin(), s.recent.end()};
}

void Log::ClearRecent() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.recent.clear();
}

}  // namespace engine
