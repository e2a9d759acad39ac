#pragma once
// The program's command line. Its parser lives alone in command_line.cpp, so the command-line
// library is compiled once there and nowhere else.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// What the program is asked to do, as its command line says it.
struct CommandLine {
  bool headless = false;              ///< run without a window; needs a script
  bool debugOverlays = false;         ///< show the log and frame-rate overlays from the start
  std::string script;                 ///< automation scenario to run; empty: none
  std::string dataDir;                ///< folder of the saved game; empty: the platform's own
  std::string clockText;              ///< local start of the wall clock; empty: the real clock
  std::string language;               ///< language tag the device reports; empty: the device's own
  std::optional<std::uint64_t> seed;  ///< seed of the random numbers; none: from the clock
  int fps = 60;                       ///< frames a second of the headless clock
};

/// Reads `argv` into `options`. Returns the exit code when the program ends here (after
/// --help, or on an option it refuses, whose message is already printed), or none to run on.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& options);

}  // namespace app
