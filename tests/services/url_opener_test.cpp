/*
 * Checks which addresses count as web addresses and how an accepted one is passed to an opener
 * program. A temporary shell script stands in for the opener and writes down the arguments it
 * receives. Refused addresses and an opener that cannot be started are told apart by their log
 * lines.
 */
#include "services/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.h"

namespace {

bool Logged(const std::string& part) {
  for (const auto& line : engine::Log::Recent())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(UrlOpenerTest, OnlyWebAddressesAreHandedOn) {
  struct Case {
    std::string url;
    bool web;
  };
  // The scheme may be in capitals, but a host must follow it, and blanks or line breaks are
  // refused. A leading dash could be taken for an option by the opener.
  const Case cases[] = {
      {"https://store.example/details?id=formicary&hl=en", true},
      {"HTTP://store.example/", true},
      {"market://details?id=formicary", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://store.example/", false},
      {"https://", false},
      {"https://store.example/a b", false},
      {"https://store.example/\n", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(services::IsWebAddress(c.url), c.web) << c.url;
}

TEST(UrlOpenerTest, TheAddressArrivesAsOneArgumentWithoutAShell) {
  char folder[] = "/tmp/formicary-opener-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string script = std::string(folder) + "/opener";
  const std::string out = std::string(folder) + "/out";
  {
    // The inner scope closes the script before it is run; otherwise its text might still be
    // buffered, and Linux refuses to execute a file open for writing.
    std::ofstream file(script);
    file << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out << "\"\n";
  }
  ASSERT_EQ(chmod(script.c_str(), 0700), 0);

  const std::string hostile = "https://x.test/?q=a b;echo shell&$(echo shell)`echo shell`'\"";
  const auto pid = services::SpawnWithArgument(script, hostile);
  ASSERT_TRUE(pid.has_value());
  int status = 0;
  ASSERT_EQ(waitpid(*pid, &status, 0), *pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream file(out);
  std::stringstream text;
  text << file.rdbuf();
  // The script prints its argument count first, so a split at the blank would change the 1, and an
  // expansion would change the text.
  EXPECT_EQ(text.str(), "1\n" + hostile + "\n");
  std::remove(out.c_str());
  std::remove(script.c_str());
  rmdir(folder);
}

TEST(UrlOpenerTest, RefusalsAndAMissingOpenerAreLogLines) {
  engine::Log::SetEcho(false);
  engine::Log::ClearRecent();
  services::DesktopUrlOpener opener("/nonexistent/formicary-opener");
  EXPECT_FALSE(opener.Open("market://details?id=formicary"));
  EXPECT_TRUE(Logged("not a web address"));
  // This must come before the second Open, whose failed start writes that very line.
  EXPECT_FALSE(Logged("could not start"));
  EXPECT_FALSE(opener.Open("https://store.example/formicary"));
  EXPECT_TRUE(Logged("could not start /nonexistent/formicary-opener"));
  engine::Log::SetEcho(true);
}

}  // namespace
