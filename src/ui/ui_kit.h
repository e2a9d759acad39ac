#pragma once
// Building blocks of the game's screens on the 720 x 1280 canvas: sprites, labels, buttons,
// panels and the popups every scene carries.

#include <functional>
#include <string>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "ui/ctrl_show_wng_msg.h"

namespace ui {

/// Colours of texts and fills, matching the painted interface.
namespace palette {
inline constexpr engine::Color kInk{58, 36, 22, 255};
inline constexpr engine::Color kCream{255, 244, 220, 255};
inline constexpr engine::Color kParchment{243, 226, 190, 255};
inline constexpr engine::Color kShade{20, 12, 6, 150};
}  // namespace palette

/// The smallest size a button may have, so a finger can hit it.
inline constexpr float kMinButtonSize = 88;
/// The smallest size a text may be drawn at, shrunk to fit or not: 12 points on a phone 360
/// points wide, which shows the 720 units of the canvas at half a point each.
inline constexpr float kLeastTextSize = 24;

/// How a button looks: its background sprite and the colour of its caption.
struct ButtonLook {
  int background;
  engine::Color text = palette::kCream;
};
/// The main action of a screen (leaf green), a lesser one (clay), a plain one (wood).
ButtonLook MainLook();
ButtonLook QuietLook();
ButtonLook PlainLook();
/// A switch that is off (unlit wood, muted caption), beside the leaf green of one that is on.
ButtonLook OffLook();
/// Gives a button another look: its face and the colour of the captions on it.
void SetButtonLook(engine::Button& button, ButtonLook look);

/// A root object on the canvas layer that the screen's UI hangs under.
engine::GameObject& MakeCanvas(engine::Runtime& runtime, const std::string& name = "Canvas");

/// A sprite of the interface collection under `parent`; `slice` > 0 draws it nine-sliced.
engine::GameObject& AddUiSprite(engine::GameObject& parent, const std::string& name, int sprite,
                                engine::Vec2 size, engine::Vec3 position, float slice = 0);

/// A label with a fixed text (numbers, names that are not translated).
engine::Label& AddLabel(engine::GameObject& parent, const std::string& name,
                        const std::string& text, float fontSize, engine::Vec2 box,
                        engine::Vec3 position, engine::Color color = palette::kInk);

/// A label whose text is the current language's text of `key` (set when the scene starts).
engine::Label& AddLocalizedLabel(engine::GameObject& parent, const std::string& name,
                                 const std::string& key, float fontSize, engine::Vec2 box,
                                 engine::Vec3 position, engine::Color color = palette::kInk);

/// A button bound to `binding` ("Component.Operation") that runs `onClick`. It darkens while
/// pressed. Captions and icons are added with AddCaption / AddIcon.
engine::Button& AddButton(engine::GameObject& parent, const std::string& name,
                          const std::string& binding, engine::Vec2 size, engine::Vec3 position,
                          ButtonLook look, std::function<void()> onClick);

/// A localized caption across a button (or beside its icon, shifted by `offsetX`).
engine::Label& AddCaption(engine::Button& button, const std::string& name, const std::string& key,
                          float fontSize, float offsetX = 0);

/// An icon of the interface collection on a button.
engine::GameObject& AddIcon(engine::Button& button, int sprite, float size, float offsetX = 0);

/// Calls an operation of a component through a handle, so a button never reaches a destroyed
/// component.
template <class T>
std::function<void()> Call(T& component, void (T::*operation)()) {
  engine::Ref<T> target(&component);
  return [target, operation] {
    if (T* live = target.Get()) (live->*operation)();
  };
}

/// The scene's warning popup, tagged "warnigmsg": a dark box with one text, near the top of
/// the screen and over everything else; a tap closes it.
CtrlShowWngMsg& AddWarningPopup(engine::GameObject& canvas);

/// A notice that shows itself while the game is paused and offers to resume, so a paused
/// screen never looks frozen (its warnings wait for game time). `onResume` runs on the resume
/// button (unset: the game speed goes back to 1).
engine::GameObject& AddPausedNotice(engine::GameObject& canvas, engine::Vec3 position,
                                    engine::Vec2 size = {620, 116},
                                    std::function<void()> onResume = {});

/// A question or an outcome in a box centred at (0, y) over a shade of the whole canvas: taps
/// outside the box stop at the shade. Marked as a panel, hidden.
engine::GameObject& AddDialog(engine::GameObject& canvas, const std::string& name,
                              engine::Vec2 size, float z, float y = 84);

/// Makes taps on an object's rectangle stop there instead of reaching the nest below.
void BlockTouches(engine::GameObject& object, engine::Vec2 size);

/// A named panel: parchment, a localized title along its top, and touches stopped on it. It is
/// marked as a panel, so the automation dump lists it.
engine::GameObject& AddPanel(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                             engine::Vec3 position, const std::string& titleKey);

/// A close cross in a panel's top-right corner, bound to `binding`.
engine::Button& AddCloseButton(engine::GameObject& panel, engine::Vec2 panelSize,
                               const std::string& binding, std::function<void()> onClick);

/// A square button with an icon above a short localized caption (the nest's menu and
/// command buttons).
engine::Button& AddTileButton(engine::GameObject& parent, const std::string& name,
                              const std::string& binding, float size, engine::Vec3 position,
                              ButtonLook look, std::function<void()> onClick, int icon,
                              const std::string& captionKey, float captionSize);

/// Sends a scene that wakes without the language manager to the boot scene "setting".
class LanguageGuard : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace ui
