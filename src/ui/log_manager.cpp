/*
 * Keeps a bounded history of log messages and draws its newest part. While the manager is enabled,
 * log lines arrive through a subscription and pass through HandleLog into Enqueue, which adds them
 * to both myLogQueue and text_; the painter callback reads the joined text. The two must stay in
 * step, because the size of each entry dropped from the queue is what moves start_ forward.
 */
#include "ui/log_manager.h"

#include <algorithm>

#include "engine/runtime.h"

namespace ui {

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

LogType LogTypeOf(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Info:
      return LogType::Log;
    case engine::LogLevel::Warning:
      return LogType::Warning;
    case engine::LogLevel::Error:
      return LogType::Error;
    case engine::LogLevel::Exception:
      return LogType::Exception;
  }
  return LogType::Log;
}

std::string StackTraceOf(const std::string& exceptionText) {
  // Every dispatch boundary logs "<where>: <what>"; the where is all the trace there is.
  const std::size_t colon = exceptionText.find(": ");
  // Only the first ": " counts, so "Load: a: b" gives "  at Load".
  if (colon == std::string::npos || colon == 0) return {};
  return "  at " + exceptionText.substr(0, colon);
}

LogManager::~LogManager() {
  // OnDisable sets the id to 0, so this acts only on a manager destroyed while still subscribed.
  if (logSubscription_ != 0) engine::Log::Unsubscribe(logSubscription_);
}

void LogManager::Awake() {
  CheckInstance();
}

void LogManager::OnEnable() {
  color = {255, 0, 0, 255};
  engine::Ref<LogManager> self(this);
  // An id of 0 means not subscribed; the check keeps a repeated enable from delivering each
  // message twice.
  if (logSubscription_ == 0)
    logSubscription_ = engine::Log::Subscribe([self](const engine::LogLine& line) {
      if (LogManager* manager = self.Get())
        manager->HandleLog(line.text,
                           line.level == engine::LogLevel::Exception ? StackTraceOf(line.text) : "",
                           LogTypeOf(line.level));
    });
  if (painter_ == 0)
    painter_ = runtime().overlay().AddPainter([self](engine::Overlay& overlay) {
      if (const LogManager* manager = self.Get()) manager->OnGUI(overlay);
    });
}

void LogManager::OnDisable() {
  if (logSubscription_ != 0) engine::Log::Unsubscribe(logSubscription_);
  logSubscription_ = 0;
  if (painter_ != 0) runtime().overlay().RemovePainter(painter_);
  painter_ = 0;
}

void LogManager::HandleLog(const std::string& logString, const std::string& stackTrace,
                           LogType type) {
  Enqueue("\n [" + std::string(LogTypeName(type)) + "] : " + logString);
  // An exception takes two queue entries, so it counts twice towards kMaxLines.
  if (type == LogType::Exception) Enqueue("\n" + stackTrace);
}

void LogManager::Enqueue(std::string line) {
  text_ += line;
  myLogQueue.push_back(std::move(line));
  while (myLogQueue.size() > kMaxLines) {
    start_ += myLogQueue.front().size();
    myLogQueue.pop_front();
  }
  // With 1000 bytes in text_, a start_ of 501 leaves 499 live and triggers the cut; 500 does not.
  // start_ never passes the end, so the subtraction can't wrap.
  if (start_ > text_.size() - start_) {
    text_.erase(0, start_);
    start_ = 0;
  }
}

void LogManager::OnGUI(engine::Overlay& overlay) const {
  // Only the newest lines that fit are handed to the overlay: the whole history at a size
  // that fits the screen could not be read.
  const int fit =
      static_cast<int>((engine::kCanvasHeight * 0.9f) / engine::Overlay::LineHeight(kFontSize));
  const std::string_view all = myLog();
  std::size_t from = all.size();
  int lines = 0;
  // Walks back one line break at a time, so a message with breaks of its own counts as several
  // lines. For "\nA\nB" and room for one line, from goes from 4 to 2 and "\nB" is drawn.
  while (from > 0 && lines < fit) {
    const std::size_t brk = all.rfind('\n', from - 1);
    ++lines;
    if (brk == std::string_view::npos) {
      from = 0;
      break;
    }
    from = brk;
  }
  if (from >= all.size()) return;
  overlay.LayoutLabel(std::string(all.substr(from)), kFontSize, color);
}

}  // namespace ui
