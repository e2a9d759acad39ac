#pragma once
// Blocking socket steps of the legacy login that end in time: each one runs until it is done,
// until its time-out, or until another thread cancels it.

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <system_error>

namespace services {

class SocketDeadline {
 public:
  /// Starts one asynchronous operation and hands its end to `done`.
  using Start = std::function<void(std::function<void(const asio::error_code&)> done)>;

  explicit SocketDeadline(asio::io_context& io) : io_(io) {}

  /// How long one step may take.
  void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
  std::chrono::milliseconds timeout() const { return timeout_; }

  /// Runs the operation that `start` begins, on the calling thread. When it takes longer than
  /// the time-out, `abort` ends it and the result is `timed_out`; when Cancel comes first,
  /// `operation_aborted`. `abort` must make the operation hand its end to `done` soon (a socket
  /// closed does, through the context) or at once (a name lookup left to finish on its own
  /// thread ends its step itself). One thread at a time.
  asio::error_code Run(const std::function<void()>& abort, const Start& start);

  /// From any thread: ends the step under way, and every step begun until Resume, with
  /// `operation_aborted`. Never touches the socket itself.
  void Cancel();
  /// Lets steps run again after a Cancel.
  void Resume();
  /// From any thread: whether a step is waiting on the network now.
  bool running() const { return running_.load(); }

 private:
  asio::io_context& io_;
  std::chrono::milliseconds timeout_{10000};
  std::atomic<int> cancels_{0};
  std::atomic<bool> running_{false};
};

}  // namespace services
