#include "engine/object_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using engine::PoolAllocate;
using engine::PoolFree;

TEST(ObjectPool, EverySizeGetsAlignedRoomOfItsOwnThatNeighboursLeaveAlone) {
  // Sizes on and beside the slot grain, the largest pooled size and one above it (the general
  // heap): each object is filled with its own byte and must read back whole after all others
  // were written, so a slot smaller than its object or two objects sharing room shows.
  const std::size_t sizes[] = {1, 8, 15, 16, 17, 52, 64, 200, 352, 1023, 1024, 1025, 4096};
  struct Piece {
    unsigned char* at;
    std::size_t bytes;
    unsigned char mark;
  };
  std::vector<Piece> pieces;
  unsigned char mark = 1;
  for (int round = 0; round < 40; ++round)
    for (std::size_t bytes : sizes) {
      auto* at = static_cast<unsigned char*>(PoolAllocate(bytes));
      ASSERT_NE(at, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u)
          << bytes;
      std::memset(at, mark, bytes);
      pieces.push_back({at, bytes, mark});
      mark = static_cast<unsigned char>(mark % 250 + 1);
    }
  for (const Piece& p : pieces)
    for (std::size_t i = 0; i < p.bytes; ++i)
      ASSERT_EQ(p.at[i], p.mark) << p.bytes << " bytes, byte " << i;
  for (const Piece& p : pieces) PoolFree(p.at, p.bytes);
}

TEST(ObjectPool, AFreedSlotIsTheNextOneOfItsSizeAndOnlyOfItsSize) {
  void* a = PoolAllocate(96);
  void* b = PoolAllocate(96);
  EXPECT_NE(a, b);
  PoolFree(a, 96);
  void* other = PoolAllocate(112);  // another size never takes the freed slot
  EXPECT_NE(other, a);
  void* again = PoolAllocate(90);  // rounded to the same slot size: it does
  EXPECT_EQ(again, a);
  PoolFree(again, 90);
  PoolFree(b, 96);
  PoolFree(other, 112);
}

TEST(ObjectPool, ObjectsOfOneSizeMadeInARowLieSideBySide) {
  // Fresh slots of a size come in order from one slab: drain whatever this size had freed by
  // taking slots until two in a row are neighbours, then the next ones follow on.
  std::vector<char*> taken;
  constexpr std::size_t kBytes = 240;
  for (int i = 0; i < 4096; ++i) {
    taken.push_back(static_cast<char*>(PoolAllocate(kBytes)));
    const std::size_t n = taken.size();
    if (n >= 2 && taken[n - 1] == taken[n - 2] + kBytes) break;
  }
  char* last = taken.back();
  std::vector<char*> row;
  for (int i = 0; i < 8; ++i) row.push_back(static_cast<char*>(PoolAllocate(kBytes)));
  // A slab may end within the row; all but at most one step stay within it.
  int neighbours = 0;
  char* before = last;
  for (char* at : row) {
    neighbours += at == before + kBytes;
    before = at;
  }
  EXPECT_GE(neighbours, 7);
  for (char* at : row) PoolFree(at, kBytes);
  for (char* at : taken) PoolFree(at, kBytes);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(ObjectPoolDeathTest, ReadingAFreedObjectIsCaughtByTheAddressChecker) {
  auto* at = static_cast<volatile int*>(PoolAllocate(48));
  at[0] = 7;
  PoolFree(const_cast<int*>(at), 48);
  EXPECT_DEATH((void)at[2], "use-after-poison");
}
#endif

}  // namespace
