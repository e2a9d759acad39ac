/*
 * Hands a link to another program after checking its form. Open starts the opener directly, and a
 * detached thread waits for it to exit, so the caller does not block on it. In an Emscripten build
 * the browser opens the link instead and no process is started.
 */
#include "services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In a page a link opens in a new tab, apart from the game's.
EM_JS(void, formicary_open_link, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });
#endif

extern char** environ;

namespace services {

bool IsWebAddress(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  const std::size_t rest = startsWithNoCase("https://") ? 8 : startsWithNoCase("http://") ? 7 : 0;
  if (rest == 0 || url.size() == rest) return false;
  // Read as unsigned, since bytes from 0x80 up could otherwise be negative and fail the
  // control-character test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

std::optional<pid_t> SpawnWithArgument(const std::string& program, const std::string& argument) {
  // The argument array takes non-const pointers, so both strings are copied into writable,
  // null-terminated buffers that outlive the spawn call.
  std::vector<char> programText(program.begin(), program.end());
  programText.push_back('\0');
  std::vector<char> argumentText(argument.begin(), argument.end());
  argumentText.push_back('\0');
  char* argv[] = {programText.data(), argumentText.data(), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value, not through errno; a program name without a slash is
  // looked up in PATH.
  const int error = posix_spawnp(&pid, programText.data(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine::Log::Warning("could not start " + program + ": " +
                         std::error_code(error, std::generic_category()).message());
    return std::nullopt;
  }
  return pid;
}

bool DesktopUrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Log::Warning("not opened: the store link is not a web address");
    return false;
  }
#ifdef __EMSCRIPTEN__
  formicary_open_link(url.c_str());
  return true;
#endif
  const auto pid = SpawnWithArgument(program_, url);
  if (!pid) return false;
  // The opener hands the address on and exits; reap it so no zombie stays behind.
  std::thread([child = *pid] {
    // A signal can interrupt the wait before the child ends, hence the retry on EINTR. The exit
    // status is not used, so Open's true means only that the opener started.
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace services
