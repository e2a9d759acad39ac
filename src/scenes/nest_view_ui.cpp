#include "scenes/nest_view_ui.h"

#include <string>

#include "art/art.h"
#include "terrain/soil_manager.h"
#include "ui/ui_kit.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kSize = 96;
constexpr int kQueenSprite = 0;  // the queen's first picture in the ant collection

// A square button with the queen's picture above a short caption.
engine::Button& AddQueenButton(GameObject& canvas, const std::string& name,
                               const std::string& binding, Vec3 at, std::function<void()> onClick,
                               const std::string& captionKey) {
  engine::Button& button =
      ui::AddButton(canvas, name, binding, {kSize, kSize}, at, ui::PlainLook(), std::move(onClick));
  engine::Runtime& runtime = canvas.runtime();
  GameObject& icon = runtime.CreateObject(name + "Icon", &button.gameObject());
  icon.SetLocalPosition({0, 12, -1});
  icon.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kAnts), kQueenSprite,
                                            engine::Vec2{62, 62});
  // The caption may reach over the rim: five Japanese characters (追いかける) take 90 pixels.
  ui::AddLocalizedLabel(button.gameObject(), name + "Text", captionKey, 18, {kSize - 4, 26},
                        {0, -kSize / 2 + 23, -1}, ui::palette::kCream);
  return button;
}

}  // namespace

void BuildViewButtons(GameObject& parent, nest::NestView& view) {
  GameObject& canvas = parent.runtime().CreateObject("viewButtons", &parent);
  view.controls = &canvas;
  AddQueenButton(canvas, "findQueenButton", "NestView.FindQueen", {-300, kViewButtonsY, -1},
                 ui::Call(view, &nest::NestView::FindQueen), "VIEW_FIND");
  const Vec3 followAt{-196, kViewButtonsY, -1};
  constexpr float kRim = 8;
  GameObject& glow = ui::AddUiSprite(
      canvas, "followQueenBack", art::ui_sprite::kHighlight, {kSize + 2 * kRim, kSize + 2 * kRim},
      {followAt.x, followAt.y, followAt.z + 0.5f}, art::kButtonSlice);
  glow.SetActive(false);
  view.followBack = &glow;
  AddQueenButton(canvas, "followQueenButton", "NestView.FollowQueen", followAt,
                 ui::Call(view, &nest::NestView::FollowQueen), "VIEW_FOLLOW");
}

void PanNestView(ui::Joystick& stick) {
  stick.onMove = [](float x, float y) {
    if (terrain::SoilManager* soil = terrain::SoilManager::Instance()) soil->SoilMove(x, y);
  };
}

}  // namespace scenes
