// Sends one login to the character server, to try the legacy login by hand:
//   formicary_legacy_login --id NAME [--host HOST] [--port 5566] [--timeout SECONDS]
// The password is read from standard input (without echo at a terminal), never from the
// command line, where other users of the machine could read it.

#include <termios.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>

#include "engine/log.h"
#include "services/communication.h"
#include "services/service_settings.h"

namespace {

std::string ReadPassword() {
  const bool terminal = isatty(STDIN_FILENO) != 0;
  termios saved{};
  if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::cerr << "password: " << std::flush;
  }
  std::string password;
  std::getline(std::cin, password);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << "\n";
  }
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Sends one login message to the character server."};
  std::string host = services::CharacterServerHost();
  std::uint16_t port = services::communication::kPort;
  std::string id;
  app.add_option("--host", host, "character server host (default: the build's setting)");
  app.add_option("--port", port, "character server port")->capture_default_str();
  app.add_option("--id", id, "user id")->required();
  double timeout =
      std::chrono::duration<double>(services::communication::Instance().timeout()).count();
  app.add_option("--timeout", timeout, "seconds the connect or the write may take")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  if (host.empty()) {
    std::cerr << "no character server host: the build sets none, pass --host\n";
    return 2;
  }

  const std::string password = ReadPassword();
  try {
    auto& link = services::communication::Instance();
    link.SetTimeout(std::chrono::milliseconds(static_cast<long long>(timeout * 1000)));
    link.connect(host, port);
    link.login(id, password);
    link.close();
  } catch (const std::exception& e) {
    std::cerr << "login failed: " << e.what() << "\n";
    return 1;
  }
  engine::Log::Pump();
  return 0;
}
