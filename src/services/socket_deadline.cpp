#include "services/socket_deadline.h"

namespace services {
namespace {

// Marks a step as under way for as long as it lives.
class RunningFlag {
 public:
  explicit RunningFlag(std::atomic<bool>& flag) : flag_(flag) { flag_ = true; }
  ~RunningFlag() { flag_ = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

 private:
  std::atomic<bool>& flag_;
};

}  // namespace

asio::error_code SocketDeadline::Run(const std::function<void()>& abort, const Start& start) {
  io_.restart();
  if (cancels_.load() > 0) return asio::error::operation_aborted;
  const RunningFlag running(running_);
  bool finished = false;
  asio::error_code result;
  start([&](const asio::error_code& error) {
    finished = true;
    result = error;
  });
  asio::error_code ending;
  const auto deadline = std::chrono::steady_clock::now() + timeout_;
  while (!finished) {
    // Cancel raises the count before it stops the context; reading the count after a restart
    // therefore never misses a stop meant for this step.
    if (io_.stopped()) io_.restart();
    if (cancels_.load() > 0) {
      ending = asio::error::operation_aborted;
      break;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      ending = asio::error::timed_out;
      break;
    }
    io_.run_one_for(deadline - now);
  }
  if (finished) return result;
  // Aborting ends the operation; its handler still has to run before `result` and `finished`
  // go out of scope.
  abort();
  while (!finished) {
    if (io_.stopped()) io_.restart();
    io_.run_one();
  }
  return ending;
}

void SocketDeadline::Cancel() {
  cancels_.fetch_add(1);
  io_.stop();
}

void SocketDeadline::Resume() {
  cancels_.fetch_sub(1);
}

}  // namespace services
