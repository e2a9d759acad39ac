// The runtime's log keeps a flood readable: a line is cut at its cap, and a warning that
// comes again and again is one line and a count.

#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;

class LogTest : public ::testing::Test {
 protected:
  LogTest() {
    Log::SetEcho(false);
    Log::ClearRecent();
    subscription =
        Log::Subscribe([this](const engine::LogLine& line) { seen.push_back(line.text); });
  }
  ~LogTest() override {
    Log::Unsubscribe(subscription);
    Log::ClearRecent();
    Log::SetEcho(true);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& line : Log::Recent()) out.push_back(line.text);
    return out;
  }
  int subscription = 0;
  std::vector<std::string> seen;
};

TEST_F(LogTest, ALongLineIsCutAtItsCapSayingHowLongItWas) {
  Log::Warning("value: " + std::string(10 * 1024 * 1024, 'x'));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_LT(seen[0].size(), Log::kMaxLineBytes + 64);
  EXPECT_EQ(seen[0].rfind("value: xxx", 0), 0u);
  EXPECT_NE(seen[0].find("[... cut, 10485767 bytes in all]"), std::string::npos) << seen[0];
  // A cut never splits a letter: 3-byte letters on both sides of the cap.
  Log::Info(std::string(1, 'a') + [] {
    std::string s;
    for (int i = 0; i < 1000; ++i) s += "\xEA\xB0\x9C";  // 개
    return s;
  }());
  const std::string& cut = seen.back();
  const std::size_t end = cut.find(" [... cut");
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ((end - 1) % 3, 0u) << "whole letters only";
  EXPECT_EQ(Log::Recent().back().text, cut);
}

TEST_F(LogTest, BytesThatAreNoTextAreWrittenEscaped) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain: abc", "plain: abc"},
      {"letters: \xEA\xB0\x9C\xE3\x81\x82 \xF0\x9F\x90\x9C",
       "letters: \xEA\xB0\x9C\xE3\x81\x82 \xF0\x9F\x90\x9C"},
      {"tab\tand\nline", "tab\tand\nline"},
      {"stray \xFF byte", "stray \\xFF byte"},
      {"cut letter \xEA\xB0", "cut letter \\xEA\\xB0"},
      {"overlong \xC0\xAF slash", "overlong \\xC0\\xAF slash"},
      {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
      {"beyond U+10FFFF \xF4\x90\x80\x80", "beyond U+10FFFF \\xF4\\x90\\x80\\x80"},
      {std::string("nul \0 byte", 10), "nul \\x00 byte"},
      {"escape \x1B[2J and \x7F", "escape \\x1B[2J and \\x7F"},
      {"\x80", "\\x80"},
      // A backslash the text really holds is doubled, so it never reads as an escaped byte.
      {"a real \\xFF and a stray \xFF", "a real \\\\xFF and a stray \\xFF"},
      {"C:\\ants\\", "C:\\\\ants\\\\"},
  };
  for (const Case& c : cases) {
    Log::Warning(c.in);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), c.out);
    EXPECT_EQ(Log::Recent().back().text, c.out);
    seen.clear();
    Log::Info("-");  // no case counts as a repeat of the one before
  }
  // From another thread too, and an escaped line is still cut at its cap on a letter.
  std::thread([] { Log::Error(std::string(4000, '\xFF')); }).join();
  Log::Pump();
  const std::string& cut = seen.back();
  EXPECT_EQ(cut.rfind("\\xFF\\xFF", 0), 0u) << cut.substr(0, 40);
  EXPECT_NE(cut.find("[... cut, 16000 bytes in all]"), std::string::npos) << cut.substr(2000);
}

TEST_F(LogTest, RepeatsOfOneWarningAreCountedNotRepeated) {
  for (int i = 0; i < 999999; ++i)
    Log::Warning("DiscoveryDate: entry " + std::to_string(i) +
                 " left out: kind 3 is listed already");
  Log::Warning("DiscoveryDate: entry 1 left out: 99 is no ant kind");  // another warning
  Log::Info("loaded");
  Log::Info("loaded");         // the same info line again
  Log::Info("loaded 2 ants");  // info lines count only when they are the same
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "DiscoveryDate: entry 0 left out: kind 3 is listed already",
                         "(999998 more lines like the one above)",
                         "DiscoveryDate: entry 1 left out: 99 is no ant kind",
                         "loaded",
                         "(1 more line like the one above)",
                         "loaded 2 ants",
                     }));
  EXPECT_EQ(seen, Texts()) << "subscribers (the overlay) see the same lines";
}

TEST_F(LogTest, ARunOfRepeatsIsToldOnceAFrameGoesByWithoutOne) {
  Log::Error("sound 1 cannot be played");
  Log::Error("sound 2 cannot be played");
  Log::Pump();  // the frame in which they came
  EXPECT_EQ(Texts(), (std::vector<std::string>{"sound 1 cannot be played"}));
  Log::Error("sound 3 cannot be played");  // the run goes on in the next frame
  Log::Pump();
  EXPECT_EQ(Texts().size(), 1u) << "a warning of every frame stays one line";
  Log::Pump();  // a frame without it
  EXPECT_EQ(Texts(), (std::vector<std::string>{"sound 1 cannot be played",
                                               "(2 more lines like the one above)"}));
  Log::Error("sound 4 cannot be played");  // a later one is shown again
  EXPECT_EQ(Texts().back(), "sound 4 cannot be played");
}

TEST_F(LogTest, LinesFromOtherThreadsAreCutAndCountedWhenDelivered) {
  std::thread other([] {
    for (int i = 0; i < 3; ++i)
      Log::Warning("socket " + std::to_string(i) + " " + std::string(5000, 'z'));
  });
  other.join();
  EXPECT_TRUE(seen.empty()) << "delivered on the game thread";
  Log::Pump();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("[... cut, 5009 bytes in all]"), std::string::npos);
  Log::Pump();
  EXPECT_EQ(seen.back(), "(2 more lines like the one above)");
}

}  // namespace
