/*
 * Builds the two queen buttons and connects the joystick to the soil view. BuildViewButtons puts
 * both buttons and the follow highlight under one object and gives it to the view as its controls,
 * so the group can be switched as a whole. PanNestView works separately and forwards stick
 * movement to the live SoilManager.
 */
#include "scenes/nest_view_ui.h"

#include <string>

#include "art/art.h"
#include "terrain/soil_manager.h"
#include "ui/ui_kit.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec3;

// Wide enough for the longest caption at the least text size (追いかける, 120 units).
constexpr engine::Vec2 kSize{128, 96};
constexpr int kQueenSprite = 0;  // the queen's first picture in the ant collection

// A button with the queen's picture above a short caption.
engine::Button& AddQueenButton(GameObject& canvas, const std::string& name,
                               const std::string& binding, Vec3 at, std::function<void()> onClick,
                               const std::string& captionKey) {
  engine::Button& button =
      ui::AddButton(canvas, name, binding, kSize, at, ui::PlainLook(), std::move(onClick));
  engine::Runtime& runtime = canvas.runtime();
  GameObject& icon = runtime.CreateObject(name + "Icon", &button.gameObject());
  icon.SetLocalPosition({0, 12, -1});
  icon.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kAnts), kQueenSprite,
                                            engine::Vec2{62, 62});
  // The button is 96 high, so the caption's centre is -48 + 23 = -25, under the icon centred at
  // 12.
  ui::AddLocalizedLabel(button.gameObject(), name + "Text", captionKey, ui::kLeastTextSize,
                        {kSize.x - 4, 30}, {0, -kSize.y / 2 + 23, -1}, ui::palette::kCream);
  return button;
}

}  // namespace

void BuildViewButtons(GameObject& parent, nest::NestView& view) {
  GameObject& canvas = parent.runtime().CreateObject("viewButtons", &parent);
  view.controls = &canvas;
  AddQueenButton(canvas, "findQueenButton", "NestView.FindQueen",
                 {-348 + kSize.x / 2, kViewButtonsY, -1},
                 ui::Call(view, &nest::NestView::FindQueen), "VIEW_FIND");
  // The first button spans x -348 to -220. This centre is -348 + 192 + 8 = -148, so the second
  // starts at -212, a gap of 8.
  const Vec3 followAt{-348 + kSize.x * 1.5f + 8, kViewButtonsY, -1};
  constexpr float kRim = 8;
  // The glow is a sibling half a unit behind the button, so just its 8 unit rim shows around the
  // edge.
  GameObject& glow =
      ui::AddUiSprite(canvas, "followQueenBack", art::ui_sprite::kHighlight,
                      {kSize.x + 2 * kRim, kSize.y + 2 * kRim},
                      {followAt.x, followAt.y, followAt.z + 0.5f}, art::kButtonSlice);
  glow.SetActive(false);
  view.followBack = &glow;
  AddQueenButton(canvas, "followQueenButton", "NestView.FollowQueen", followAt,
                 ui::Call(view, &nest::NestView::FollowQueen), "VIEW_FOLLOW");
}

void PanNestView(ui::Joystick& stick) {
  stick.onMove = [](float x, float y) {
    // The manager is looked up on each move, so the stick does nothing while none exists and keeps
    // no pointer to an old one.
    if (terrain::SoilManager* soil = terrain::SoilManager::Instance()) soil->SoilMove(x, y);
  };
}

}  // namespace scenes
