// The contact broad phase finds exactly the overlapping pairs whose layers meet, once each, in
// scattered, crowded and far-flung layouts, and never tests ants against ants.

#include "engine/contact_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

using engine::ContactBox;
using engine::ContactGrid;

constexpr std::uint32_t kAnt = 2;

ContactGrid::Pairs BruteForce(const std::vector<ContactBox>& boxes) {
  ContactGrid::Pairs pairs;
  for (std::uint32_t i = 0; i < boxes.size(); ++i)
    for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
      const ContactBox& a = boxes[i];
      const ContactBox& b = boxes[j];
      if (!(a.layer & b.mask) || !(b.layer & a.mask)) continue;
      if (a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY)
        pairs.emplace_back(i, j);
    }
  return pairs;
}

ContactGrid::Pairs Found(ContactGrid& grid, const std::vector<ContactBox>& boxes) {
  ContactGrid::Pairs pairs;
  grid.Overlaps(boxes, pairs);
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

ContactBox Box(float x, float y, float half, bool ant) {
  return {x - half, x + half, y - half, y + half, ant ? kAnt : 1u, ant ? ~kAnt : ~0u};
}

struct Layout {
  const char* name;
  float spreadX, spreadY;  // how far apart the centres may lie
  float minHalf, maxHalf;  // half sizes
  int boxes;
};

TEST(ContactGrid, FindsEveryMeetingOverlapOnce) {
  const Layout layouts[] = {
      {"scattered over the nest", 5856, 6720, 20, 20, 400},
      {"one crowded column", 10, 3000, 20, 20, 400},
      {"one crowded cell", 10, 10, 20, 20, 300},
      {"mixed sizes", 2000, 2000, 1, 300, 400},
      {"touching edges on a lattice", 0, 0, 20, 20, 0},
      {"far apart", 1e9f, 1e9f, 20, 20, 200},
  };
  ContactGrid grid;  // reused, as the runtime reuses it every frame
  std::mt19937 random(7);
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    std::vector<ContactBox> boxes;
    std::uniform_real_distribution<float> x(0, layout.spreadX), y(0, layout.spreadY),
        half(layout.minHalf, layout.maxHalf);
    for (int i = 0; i < layout.boxes; ++i)
      boxes.push_back(Box(x(random), y(random), half(random), i % 5 != 0));
    if (layout.boxes == 0)  // boxes 40 wide, 40 apart: edges touch, nothing overlaps but twins
      for (int i = 0; i < 100; ++i) {
        boxes.push_back(
            Box(static_cast<float>(i % 10) * 40, static_cast<float>(i / 10) * 40, 20, false));
        if (i % 7 == 0) boxes.push_back(boxes.back());
      }
    const ContactGrid::Pairs want = BruteForce(boxes);
    EXPECT_EQ(Found(grid, boxes), want);
    if (layout.boxes == 300) {
      EXPECT_GT(want.size(), 1000u);  // the crowd really overlaps
    }
  }
}

TEST(ContactGrid, AntsMeetOnlyWhatIsNotAnAnt) {
  // A thousand ants on one spot and one food item among them: a thousand pairs, all with it.
  std::vector<ContactBox> boxes(1000, Box(100, 100, 20, true));
  boxes.push_back(Box(110, 90, 20, false));
  ContactGrid grid;
  const ContactGrid::Pairs pairs = Found(grid, boxes);
  ASSERT_EQ(pairs.size(), 1000u);
  for (const auto& [a, b] : pairs) EXPECT_EQ(b, 1000u);
}

TEST(ContactGrid, BoxesThatAreNotFiniteMeetNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<ContactBox> boxes = {Box(0, 0, 20, false),
                                   Box(5, 5, 20, false),
                                   Box(nan, 0, 20, false),
                                   {-inf, inf, -inf, inf, 1, ~0u}};
  ContactGrid grid;
  EXPECT_EQ(Found(grid, boxes), (ContactGrid::Pairs{{0, 1}}));
  EXPECT_TRUE(Found(grid, {}).empty());
}

}  // namespace
