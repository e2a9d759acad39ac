#pragma once
// A forked copy of the test that runs one body of code and reports to the test through a pipe:
// for games killed at a chosen moment and for steps that need a process of their own (a private
// mount). The child leaves with _exit, never returning into the test runner; the parent kills
// or waits for it and reaps it.

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>

namespace testing_support {

class ChildProcess {
 public:
  /// Forks and runs `body(fd)` in the child, `fd` being the write end of the pipe; the child's
  /// exit code is what `body` returns (99 when it throws).
  template <typename Body>
  explicit ChildProcess(Body body) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int code = 1;
      try {
        code = body(fds[1]);
      } catch (...) {
        code = 99;
      }
      _exit(code);
    }
    close(fds[1]);
    readFd_ = fds[0];
  }
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0 && readFd_ >= 0; }

  /// Reads one message; false when the child closed the pipe (it died or exited).
  bool Read(std::int32_t* message);
  /// Kills the child with SIGKILL and waits for it; returns its wait status.
  int Kill();
  /// Waits for the child to end by itself; returns its wait status.
  int Wait();

 private:
  int Reap();

  pid_t pid_ = -1;
  int readFd_ = -1;
  int status_ = 0;
};

/// Sends one message from the child to the parent; false when the pipe is closed.
bool Send(int fd, std::int32_t message);

/// Blocks the child until it is killed.
[[noreturn]] void WaitForTheEnd();

/// Whether a wait status says the process was killed with SIGKILL.
bool KilledBySigkill(int status);

}  // namespace testing_support
