#include "terrain/soil_item.h"

#include <algorithm>
#include <iterator>

#include "art/art.h"
#include "terrain/soil_manager.h"
#include "terrain/working_manager.h"

namespace terrain {

namespace {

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
  if (SoilManager* grid = manager.Get()) grid->SetMapAroundCheck(*this);
}

void SoilItem::TouchSoilItem() {
  if (touchCommand) touchCommand(*this);
}

void SoilItem::RemapRefs(const engine::RefRemap& remap) {
  remap.Apply(hpBack);
  remap.Apply(hp);
  remap.Apply(sprite);
}

}  // namespace terrain
