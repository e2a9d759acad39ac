/*
 * Fetches a page over TLS twice from one local server and checks that the certificate alone
 * decides the outcome. The test makes a self-signed certificate in a temporary folder, starts
 * openssl s_server as a child process and reads the port from the child's output. The first fetch
 * uses the default policy and must fail; the second names the certificate as its CA file and must
 * succeed.
 */
#include "services/page_download.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

/// Runs a program with its arguments; its process id, with its standard output on `outFd`
/// when that is given.
std::optional<pid_t> Spawn(const std::vector<std::string>& args, int* outFd = nullptr) {
  // The pointers borrow from args, so its strings must stay unchanged until the spawn call
  // returns.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  int pipeFds[2] = {-1, -1};
  if (outFd) {
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (outFd) {
    // If the parent kept this write end open, a read after the child's end would block instead of
    // reporting end of file.
    close(pipeFds[1]);
    *outFd = pipeFds[0];
  }
  if (error != 0) return std::nullopt;
  return pid;
}

// A program that cannot be started, dies by a signal or exits non-zero gives false, so the test
// can skip where openssl is absent.
bool RunToEnd(const std::vector<std::string>& args) {
  const auto pid = Spawn(args);
  int status = 0;
  return pid && waitpid(*pid, &status, 0) == *pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An https server on 127.0.0.1 with a self-signed certificate, run by the openssl tool.
TEST(PageDownloadTest, HttpsChecksTheServersCertificate) {
  char folder[] = "/tmp/formicary-tls-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string cert = std::string(folder) + "/cert.pem";
  const std::string key = std::string(folder) + "/key.pem";
  if (!RunToEnd({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                 "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", cert, "-days",
                 "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}))
    GTEST_SKIP() << "no openssl tool to make a certificate";

  int out = -1;
  const auto server = Spawn({"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", cert, "-key",
                             key, "-www", "-naccept", "2"},
                            &out);
  ASSERT_TRUE(server.has_value());
  // It prints "ACCEPT 127.0.0.1:PORT" once it listens.
  std::string printed;
  char c = 0;
  // While printed is empty, the missing ACCEPT settles the condition before back() is reached.
  while (printed.find("ACCEPT") == std::string::npos || printed.back() != '\n') {
    if (read(out, &c, 1) != 1) break;
    printed += c;
  }
  // With port 40001 the colon is at 16 and the size, newline included, is 23, so 23 - 16 - 2 = 5
  // characters are taken.
  const auto colon = printed.rfind(':');
  ASSERT_NE(colon, std::string::npos) << printed;
  const std::string url =
      "https://127.0.0.1:" + printed.substr(colon + 1, printed.size() - colon - 2) + "/";

  const std::atomic<bool> cancel{false};
  const services::DownloadPolicy shipped;
  const services::PageResult untrusted = services::FetchPage(url, shipped, cancel);
  EXPECT_FALSE(untrusted.ok);
  EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;
  EXPECT_TRUE(untrusted.text.empty());

  // The same server, trusted: so the refusal above was the certificate's.
  services::DownloadPolicy trusting;
  trusting.caFile = cert;
  const services::PageResult trusted = services::FetchPage(url, trusting, cancel);
  EXPECT_TRUE(trusted.ok) << trusted.error;
  EXPECT_FALSE(trusted.text.empty());

  // The server may already have ended after its two connections; its process id stays reserved
  // until waitpid collects it.
  kill(*server, SIGTERM);
  int status = 0;
  waitpid(*server, &status, 0);
  close(out);
  std::remove(cert.c_str());
  std::remove(key.c_str());
  rmdir(folder);
}

}  // namespace
