#pragma once
// The nest view's two buttons (find the queen and follow her), and the stick that pans it.

#include "engine/object.h"
#include "nest/nest_view.h"
#include "ui/joystick.h"

namespace scenes {

/// Where the view's buttons sit: the nest's upper left, below the offer of more time under the
/// clock and the raid timer under the speed row.
inline constexpr float kViewButtonsY = 280;

/// The find and follow buttons on the canvas, wired to `view`; the follow button's highlight
/// shows while the view follows the queen. The menu panels hide them while one is open.
void BuildViewButtons(engine::GameObject& canvas, nest::NestView& view);

/// Sends the stick's held offsets to the nest view (`SoilManager.SoilMove`).
void PanNestView(ui::Joystick& stick);

}  // namespace scenes
