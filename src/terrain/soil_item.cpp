#include "terrain/soil_item.h"

#include <algorithm>
#include <iterator>

#include "art/art.h"
#include "terrain/soil_manager.h"
#include "terrain/working_manager.h"

namespace terrain {

namespace {

// The first row of soil in a new nest: above it lies the open air.
constexpr int kSurfaceRow = 25;

constexpr float kBarWidth = 92;
constexpr float kBarHeight = 21;

// The cell pictures are painted once; depth is shown by tinting each cell by its row. Under a
// dark band of humus the earth is a light, warm loam; it turns to a redder clay and then to dark,
// cool rock at the bottom, so the player can tell at a glance how deep a view lies. Tunnels take
// the same tint and stay darker than the soil around them at every depth. Marked cells keep their
// painted colours, so that their marks look the same at any depth.
engine::Color DepthTint(int row, bool marked) {
  if (marked || row <= 24) return {255, 255, 255, 255};
  // The top row is dark humus, the line where the surface meets the earth.
  if (row == 25) return {200, 184, 168, 255};
  struct Layer {
    float depth;
    float r, g, b;
  };
  static constexpr Layer kLayers[] = {
      {0.0f, 255, 250, 238},   // loam under the grass
      {0.35f, 232, 200, 178},  // rusty subsoil
      {0.7f, 196, 150, 138},   // red clay
      {1.0f, 132, 124, 150},   // cold bedrock
  };
  const float depth = std::clamp(static_cast<float>(row - 25) / 44.0f, 0.0f, 1.0f);
  std::size_t i = 1;
  while (i + 1 < std::size(kLayers) && depth > kLayers[i].depth) ++i;
  const Layer& a = kLayers[i - 1];
  const Layer& b = kLayers[i];
  const float t = (depth - a.depth) / (b.depth - a.depth);
  auto channel = [t](float x, float y) { return static_cast<std::uint8_t>(x + (y - x) * t); };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

}  // namespace

engine::Color SkyTint(engine::Color sky, int row) {
  const float haze = 0.35f * static_cast<float>(std::clamp(row, 0, kSurfaceRow - 1)) /
                     static_cast<float>(kSurfaceRow - 1);
  auto channel = [haze](std::uint8_t c, float toward) {
    return static_cast<std::uint8_t>(static_cast<float>(c) + (toward - c) * haze);
  };
  return {channel(sky.r, 255), channel(sky.g, 240), channel(sky.b, 220), 255};
}

const char* SoilStateName(SoilItem::SoilState state) {
  switch (state) {
    case SoilItem::SoilState::diged:
      return "diged";
    case SoilItem::SoilState::filled:
      return "filled";
    case SoilItem::SoilState::dig:
      return "dig";
    case SoilItem::SoilState::fill:
      return "fill";
  }
  return "?";
}

void SoilItem::SetWorkProgress(float value) {
  _workProgress = value;
  if (engine::FillRect* bar = hp.Get()) bar->size = {value * kBarWidth / 100.0f, kBarHeight};
}

void SoilItem::SetState(SoilState newState) {
  SetWorkProgress(100);
  state = newState;
  auto show = [this](int spriteIndex, bool marked) {
    if (engine::SpriteRenderer* picture = sprite.Get()) {
      picture->index = spriteIndex;
      picture->color = DepthTint(Y, marked);
    }
    if (engine::GameObject* back = hpBack.Get()) back->SetActive(marked);
  };
  switch (newState) {
    case SoilState::diged:
      show(kSpriteDiged, false);
      break;
    case SoilState::filled:
      show(kSpriteFilled, false);
      break;
    case SoilState::dig:
      if (WorkingManager* working = WorkingManager::Instance())
        working->DigWorkings.emplace_back(this);
      show(kSpriteDig, true);
      SetWorkProgress(100);
      break;
    case SoilState::fill:
      if (WorkingManager* working = WorkingManager::Instance())
        working->FillWorkings.emplace_back(this);
      show(kSpriteFill, true);
      SetWorkProgress(100);
      break;
  }
  if (SoilManager* grid = manager.Get()) {
    grid->SetMapAroundCheck(*this);
    grid->RefreshLooksAround(X, Y);
  }
}

void SoilItem::RefreshLook(engine::Color skyColor) {
  engine::SpriteRenderer* picture = sprite.Get();
  engine::SpriteRenderer* piece = edge.Get();
  const SoilManager* grid = manager.Get();
  if (!picture || !piece || !grid) return;
  auto solidAt = [grid](int x, int y) {
    const SoilItem* cell = grid->getSoil(x, y);
    return !cell || IsSolid(cell->state);  // the grid's rim is solid rock
  };
  const bool sky = state == SoilState::diged && Y < kSurfaceRow;
  int index = -1;
  engine::Color tint = DepthTint(Y, false);
  if (sky) {
    index = art::cell_sprite::kSky;
    tint = SkyTint(skyColor, Y);
  } else if (state == SoilState::diged) {
    const int sides = (solidAt(X, Y - 1) ? 1 : 0) | (solidAt(X + 1, Y) ? 2 : 0) |
                      (solidAt(X, Y + 1) ? 4 : 0) | (solidAt(X - 1, Y) ? 8 : 0);
    if (sides != 0) index = art::cell_sprite::kTunnelEdges + sides;
  } else if (state == SoilState::filled) {
    const SoilItem* above = grid->getSoil(X, Y - 1);
    // A fixed scatter by cell id: the same stones lie in the same places in every game.
    const std::uint32_t hash = static_cast<std::uint32_t>(id) * 2654435761u >> 16;
    if (above && above->state == SoilState::diged && above->Y < kSurfaceRow) {
      index = hash % 5 == 0 ? art::cell_sprite::kGrassFlower : art::cell_sprite::kGrass;
      tint = {255, 255, 255, 255};
    } else if (hash % 100 < 4) {
      index = art::cell_sprite::kStone;
    } else if (hash % 100 < 9) {
      index = art::cell_sprite::kPebbles;
    } else if (hash % 100 < 16 && Y < kSurfaceRow + 8) {
      index = art::cell_sprite::kRoot;
    }
  }
  picture->enabled = !sky;
  piece->enabled = index >= 0;
  if (index >= 0) {
    piece->index = index;
    piece->color = tint;
  }
}

void SoilItem::TouchSoilItem() {
  if (SoilManager* grid = manager.Get()) grid->cellTaps->TouchSoilItem(*this);
}

}  // namespace terrain
