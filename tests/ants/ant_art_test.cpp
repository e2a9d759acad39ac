/*
 * Checks the painted ant pictures by counting pixels, without reference images. The sprites are
 * painted once and shared by the tests, which only read them. Each kind owns three consecutive
 * sprites (base, idle, action), so a kind's type value is also the index of its base frame. Opaque
 * measures how large a figure is, and Differing how far two pictures are apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ants/ant_type.h"
#include "art/ant_sprites.h"
#include "art/art.h"

namespace {

namespace types = Assets::GameScript::Items::AntType;

const engine::SpriteCollection& Ants() {
  static const engine::SpriteCollection collection = art::PaintAnts();
  return collection;
}

const engine::Image& Sprite(int index) {
  // `at` throws on a bad index, so a missing sprite fails the test instead of reading past the
  // end.
  return Ants().sprites.at(static_cast<std::size_t>(index));
}

int Opaque(const engine::Image& image) {
  int count = 0;
  // Four bytes a pixel with cover last, so the count starts at byte 3; only pixels more than half
  // covered count.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) count += image.rgba[i] > 128;
  return count;
}

// Pixels that differ clearly between two pictures, in colour or in cover: a leg that moved
// shows on any ground, whatever its colour.
int Differing(const engine::Image& a, const engine::Image& b) {
  // Both pictures must have the same size, as only the length of `a` is checked.
  int count = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    int diff = std::abs(a.rgba[i + 3] - b.rgba[i + 3]);
    // Colour is weighted by cover, so hidden colour in transparent pixels adds nothing. Two solid
    // pixels that differ by 30 in each channel reach 90 and do not count; 31 in each does.
    for (int k = 0; k < 3; ++k)
      diff += std::abs(a.rgba[i + k] * a.rgba[i + 3] / 255 - b.rgba[i + k] * b.rgba[i + 3] / 255);
    count += diff > 90;
  }
  return count;
}

TEST(AntArt, TheCollectionHoldsThreeFramesPerKindThenTheBlankAndTheMarkers) {
  EXPECT_EQ(Ants().name, art::kAnts);
  ASSERT_EQ(Ants().sprites.size(), static_cast<std::size_t>(art::ant_sprite::kCount));
  for (int i = 0; i <= art::ant_sprite::kChoice; ++i) {
    if (i == art::ant_sprite::kBlank) continue;
    EXPECT_EQ(Sprite(i).width, 96) << i;
    EXPECT_EQ(Sprite(i).height, 96) << i;
    EXPECT_GT(Opaque(Sprite(i)), 150) << i;
  }
  EXPECT_FALSE(types::IsAntType(art::ant_sprite::kBlank));
  // The blank slot is faint: nothing in it is drawn solid.
  EXPECT_EQ(Opaque(Sprite(art::ant_sprite::kBlank)), 0);
}

TEST(AntArt, NoAntIsCutOffByTheEdgeOfItsPicture) {
  for (int i = 0; i < types::kAntTypeCount * 3; ++i) {
    const engine::Image& image = Sprite(i);
    int touching = 0;
    for (int x = 0; x < image.width; ++x)
      for (int y : {0, image.height - 1}) {
        touching += image.rgba[static_cast<std::size_t>((y * image.width + x) * 4 + 3)] > 40;
        // Swaps the roles of x and y to test the left and right columns in the same loop. This
        // works only for square pictures.
        touching += image.rgba[static_cast<std::size_t>((x * image.width + y) * 4 + 3)] > 40;
      }
    EXPECT_EQ(touching, 0) << "sprite " << i;
  }
}

TEST(AntArt, TheIdleAndActionFramesVisiblyDifferFromTheBasePoseAndEachOther) {
  for (int v = 0; v < types::kAntTypeCount * 3; v += 3) {
    SCOPED_TRACE(types::AntTypeName(static_cast<types::AntTypeS>(v)));
    EXPECT_GT(Differing(Sprite(v), Sprite(v + 1)), 40);
    EXPECT_GT(Differing(Sprite(v), Sprite(v + 2)), 40);
    EXPECT_GT(Differing(Sprite(v + 1), Sprite(v + 2)), 40);
  }
}

TEST(AntArt, EveryKindLooksClearlyDifferentFromEveryOther) {
  for (int a = 0; a < types::kAntTypeCount; ++a)
    for (int b = a + 1; b < types::kAntTypeCount; ++b)
      EXPECT_GT(Differing(Sprite(a * 3), Sprite(b * 3)), 500)
          << types::AntTypeName(static_cast<types::AntTypeS>(a * 3)) << " and "
          << types::AntTypeName(static_cast<types::AntTypeS>(b * 3));
}

TEST(AntArt, TheQueenIsTheLargestOfTheFoundingKindsAndSoldiersOutgrowWorkers) {
  const int queen = Opaque(Sprite(0));
  const int worker = Opaque(Sprite(3));
  const int soldier = Opaque(Sprite(6));
  // A quarter larger in whole numbers: against 1000 pixels the queen needs at least 1251.
  for (int v = 3; v <= 18; v += 3) EXPECT_GT(queen, Opaque(Sprite(v)) * 5 / 4) << v;
  EXPECT_GT(queen, worker * 2);
  EXPECT_GT(soldier, worker);
}

}  // namespace
