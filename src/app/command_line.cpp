/*
 * Declares the program's options with CLI11 and parses them straight into the caller's
 * CommandLine. An option that is not given leaves its field at the default from the struct.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace app {

std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& options) {
  CLI::App cli{"Formicary: dig a nest, raise an ant colony and hold it against its enemies."};
  cli.add_flag("--headless", options.headless, "run without a window (needs --script)");
  cli.add_flag("--debug-overlays", options.debugOverlays,
               "show the log and frame-rate overlays (F3 switches them)");
  cli.add_option("--script", options.script, "run an automation scenario, one command a line")
      ->check(CLI::ExistingFile);
  cli.add_option("--data-dir", options.dataDir, "folder of the saved game and settings");
  // Goes through a callback because the seed is optional: without --seed it stays empty and
  // GameMain takes the seed from the clock.
  cli.add_option_function<std::uint64_t>(
      "--seed", [&](std::uint64_t s) { options.seed = s; }, "seed of the random numbers");
  cli.add_option("--clock", options.clockText, "start the wall clock at local YYYY-MM-DDTHH:MM:SS");
  cli.add_option("--system-language", options.language,
                 "language tag the device reports (en, ko, ja, zh-Hans, ...)");
  // The lower bound matters: GameMain divides by this value, so 60 gives steps of 1/60 second and
  // 0 must not get through.
  cli.add_option("--fps", options.fps, "frames a second of the headless clock")
      ->check(CLI::Range(1, 1000));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Also the way out for --help, which CLI11 reports as a ParseError with exit code 0; exit
    // prints the text and returns the code.
    return cli.exit(e);
  }
  if (options.headless && options.script.empty()) {
    std::cerr << "formicary: --headless needs --script FILE\n";
    return 1;
  }
  return std::nullopt;
}

}  // namespace app
