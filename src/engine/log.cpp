#include "engine/log.h"

#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <thread>

#include "engine/utf8.h"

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
  // The last line delivered, by level and shape, and how many like it were held back since.
  LogLevel lastLevel = LogLevel::Info;
  std::string lastShape;
  bool anyDelivered = false;
  long long repeats = 0;
  bool repeatedSincePump = false;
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

// A line with every run of digits as one '#': lines that differ only in their numbers (the
// same warning for entry 1, 2, 3...) count as repeats of one another.
std::string ShapeOf(const std::string& text) {
  std::string shape;
  shape.reserve(text.size());
  auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!digit(i))
      shape += text[i];
    else if (i == 0 || !digit(i - 1))
      shape += '#';
  }
  return shape;
}

// The line as any screen or terminal can show it: bytes that are no UTF-8 (text read back from
// a damaged save) and control characters other than tab and line feed are written as \xNN, and
// a backslash as two, so that a line's own "\x41" and an escaped byte never read alike.
std::string Escaped(std::string text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  auto plain = [](unsigned char byte) {
    return byte >= 0x20 ? byte != 0x7F && byte != '\\' : byte == '\t' || byte == '\n';
  };
  std::string out;
  bool changed = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t from = i;
    const auto lead = static_cast<unsigned char>(text[i]);
    DecodeUtf8(text, i);
    const bool malformed = lead >= 0x80 && i == from + 1;
    if (!malformed && (lead >= 0x80 || plain(lead))) {
      if (changed) out.append(text, from, i - from);
      continue;
    }
    if (!changed) {
      out.assign(text, 0, from);
      changed = true;
    }
    if (lead == '\\') {
      out += "\\\\";
      continue;
    }
    out += "\\x";
    out += kHex[lead >> 4];
    out += kHex[lead & 0xF];
  }
  return changed ? out : text;
}

// Cuts a line longer than the cap at a letter's boundary and says how long it was.
std::string Capped(std::string text) {
  if (text.size() <= Log::kMaxLineBytes) return text;
  std::size_t cut = Log::kMaxLineBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  const std::size_t whole = text.size();
  text.resize(cut);
  text += " [... cut, " + std::to_string(whole) + " bytes in all]";
  return text;
}

// Under the lock: keeps the line and echoes it; the caller hands it to the subscribers.
void Keep(LogState& s, const LogLine& line) {
  s.recent.push_back(line);
  if (s.recent.size() > Log::kRecentLines) s.recent.pop_front();
  if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(line.level), line.text.c_str());
}

// Under the lock: the line that tells how many repeats were held back, if any.
std::optional<LogLine> TakeRepeats(LogState& s) {
  if (s.repeats == 0) return std::nullopt;
  LogLine summary{s.lastLevel, "(" + std::to_string(s.repeats) + " more " +
                                   (s.repeats == 1 ? "line" : "lines") + " like the one above)"};
  s.repeats = 0;
  Keep(s, summary);
  return summary;
}

void Hand(const std::vector<Log::Subscriber>& subscribers, const LogLine& line) {
  for (auto& fn : subscribers) fn(line);
}

void Deliver(const LogLine& line) {
  auto& s = State();
  std::vector<Log::Subscriber> subscribers;
  std::optional<LogLine> summary;
  {
    std::lock_guard lock(s.mutex);
    // Warnings and errors that differ only in their numbers are one warning; other lines
    // repeat only when they are the same.
    const bool byShape = line.level == LogLevel::Warning || line.level == LogLevel::Error;
    std::string shape = byShape ? ShapeOf(line.text) : line.text;
    if (s.anyDelivered && line.level == s.lastLevel && shape == s.lastShape) {
      ++s.repeats;
      s.repeatedSincePump = true;
      return;
    }
    summary = TakeRepeats(s);
    s.anyDelivered = true;
    s.lastLevel = line.level;
    s.lastShape = std::move(shape);
    Keep(s, line);
    for (auto& [id, fn] : s.subscribers) subscribers.push_back(fn);
  }
  if (summary) Hand(subscribers, *summary);
  Hand(subscribers, line);
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
  auto& s = State();
  LogLine line{level, Capped(Escaped(std::move(text)))};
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
  // A run of repeats that came to an end in the last frame is told now; one that goes on is
  // told when it ends, so a warning of every frame stays one line.
  std::vector<Log::Subscriber> subscribers;
  std::optional<LogLine> summary;
  {
    std::lock_guard lock(s.mutex);
    if (!s.repeatedSincePump) {
      summary = TakeRepeats(s);
      if (summary) s.anyDelivered = false;  // the same line later is shown again
      for (auto& [id, fn] : s.subscribers) subscribers.push_back(fn);
    }
    s.repeatedSincePump = false;
  }
  if (summary) Hand(subscribers, *summary);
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
  s.anyDelivered = false;
  s.repeats = 0;
  s.repeatedSincePump = false;
}

}  // namespace engine
