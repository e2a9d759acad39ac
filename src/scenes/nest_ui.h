#pragma once
// The nest's interface on the canvas: the status bar, the speed buttons, the menu row, the
// command buttons and the panels, each wired to the manager that runs it.

#include "ants/status_btn.h"
#include "engine/components.h"
#include "engine/object.h"
#include "frame/game_speed_manager.h"
#include "frame/panel_manager.h"
#include "frame/user_manager.h"
#include "nest/goal_manager.h"

namespace scenes {

/// Where the nest's interface sits on the canvas (centre y of each band).
namespace nest_layout {
inline constexpr float kStatusBarY = 588;
inline constexpr float kSpeedRowY = 484;
inline constexpr float kPanelY = 84;
inline constexpr float kChoicePanelY = -332;
inline constexpr float kMenuRowY = -456;
inline constexpr float kCommandRowY = -580;
}  // namespace nest_layout

/// The strip along the top: food, soil, stars, food level and day, as the colony's labels.
void BuildStatusBar(engine::GameObject& canvas, frame::UserManager& user);
/// Pause, normal and double speed with their highlights; the one for the runtime's present
/// speed is shown. Also the paused notice, whose resume button runs `OneTime`.
void BuildSpeedButtons(engine::GameObject& canvas, frame::GameSpeedManager& speed);
/// The menu row of seven buttons and the six command buttons with their highlights, on the
/// band along the bottom; the food mode's highlight is shown.
void BuildBottomBand(engine::GameObject& canvas, frame::PanelManager& panels,
                     ants::StatusBtn& commands);
/// The selection panel above the bottom band, hidden, with the pin and unpin buttons.
engine::GameObject& BuildChoicePanel(engine::GameObject& canvas, ants::StatusBtn& commands);

/// The goals: the line under the status bar, the checklist panel and its button (beside the
/// view's Find and Follow, under `viewButtons`), the hint's rings (one on the canvas, one in
/// `world`) and the manager that runs them.
nest::GoalManager& BuildGoals(engine::GameObject& canvas, engine::GameObject& world,
                              engine::GameObject& viewButtons);

/// The price labels that the colony's roster keeps up to date.
struct RosterLabels {
  engine::Label* workerPayText = nullptr;
  engine::Label* soldierPayText = nullptr;
};
/// Every panel of the nest, hidden, wired to the panel manager; the role panel holds the
/// colony's advert and food-level price labels. Returns the breeding panel's price labels.
RosterLabels BuildPanels(engine::GameObject& canvas, frame::PanelManager& panels,
                         frame::UserManager& user);

}  // namespace scenes
