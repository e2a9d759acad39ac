/*
 * Parent's and child's ends of a pipe of fixed-size messages. Kill and Wait both end in Reap,
 * which clears pid_, so later calls, the destructor's included, return the stored status.
 */
#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstddef>

namespace testing_support {

ChildProcess::~ChildProcess() {
  Kill();
  if (readFd_ >= 0) close(readFd_);
}

bool ChildProcess::Read(std::int32_t* message) {
  std::size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(message);
  // A pipe may deliver part of a message, so reading goes on until it is whole; end of file midway
  // gives false.
  while (got < sizeof *message) {
    const ssize_t n = read(readFd_, bytes + got, sizeof *message - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

int ChildProcess::Kill() {
  if (pid_ <= 0) return status_;
  kill(pid_, SIGKILL);
  return Reap();
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return status_;
  return Reap();
}

int ChildProcess::Reap() {
  while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status_;
}

bool Send(int fd, std::int32_t message) {
  return write(fd, &message, sizeof message) == static_cast<ssize_t>(sizeof message);
}

void WaitForTheEnd() {
  for (;;) pause();
}

bool KilledBySigkill(int status) {
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testing_support
