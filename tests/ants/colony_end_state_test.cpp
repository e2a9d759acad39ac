// A busy colony ends exactly where it always has: the colony benchmark's nest at a small size,
// run for a fixed time at fixed seeds, reaches the recorded state (cells dug and their progress,
// soil paid, every ant's cell, position, hit points and job; food and enemies where they were
// fought). The records were made by the game before its frame was made faster; a change that
// alters what any ant does or when shows up here.
//
// To record again after a deliberate change of the game's rules: FORMICARY_RECORD_COLONY=1.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../../bench/colony_nest.h"
#include "engine/log.h"

namespace {

std::string RecordPath(const std::string& name) {
  return std::string(FORMICARY_SOURCE_DIR) + "/tests/ants/colony_end_state/" + name + ".txt";
}

struct ColonyCase {
  const char* name;
  int ants;
  bool visitors;
  int frames;
};

class ColonyEndState : public testing::TestWithParam<ColonyCase> {};

TEST_P(ColonyEndState, IsTheRecordedOne) {
  const ColonyCase& c = GetParam();
  engine::Log::SetEcho(false);
  bench::ColonyNest nest(c.ants, c.visitors);
  nest.Run(c.frames);
  const std::string state = nest.EndState();
  if (std::getenv("FORMICARY_RECORD_COLONY")) {
    std::ofstream(RecordPath(c.name), std::ios::binary) << state;
    GTEST_SKIP() << "recorded " << RecordPath(c.name);
  }
  std::ifstream in(RecordPath(c.name), std::ios::binary);
  ASSERT_TRUE(in) << "no record " << RecordPath(c.name);
  std::stringstream recorded;
  recorded << in.rdbuf();
  // Compare line by line, so that a failure names the first thing that went differently.
  std::istringstream want(recorded.str()), got(state);
  std::string a, b;
  int lineNo = 1;
  for (; std::getline(want, a); ++lineNo) {
    ASSERT_TRUE(std::getline(got, b)) << "the colony's state ends early at line " << lineNo;
    ASSERT_EQ(a, b) << "first difference at line " << lineNo;
  }
  EXPECT_FALSE(std::getline(got, b)) << "the colony's state has more than the record: " << b;
}

INSTANTIATE_TEST_SUITE_P(
    Colony, ColonyEndState,
    testing::Values(
        // Workers digging the marked block (the benchmark's nest), two minutes in: part dug.
        ColonyCase{"diggers", 60, false, 2 * 60 * 60},
        // The same with food and enemies on the way: harvests and fights from contacts.
        ColonyCase{"visitors", 60, true, 90 * 60}),
    [](const testing::TestParamInfo<ColonyCase>& info) { return info.param.name; });

}  // namespace
