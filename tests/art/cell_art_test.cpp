// A marked cell must be told at a glance from the plain soil and the open tunnels beside it, at
// every depth: the test looks at the cells as the player sees them (picture times tint).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "engine/components.h"
#include "terrain/soil_fixture.h"

namespace {

using terrain_test::SoilNest;
using terrain_test::State;

struct Rgb {
  float r = 0, g = 0, b = 0;
};

float Distance(Rgb a, Rgb b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

class CellArt : public testing::Test {
 protected:
  // The pixel of a cell's picture as drawn: the sprite's colour times the cell's tint.
  Rgb Seen(terrain::SoilItem& cell, int x, int y) {
    const auto* picture = cell.gameObject().GetComponent<engine::SpriteRenderer>();
    const engine::SpriteCollection* cells = nest.runtime.Collection(picture->collection);
    const engine::Image& image = cells->sprites.at(static_cast<std::size_t>(picture->index));
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0] * picture->color.r / 255.0f, p[1] * picture->color.g / 255.0f,
            p[2] * picture->color.b / 255.0f};
  }

  Rgb Mean(terrain::SoilItem& cell) {
    Rgb sum;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) {
        const Rgb c = Seen(cell, x, y);
        sum.r += c.r, sum.g += c.g, sum.b += c.b;
      }
    return {sum.r / 9216, sum.g / 9216, sum.b / 9216};
  }

  // The share of a marked cell's frame (the ring from 2 to 12 pixels inside its edge, above the
  // progress bar that covers the lowest quarter) that stands clearly apart from a plain colour.
  float StandsApart(terrain::SoilItem& marked, Rgb plain) {
    int apart = 0, all = 0;
    for (int y = 2; y < 70; ++y)
      for (int x = 2; x < 94; ++x) {
        if (std::min({x - 2, 93 - x, y - 2}) >= 10) continue;
        ++all;
        apart += Distance(Seen(marked, x, y), plain) > 110;
      }
    return static_cast<float>(apart) / static_cast<float>(all);
  }

  SoilNest nest;
};

TEST_F(CellArt, MarkedCellsStandApartFromSoilAndTunnelsAtEveryDepth) {
  for (int row : {10, 24, 25, 40, 55, 69}) {
    SCOPED_TRACE("row " + std::to_string(row));
    terrain::SoilItem& soil = nest.Cell(10, row);
    terrain::SoilItem& tunnel = nest.Cell(12, row);
    terrain::SoilItem& dig = nest.Cell(14, row);
    terrain::SoilItem& fill = nest.Cell(16, row);
    soil.SetState(State::filled);
    tunnel.SetState(State::diged);
    dig.SetState(State::dig);
    fill.SetState(State::fill);
    const Rgb soilColour = Mean(soil), tunnelColour = Mean(tunnel);
    // The soil and the tunnels themselves are told apart at every depth.
    EXPECT_GT(Distance(soilColour, tunnelColour), 40);
    for (terrain::SoilItem* marked : {&dig, &fill}) {
      SCOPED_TRACE(marked == &dig ? "dig mark" : "fill mark");
      EXPECT_GT(StandsApart(*marked, soilColour), 0.4f);
      EXPECT_GT(StandsApart(*marked, tunnelColour), 0.4f);
    }
    // And the two marks are not taken for each other.
    EXPECT_GT(StandsApart(dig, Mean(fill)), 0.4f);
    EXPECT_GT(StandsApart(fill, Mean(dig)), 0.4f);
  }
}

// Above the surface an open cell shows the sky of the hour, not its tunnel picture: the soil
// and the marks stand apart from it by day, at dusk and at night.
TEST_F(CellArt, MarksAndSoilStandApartFromTheSkyAtEveryHour) {
  for (const engine::Color sky :
       {engine::Color{132, 190, 236, 255}, engine::Color{226, 150, 104, 255},
        engine::Color{92, 64, 110, 255}, engine::Color{22, 28, 64, 255}}) {
    nest.grid().SetSkyColor(sky);
    for (int row : {10, 24}) {
      SCOPED_TRACE("row " + std::to_string(row) + " sky " + std::to_string(sky.r));
      terrain::SoilItem& air = nest.Cell(20, row);
      const engine::SpriteRenderer& piece = *air.edge;
      ASSERT_TRUE(piece.enabled && !air.sprite->enabled);
      const Rgb seen{piece.color.r * 1.0f, piece.color.g * 1.0f, piece.color.b * 1.0f};
      terrain::SoilItem& soil = nest.Cell(22, row);
      terrain::SoilItem& dig = nest.Cell(24, row);
      terrain::SoilItem& fill = nest.Cell(26, row);
      soil.SetState(State::filled);
      dig.SetState(State::dig);
      fill.SetState(State::fill);
      EXPECT_GT(Distance(Mean(soil), seen), 40);
      EXPECT_GT(StandsApart(dig, seen), 0.4f);
      EXPECT_GT(StandsApart(fill, seen), 0.4f);
      for (terrain::SoilItem* cell : {&soil, &dig, &fill}) cell->SetState(State::diged);
    }
  }
}

}  // namespace
