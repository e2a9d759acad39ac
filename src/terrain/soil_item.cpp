#include "terrain/soil_item.h"

#include <algorithm>

#include "art/art.h"
#include "terrain/soil_manager.h"
#include "terrain/working_manager.h"

namespace terrain {

namespace {

constexpr float kBarWidth = 92;
constexpr float kBarHeight = 21;

// The cell pictures are painted once; depth is shown by tinting each cell by its row, so that
// the deep soil reads darker than the soil under the surface. Marked cells are tinted less, so
// that their marks stay bright at any depth.
engine::Color DepthTint(int row, bool marked) {
  const float depth = std::clamp(static_cast<float>(row - 24) / 45.0f, 0.0f, 1.0f);
  const float darken = (marked ? 0.25f : 0.6f) * depth;
  const auto level = static_cast<std::uint8_t>(255.0f * (1.0f - darken));
  return {level, level, level, 255};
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
