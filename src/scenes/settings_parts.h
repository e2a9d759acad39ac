#pragma once
// The settings popups, the stick, the sound players and the developer overlays as the scenes
// put them together.

#include "engine/components.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "ui/debug_overlay_switch.h"
#include "ui/frame_checker.h"
#include "ui/how_to_play.h"
#include "ui/joystick.h"
#include "ui/log_manager.h"
#include "ui/parts_sprites.h"
#include "ui/setting_popup.h"
#include "ui/sound.h"

namespace scenes {

/// The settings popup of a screen, hidden until asked for, over everything but warnings: music,
/// effects and plain spiders, with `withLanguage` the language button and the language popup
/// with its four languages, and the button that opens the how-to-play card (built with it). The
/// returned component also guards the scene against a start without the boot scene, and applies the
/// stored settings when the scene starts.
ui::SettingPopup& BuildSettingPopup(engine::Runtime& runtime, engine::GameObject& canvas,
                                    bool withLanguage);

/// Fills a panel that the scene opens itself (the nest's settings panel) with the music, effect
/// and plain-spider rows and the how-to-play button (the card is built on the panel's canvas),
/// laid out for a panel of `panelSize` whose title takes its top 100 units, and a close button
/// at the bottom when `withClose`. Makes the SettingPopup that serves it (on a
/// shown object of its own: the panel itself is mostly hidden). With a `joystick`, a fourth row
/// shows or hides it.
ui::SettingPopup& FillSettingPanel(engine::GameObject& panel, engine::Vec2 panelSize,
                                   bool withClose = false, engine::GameObject* joystick = nullptr);

/// The on-screen stick on the canvas at `position` (its centre), `side` units across, with its
/// knob. It pans the nest view while held.
ui::Joystick& BuildJoystick(engine::GameObject& canvas, engine::Vec3 position = {-230, -400, -30},
                            float side = 220);

/// The developer overlays, made once per run and kept across scenes: the log overlay (always
/// collecting) and the frame-rate read-out, both drawn only while `runtime.overlay().shown`,
/// which F3 switches. Returns the log overlay.
ui::LogManager& BuildOverlays(engine::Runtime& runtime);

}  // namespace scenes
