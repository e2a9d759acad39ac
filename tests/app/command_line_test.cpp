#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses `args` as the program's arguments after its name.
std::optional<int> Parse(std::vector<std::string> args, app::CommandLine& options) {
  args.insert(args.begin(), "formicary");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
}

const std::string kExistingFile = FORMICARY_SOURCE_DIR "/CMakeLists.txt";

TEST(CommandLine, WithoutArgumentsTheGameOpensItsWindowWithItsDefaults) {
  app::CommandLine options;
  EXPECT_EQ(Parse({}, options), std::nullopt);
  EXPECT_FALSE(options.headless);
  EXPECT_FALSE(options.debugOverlays);
  EXPECT_TRUE(options.script.empty());
  EXPECT_TRUE(options.dataDir.empty());
  EXPECT_FALSE(options.seed.has_value());
  EXPECT_EQ(options.fps, 60);
}

TEST(CommandLine, EveryOptionReachesTheGame) {
  app::CommandLine options;
  EXPECT_EQ(Parse({"--headless", "--script", kExistingFile, "--data-dir", "/tmp/colony", "--seed",
                   "18446744073709551615", "--clock", "2026-01-02T03:04:05", "--system-language",
                   "zh-Hant", "--fps", "1000", "--debug-overlays"},
                  options),
            std::nullopt);
  EXPECT_TRUE(options.headless);
  EXPECT_TRUE(options.debugOverlays);
  EXPECT_EQ(options.script, kExistingFile);
  EXPECT_EQ(options.dataDir, "/tmp/colony");
  EXPECT_EQ(options.seed, std::optional<std::uint64_t>(18446744073709551615u));
  EXPECT_EQ(options.clockText, "2026-01-02T03:04:05");
  EXPECT_EQ(options.language, "zh-Hant");
  EXPECT_EQ(options.fps, 1000);
}

TEST(CommandLine, HelpEndsTheProgramWellAndRefusalsEndItWithAFailure) {
  app::CommandLine help;
  EXPECT_EQ(Parse({"--help"}, help), 0);
  const std::vector<std::vector<std::string>> refused = {
      {"--headless"},                         // nothing to run without a window
      {"--script", "/no/such/scenario.txt"},  // a scenario that is not there
      {"--fps", "0"},                         // below one frame a second
      {"--fps", "1001"},                      // above the headless clock's range
      {"--fps", "sixty"},                     // not a number
      {"--window-size", "100"},               // an option the game does not have
      {"--data-dir"},                         // an option without its value
  };
  for (const auto& args : refused) {
    app::CommandLine options;
    const std::optional<int> code = Parse(args, options);
    ASSERT_TRUE(code.has_value()) << args.front();
    EXPECT_NE(*code, 0) << args.front();
  }
}

}  // namespace
