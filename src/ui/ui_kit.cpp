/*
 * Builds the interface as trees of engine objects, each helper hanging a child under the parent it
 * is given and returning the object or component for further work. Sprites pass through
 * AddUiSprite and texts through AddLabel; buttons, tiles, panels, dialogs and popups are composed
 * from those two. Positions are local and measured from the parent's centre with y upwards, and a
 * lower z lies nearer the player, which is why captions and icons sit at -1. Sizes are fixed when
 * a piece is built, so the helpers that take a panel's or button's size rely on it being the real
 * one.
 */
#include "ui/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "art/ui_nest_sprites.h"
#include "ui/language_manager.h"
#include "ui/localization_text.h"

namespace ui {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Called for every sprite added, so PaintAll runs again each time, ahead of the lookup by name.
int UiCollection(engine::Runtime& runtime) {
  art::PaintAll(runtime);
  return runtime.CollectionIndex(art::kUi);
}

// Shows the paused notice exactly while the game speed is 0.
class PausedNotice : public engine::Component {
 public:
  // The object shown and hidden. It must not be the one carrying this component, or hiding it
  // would also stop the updates that bring it back.
  engine::Ref<GameObject> panel;
  // Settles the panel's state at the start, since it is built visible.
  void Start() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh() {
    if (!panel) return;
    const bool paused = runtime().clock().timeScale == 0;
    // Touches the panel only when its state differs, so an unchanged speed costs one comparison a
    // frame.
    if (panel->activeSelf() != paused) panel->SetActive(paused);
  }
};

}  // namespace

ButtonLook MainLook() {
  return {art::ui_sprite::kButton, palette::kCream};
}
ButtonLook QuietLook() {
  return {art::ui_sprite::kButtonQuiet, palette::kCream};
}
ButtonLook PlainLook() {
  return {art::ui_sprite::kButtonPlain, palette::kCream};
}
// Shares its face with PlainLook; only the caption colour tells them apart, and SetButtonLook is
// what puts that colour on the captions.
ButtonLook OffLook() {
  return {art::ui_sprite::kButtonPlain, {206, 186, 160, 255}};
}

// Changes only the sprite's index, so the size, the nine-slice width chosen in AddButton and a
// press tint in progress all stay. Captions are sought among the direct children, where AddCaption
// puts them; a label nested deeper keeps its colour, and icons have no label to change.
void SetButtonLook(engine::Button& button, ButtonLook look) {
  GameObject& face = button.gameObject();
  if (auto* sprite = face.GetComponent<engine::SpriteRenderer>()) sprite->index = look.background;
  for (GameObject* child : face.children())
    if (auto* caption = child->GetComponent<engine::Label>()) caption->color = look.text;
}

GameObject& MakeCanvas(engine::Runtime& runtime, const std::string& name) {
  GameObject& canvas = runtime.CreateObject(name);
  canvas.SetLayer(engine::Layer::Canvas);
  return canvas;
}

GameObject& AddUiSprite(GameObject& parent, const std::string& name, int sprite, Vec2 size,
                        Vec3 position, float slice) {
  engine::Runtime& runtime = parent.runtime();
  GameObject& object = runtime.CreateObject(name, &parent);
  object.SetLocalPosition(position);
  auto& renderer = object.AddComponent<engine::SpriteRenderer>(UiCollection(runtime), sprite, size);
  renderer.slice = slice;
  return object;
}

engine::Label& AddLabel(GameObject& parent, const std::string& name, const std::string& text,
                        float fontSize, Vec2 box, Vec3 position, Color color) {
  GameObject& object = parent.runtime().CreateObject(name, &parent);
  object.SetLocalPosition(position);
  auto& label = object.AddComponent<engine::Label>(text, fontSize, box);
  label.color = color;
  return label;
}

engine::Label& AddLocalizedLabel(GameObject& parent, const std::string& name,
                                 const std::string& key, float fontSize, Vec2 box, Vec3 position,
                                 Color color) {
  // The text starts empty; LocalizationText holds the key and supplies the words.
  engine::Label& label = AddLabel(parent, name, "", fontSize, box, position, color);
  label.gameObject().AddComponent<LocalizationText>(key);
  return label;
}

engine::Button& AddButton(GameObject& parent, const std::string& name, const std::string& binding,
                          Vec2 size, Vec3 position, ButtonLook look,
                          std::function<void()> onClick) {
  GameObject& object =
      AddUiSprite(parent, name, look.background, size, position,
                  look.background == art::ui_sprite::kPanel ? art::kPanelSlice : art::kButtonSlice);
  // The click is wrapped so that a button built without an action can still be pressed and does
  // nothing.
  auto& button = object.AddComponent<engine::Button>(
      binding, size, [onClick = std::move(onClick)](engine::Button&) {
        if (onClick) onClick();
      });
  // Looks the sprite up at each press instead of keeping a pointer to it. White on release
  // restores the painted colours, so a tint set on the face by other code is lost after a press.
  auto tint = [](engine::TouchItem& item, Color color) {
    if (auto* sprite = item.gameObject().GetComponent<engine::SpriteRenderer>())
      sprite->color = color;
  };
  button.onPress = [tint](engine::TouchItem& item, Vec2) { tint(item, {205, 195, 185, 255}); };
  button.onRelease = [tint](engine::TouchItem& item, Vec2) { tint(item, {255, 255, 255, 255}); };
  return button;
}

engine::Label& AddCaption(engine::Button& button, const std::string& name, const std::string& key,
                          float fontSize, float offsetX) {
  // The caption keeps clear of the rim; what remains of the face is its box.
  const Vec2 box{button.size.x - 36 - std::abs(offsetX) * 2, button.size.y - 24};
  return AddLocalizedLabel(button.gameObject(), name, key, fontSize, box, {offsetX, 2, -1},
                           palette::kCream);
}

GameObject& AddIcon(engine::Button& button, int sprite, float size, float offsetX) {
  return AddUiSprite(button.gameObject(), button.gameObject().name + "Icon", sprite, {size, size},
                     {offsetX, 2, -1});
}

CtrlShowWngMsg& AddWarningPopup(GameObject& canvas) {
  engine::Runtime& runtime = canvas.runtime();
  GameObject& holder = runtime.CreateObject("warnigmsg", &canvas);
  holder.tag = kWarningTag;
  holder.SetLocalPosition({0, 250, -80});
  const Vec2 size{640, 230};
  GameObject& box =
      AddUiSprite(holder, "warningBox", art::ui_sprite::kPopup, size, {0, 0, 0}, art::kPanelSlice);
  box.AddComponent<engine::PanelMarker>();
  engine::Label& text =
      AddLabel(box, "warningText", "", 36, {size.x - 80, size.y - 56}, {0, 0, -1}, palette::kCream);
  auto& popup = holder.AddComponent<CtrlShowWngMsg>();
  popup.aMsgBox = &box;
  popup.aTxt = &text;
  auto& touch = box.AddComponent<engine::TouchItem>(size);
  // The tap handler holds a handle, so a tap after the popup is destroyed does nothing.
  engine::Ref<CtrlShowWngMsg> ref(&popup);
  touch.onTap = [ref](engine::TouchItem&) {
    if (ref) ref->Close();
  };
  return popup;
}

GameObject& AddPausedNotice(GameObject& canvas, Vec3 position, Vec2 size,
                            std::function<void()> onResume) {
  engine::Runtime& runtime = canvas.runtime();
  GameObject& holder = runtime.CreateObject("pausedNotice", &canvas);
  holder.SetLocalPosition(position);
  GameObject& panel =
      AddUiSprite(holder, "pausedPanel", art::ui_sprite::kBar, size, {0, 0, 0}, art::kBarSlice);
  panel.AddComponent<engine::PanelMarker>();
  BlockTouches(panel, size);
  // The bar lets what it lies on show through; the clock and the counters under it would read
  // through the words, so an opaque backing inside its rim hides them.
  GameObject& backing = runtime.CreateObject("pausedBacking", &panel);
  backing.SetLocalPosition({0, 0, 0.5f});
  backing.AddComponent<engine::FillRect>(Vec2{size.x - 12, size.y - 12}, Color{44, 29, 18, 255});
  // The resume button takes the right end; the text the rest, clear of the rims.
  // Widths and the rim in steps of 4 units keep the button's nine slices on whole pixels at
  // the window's usual three-quarter scale (fractional edges show seams).
  const float width = std::floor(std::min(200.0f, size.x * 0.4f) / 4) * 4;
  const Vec2 resumeSize{width, std::max(kMinButtonSize, size.y - 16)};
  // Widens the rim by up to 3 units so that the button's right edge falls on a multiple of 4: a
  // bar 620 wide gives rim 10 and edge 300, one 630 wide gives rim 11 and edge 304.
  const float rim = 10 + std::fmod(size.x / 2 - 10, 4.0f);
  const float resumeX = size.x / 2 - resumeSize.x / 2 - rim;
  // With the default 620 x 116 bar the button is 200 wide and the text 370, spanning -290 to 80,
  // which leaves 20 units before the button's left edge at 100.
  const float textWidth = size.x - resumeSize.x - 50;
  const float fontSize = size.y >= 116 ? 36 : 32;
  AddLocalizedLabel(panel, "pausedText", "GAME_PAUSED", fontSize, {textWidth, size.y - 16},
                    {-size.x / 2 + 20 + textWidth / 2, 0, -1}, palette::kCream);
  // The default returns to normal speed, not to the speed before the pause. An action passed in
  // must itself make the speed non-zero, or the notice stays up.
  if (!onResume) {
    engine::Runtime* rt = &runtime;
    onResume = [rt] { rt->clock().timeScale = 1; };
  }
  engine::Button& resume = AddButton(panel, "resumeButton", "GameSpeedManager.OneTime", resumeSize,
                                     {resumeX, 0, -1}, MainLook(), std::move(onResume));
  // The play sign on the left of the face, the word in what is left of it.
  const float iconSize = std::min(56.0f, resumeSize.y - 40);
  // For the 200 x 100 button the icon is 56 wide and centred at -56; the caption then runs from
  // -26 to 86, 112 wide around 30.
  const float iconX = -resumeSize.x / 2 + 16 + iconSize / 2;
  AddIcon(resume, art::ui_sprite::kIconPlay, iconSize, iconX);
  const float captionLeft = iconX + iconSize / 2 + 2;
  const float captionRight = resumeSize.x / 2 - 14;
  AddLocalizedLabel(resume.gameObject(), "resumeText", "GAME_RESUME", 24,
                    {captionRight - captionLeft, resumeSize.y - 24},
                    {(captionLeft + captionRight) / 2, 2, -1}, palette::kCream);
  // Sits on the holder, which stays active while the panel is hidden.
  holder.AddComponent<PausedNotice>().panel = &panel;
  return holder;
}

GameObject& AddDialog(GameObject& canvas, const std::string& name, Vec2 size, float z, float y) {
  GameObject& box =
      AddUiSprite(canvas, name, art::ui_sprite::kPanel, size, {0, y, z}, art::kPanelSlice);
  box.AddComponent<engine::PanelMarker>();
  BlockTouches(box, size);
  GameObject& shade = box.runtime().CreateObject(name + "Shade", &box);
  // Undoes the box's own offset, so the shade is centred on the canvas: a box at y 84 puts it at
  // -84 locally, 0 overall. It lies one unit behind the box, so `z` must leave the screen's other
  // pieces behind that too.
  shade.SetLocalPosition({0, -y, 1});
  const Vec2 canvasSize{engine::kCanvasWidth, engine::kCanvasHeight};
  shade.AddComponent<engine::FillRect>(canvasSize, palette::kShade);
  BlockTouches(shade, canvasSize);
  // The shade is a child of the box, so one SetActive shows or hides both.
  box.SetActive(false);
  return box;
}

void BlockTouches(GameObject& object, Vec2 size) {
  // The touch item has no handlers: it takes the tap and does nothing with it.
  object.AddComponent<engine::TouchItem>(size);
}

GameObject& AddPanel(GameObject& parent, const std::string& name, Vec2 size, Vec3 position,
                     const std::string& titleKey) {
  GameObject& panel =
      AddUiSprite(parent, name, art::ui_sprite::kPanel, size, position, art::kPanelSlice);
  panel.AddComponent<engine::PanelMarker>();
  BlockTouches(panel, size);
  // The title keeps clear of the close cross in the top-right corner.
  if (!titleKey.empty()) {
    // Room for the cross is taken on both sides because the title is centred. A panel 640 wide
    // leaves 376, ending at 188, while the cross begins at 208.
    const float titleWidth = size.x - 2 * (kMinButtonSize + 44);
    AddLocalizedLabel(panel, name + "Title", titleKey, 40, {titleWidth, 64},
                      {0, size.y / 2 - 66, -1});
  }
  return panel;
}

engine::Button& AddCloseButton(GameObject& panel, Vec2 panelSize, const std::string& binding,
                               std::function<void()> onClick) {
  // At z -2 the cross lies in front of the title.
  const Vec3 at{panelSize.x / 2 - 24 - kMinButtonSize / 2,
                panelSize.y / 2 - 22 - kMinButtonSize / 2, -2};
  engine::Button& close =
      AddButton(panel, panel.name + "Close", binding, {kMinButtonSize, kMinButtonSize}, at,
                QuietLook(), std::move(onClick));
  AddIcon(close, art::ui_sprite::kIconClose, 52);
  return close;
}

engine::Button& AddTileButton(GameObject& parent, const std::string& name,
                              const std::string& binding, float size, Vec3 position,
                              ButtonLook look, std::function<void()> onClick, int icon,
                              const std::string& captionKey, float captionSize) {
  engine::Button& button =
      AddButton(parent, name, binding, {size, size}, position, look, std::move(onClick));
  // Icon in the upper part of the face, the caption on the lip below it, across the whole lip
  // but for the rounded corners.
  const float captionHeight = captionSize + 6;
  // The 30 units are 10 above the icon, 8 between it and the caption and 12 below. A tile of 120
  // with caption size 24 gets a 60-unit icon from -10 to 50 and a caption from -48 to -18. `size`
  // must exceed `captionSize` + 36, or no icon is left.
  const float iconSize = size - captionHeight - 30;
  AddUiSprite(button.gameObject(), name + "Icon", icon, {iconSize, iconSize},
              {0, size / 2 - 10 - iconSize / 2, -1});
  AddLocalizedLabel(button.gameObject(), name + "Text", captionKey, captionSize,
                    {size - 4, captionHeight}, {0, -size / 2 + 12 + captionHeight / 2, -1},
                    palette::kCream);
  return button;
}

void LanguageGuard::Awake() {
  // The check is made in Awake, and a scene that finds the manager already there carries on
  // untouched.
  if (!LanguageManager::Instance()) runtime().LoadScene("setting");
}

}  // namespace ui
