// Packing sprites into atlas pages, and the caches that keep text and fonts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/lru_cache.h"
#include "engine/sdl/texture_atlas.h"

namespace engine::sdl {
namespace {

TEST(SdlBackendAtlas, ShelvesNeverOverlapAndStayInsideTheirPages) {
  std::vector<PackSize> sizes;
  // A fixed seed and a generator written out here give the same sizes on every run and platform.
  // The unsigned arithmetic wraps around by rule.
  unsigned seed = 12345;
  auto next = [&](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % range);
  };
  // Each side is between 4 and 123, so all of these fit a 256 page.
  for (int i = 0; i < 400; ++i) sizes.push_back({4 + next(120), 4 + next(120)});
  sizes.push_back({300, 40});   // wider than a page
  sizes.push_back({10, 1000});  // taller than a page
  const int page = 256;
  const PackResult result = PackShelves(sizes, page, page);
  ASSERT_EQ(result.places.size(), sizes.size());
  EXPECT_GT(result.pageSizes.size(), 2u);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const PackPlace& a = result.places[i];
    ASSERT_LT(a.page, static_cast<int>(result.pageSizes.size()));
    const PackSize extent = result.pageSizes[a.page];
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.x + sizes[i].width, extent.width) << i;
    EXPECT_LE(a.y + sizes[i].height, extent.height) << i;
    // Only sprites that fit must stay on a page of normal size. The two oversized ones may have a
    // larger page, but the checks above still hold them inside it.
    if (sizes[i].width <= page && sizes[i].height <= page) {
      EXPECT_LE(extent.width, page);
      EXPECT_LE(extent.height, page);
    }
    for (std::size_t j = i + 1; j < sizes.size(); ++j) {
      const PackPlace& b = result.places[j];
      if (a.page != b.page) continue;
      // Two rectangles are apart if one ends where the other begins, or before, on either axis.
      // Touching edges are allowed.
      const bool apart = a.x + sizes[i].width <= b.x || b.x + sizes[j].width <= a.x ||
                         a.y + sizes[i].height <= b.y || b.y + sizes[j].height <= a.y;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
}

TEST(SdlBackendAtlas, CacheDropsTheLeastRecentlyUsed) {
  LruCache<int> cache(3);
  cache.Insert("a", 1);
  cache.Insert("b", 2);
  cache.Insert("c", 3);
  // A successful Find counts as a use, so inserting "d" into the full cache drops "b" and not "a".
  ASSERT_NE(cache.Find("a"), nullptr);  // now "b" is the oldest
  cache.Insert("d", 4);
  EXPECT_EQ(cache.Size(), 3u);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_EQ(*cache.Find("a"), 1);
  EXPECT_EQ(*cache.Find("c"), 3);
  EXPECT_EQ(*cache.Find("d"), 4);
  cache.Insert("c", 30);  // replacing keeps one entry
  EXPECT_EQ(cache.Size(), 3u);
  EXPECT_EQ(*cache.Find("c"), 30);
}

}  // namespace
}  // namespace engine::sdl
