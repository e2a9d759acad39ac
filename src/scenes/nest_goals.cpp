#include <string>

#include "art/art.h"
#include "art/ui_nest_sprites.h"
#include "nest/goal_manager.h"
#include "scenes/nest_ui.h"
#include "scenes/nest_view_ui.h"
#include "ui/ui_kit.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ui_sprite = art::ui_sprite;

// The line hangs under the speed row and the raid's return time, above the view's buttons; the
// offer of more time (last minute only) and the wave banner lie over it.
constexpr Vec2 kLineSize{712, 46};
constexpr float kLineY = 352;
constexpr float kLineZ = -1.5f;
constexpr float kLineFont = 26;
// The checklist: one row a goal under the title.
constexpr float kRowHeight = 58;
constexpr float kRowFont = 26;
constexpr float kPanelWidth = 680;
constexpr float kPanelZ = -42;  // over the menu panels, under the how-to-play card
// The rings: over every panel that holds what they point at, under the how-to-play card.
constexpr float kRingZ = -60;
constexpr float kRingSlice = 56;
constexpr float kCellRingDepth = -3.8f;  // in the nest, over the marks and the move flag
// At the row's right end, across from Find: the middle of the row stays open over the nest,
// where a building's dismantle button may stand.
constexpr float kGoalsButtonX = 348 - 64;

void BuildLine(GameObject& canvas, nest::GoalManager& goals) {
  GameObject& line = ui::AddUiSprite(canvas, "goalLine", ui_sprite::kBar, kLineSize,
                                     {0, kLineY, kLineZ}, art::kBarSlice);
  goals.line = &line;
  goals.lineText = &ui::AddLabel(line, "goalLineText", "", kLineFont, {kLineSize.x - 150, 40},
                                 {0, 0, -1}, ui::palette::kCream);
  GameObject& tick = ui::AddUiSprite(line, "goalLineTick", ui_sprite::kGoalTick, {36, 36},
                                     {-kLineSize.x / 2 + 34, 0, -1});
  tick.SetActive(false);
  goals.lineTick = &tick;
  engine::Button& close = ui::AddButton(
      line, "goalHintClose", "GoalManager.CloseHint", {ui::kMinButtonSize, ui::kMinButtonSize},
      {kLineSize.x / 2 - ui::kMinButtonSize / 2, 0, -2}, ui::QuietLook(),
      ui::Call(goals, &nest::GoalManager::CloseHint));
  ui::AddIcon(close, ui_sprite::kIconClose, 44);
  close.gameObject().SetActive(false);
  goals.hintClose = &close.gameObject();
  // No picture: it only holds game time while the hint over the first goal is open.
  GameObject& hold = canvas.runtime().CreateObject("goalHintHold", &canvas);
  hold.AddComponent<engine::GameTimeHold>();
  hold.SetActive(false);
  goals.hold = &hold;
}

void BuildPanel(GameObject& canvas, nest::GoalManager& goals) {
  const float height = 150 + kRowHeight * static_cast<float>(frame::kGoalCount);
  const Vec2 size{kPanelWidth, height};
  GameObject& panel = ui::AddDialog(canvas, "goalsPanel", size, kPanelZ, nest_layout::kPanelY - 20);
  ui::AddLocalizedLabel(panel, "goalsPanelTitle", "GOALS_TITLE", 40, {size.x - 2 * 132, 64},
                        {0, size.y / 2 - 66, -1});
  ui::AddCloseButton(panel, size, "GoalManager.CloseGoals",
                     ui::Call(goals, &nest::GoalManager::CloseGoals));
  const float top = size.y / 2 - 130;
  for (int i = 0; i < frame::kGoalCount; ++i) {
    const float y = top - kRowHeight * static_cast<float>(i);
    const std::string name = "goalRow" + std::to_string(i + 1);
    nest::GoalRow row;
    GameObject& tick =
        ui::AddUiSprite(panel, name + "Tick", ui_sprite::kGoalTick, {40, 40}, {-290, y, -1});
    row.tick = &tick;
    row.open =
        &ui::AddUiSprite(panel, name + "Open", ui_sprite::kGoalOpen, {40, 40}, {-290, y, -1});
    engine::Label& text = ui::AddLabel(panel, name + "Text", "", kRowFont,
                                       {size.x - 130, kRowHeight - 6}, {28, y, -1});
    text.align = engine::TextAlign::Left;
    row.text = &text;
    goals.rows.push_back(row);
  }
  goals.panel = &panel;
}

void BuildRings(GameObject& canvas, GameObject& world, nest::GoalManager& goals) {
  // Nine-sliced: round a square button it is a ring, round a long one a rounded frame.
  GameObject& ring = ui::AddUiSprite(canvas, "goalRing", ui_sprite::kGoalRing, {140, 140},
                                     {0, 0, kRingZ}, kRingSlice);
  ring.SetActive(false);
  goals.ring = &ring;
  engine::Runtime& runtime = canvas.runtime();
  GameObject& around = runtime.CreateObject("goalCellRing", &world);
  around.SetLocalPosition({0, 0, kCellRingDepth});
  around.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kUi),
                                              ui_sprite::kGoalRing, Vec2{150, 150});
  around.SetActive(false);
  goals.cellRing = &around;
}

}  // namespace

nest::GoalManager& BuildGoals(GameObject& canvas, GameObject& world, GameObject& viewButtons) {
  engine::Runtime& runtime = canvas.runtime();
  art::PaintAll(runtime);
  auto& goals = runtime.CreateObject("GoalManager").AddComponent<nest::GoalManager>();
  BuildLine(canvas, goals);
  BuildPanel(canvas, goals);
  BuildRings(canvas, world, goals);
  // Beside Find and Follow, of their size, hidden with them while a menu panel is open.
  constexpr Vec2 kSize{128, 96};
  engine::Button& button = ui::AddButton(viewButtons, "goalsButton", "GoalManager.ShowGoals", kSize,
                                         {kGoalsButtonX, kViewButtonsY, -1}, ui::PlainLook(),
                                         ui::Call(goals, &nest::GoalManager::ShowGoals));
  ui::AddUiSprite(button.gameObject(), "goalsButtonIcon", ui_sprite::kIconGoals, {48, 48},
                  {0, 16, -1});
  goals.goalsButton = &button.gameObject();
  ui::AddLocalizedLabel(button.gameObject(), "goalsButtonText", "GOALS_BUTTON", ui::kLeastTextSize,
                        {kSize.x - 4, 30}, {0, -kSize.y / 2 + 23, -1}, ui::palette::kCream);
  return goals;
}

}  // namespace scenes
