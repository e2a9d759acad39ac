#pragma once
// The settings popups, the stick, the sound players and the developer overlays as the scenes
// put them together.

#include "engine/components.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "ui/frame_checker.h"
#include "ui/how_to_play.h"
#include "ui/joystick.h"
#include "ui/log_manager.h"
#include "ui/setting_popup.h"
#include "ui/sound.h"

namespace ui {

/// Name of the collection that holds the stick, its knob and the settings icons.
inline constexpr const char* kPartsCollection = "ui_parts";
namespace parts_sprite {
inline constexpr int kStick = 0;   // the stick's round base, 256 x 256
inline constexpr int kKnob = 1;    // the knob, 128 x 128
inline constexpr int kTick = 2;    // the mark of the chosen language, 64 x 64
inline constexpr int kMusic = 3;   // a note, 64 x 64
inline constexpr int kEffect = 4;  // a speaker, 64 x 64
inline constexpr int kArrow = 5;   // an arrow to the right, from one step to the next, 64 x 64
inline constexpr int kCount = 6;
}  // namespace parts_sprite

/// Paints the parts' pictures (once per process).
engine::SpriteCollection PaintParts();
/// The parts' collection index in this runtime, registering it the first time.
int PartsCollection(engine::Runtime& runtime);

/// The settings popup of a screen, hidden until asked for, over everything but warnings: music,
/// effects and plain spiders, with `withLanguage` the language button and the language popup
/// with its four languages, and the button that opens the how-to-play card (built with it). The
/// returned component also guards the scene against a start without the boot scene, and applies the
/// stored settings when the scene starts.
SettingPopup& BuildSettingPopup(engine::Runtime& runtime, engine::GameObject& canvas,
                                bool withLanguage);

/// Fills a panel that the scene opens itself (the nest's settings panel) with the music, effect
/// and plain-spider rows and the how-to-play button (the card is built on the panel's canvas),
/// laid out for a panel of `panelSize` whose title takes its top 100 units, and a close button
/// at the bottom when `withClose`. Makes the SettingPopup that serves it (on a
/// shown object of its own: the panel itself is mostly hidden). With a `joystick`, a fourth row
/// shows or hides it.
SettingPopup& FillSettingPanel(engine::GameObject& panel, engine::Vec2 panelSize,
                               bool withClose = false, engine::GameObject* joystick = nullptr);

/// The on-screen stick on the canvas at `position` (its centre), `side` units across, with its
/// knob. It pans the nest view while held.
Joystick& BuildJoystick(engine::GameObject& canvas, engine::Vec3 position = {-230, -400, -30},
                        float side = 220);

/// Switches the developer overlay with the F3 key and keeps the frame-rate read-out shown
/// exactly while the overlay is.
class DebugOverlaySwitch : public engine::Component {
 public:
  /// The object of the frame-rate read-out.
  engine::Ref<engine::GameObject> frameChecker;
  /// Takes the function keys.
  void Awake() override;
  void Start() override { Sync(); }
  void Update() override { Sync(); }
  /// Shows the overlay if hidden, hides it if shown.
  void Toggle();

 private:
  void Sync();
};

/// The developer overlays, made once per run and kept across scenes: the log overlay (always
/// collecting) and the frame-rate read-out, both drawn only while `runtime.overlay().shown`,
/// which F3 switches. Returns the log overlay.
LogManager& BuildOverlays(engine::Runtime& runtime);

}  // namespace ui
