/*
 * Builds the shared pieces of a scene's interface from engine objects: a canvas, sprites, labels,
 * buttons, a warning popup and a paused notice. The helpers stack: captions, icons and panels go
 * through AddLabel and AddUiSprite, and a sprite made here gets its collection from UiCollection.
 * Apart from the canvas, each piece hangs under a parent the caller passes and comes back as a
 * reference to adjust further. The resume button and the paused notice are tied only by the
 * clock's timeScale, which one writes and the other reads.
 */
#include "scenes/ui_kit.h"

#include "art/art.h"
#include "ui/language_manager.h"
#include "ui/localization_text.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

int UiCollection(engine::Runtime& runtime) {
  // Painting comes before the lookup, so the index is asked for only after the art has been
  // painted.
  art::PaintAll(runtime);
  return runtime.CollectionIndex(art::kUi);
}

// Shows the paused notice exactly while the game speed is 0.
class PausedNotice : public engine::Component {
 public:
  engine::Ref<GameObject> panel;
  void Start() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh() {
    // The panel is assigned after the component is added, so a refresh before that finds it null
    // and does nothing.
    if (!panel) return;
    const bool paused = runtime().clock().timeScale == 0;
    // SetActive is called only on a change, not on each update. It switches the panel, never the
    // holder this component sits on.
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
  // The label starts with empty text; its key goes to the LocalizationText component on the same
  // object.
  engine::Label& label = AddLabel(parent, name, "", fontSize, box, position, color);
  label.gameObject().AddComponent<ui::LocalizationText>(key);
  return label;
}

engine::Button& AddButton(GameObject& parent, const std::string& name, const std::string& binding,
                          Vec2 size, Vec3 position, ButtonLook look,
                          std::function<void()> onClick) {
  // The slice must suit the picture: a kPanel background takes the panel slice, any other the
  // button slice.
  GameObject& object =
      AddUiSprite(parent, name, look.background, size, position,
                  look.background == art::ui_sprite::kPanel ? art::kPanelSlice : art::kButtonSlice);
  auto& button = object.AddComponent<engine::Button>(
      binding, size, [onClick = std::move(onClick)](engine::Button&) {
        if (onClick) onClick();
      });
  auto tint = [](engine::TouchItem& item, Color color) {
    if (auto* sprite = item.gameObject().GetComponent<engine::SpriteRenderer>())
      sprite->color = color;
  };
  // Press and release write fixed colours to the sprite, so a colour the caller gave it is lost at
  // the first press and comes back as plain white.
  button.onPress = [tint](engine::TouchItem& item, Vec2) { tint(item, {205, 195, 185, 255}); };
  button.onRelease = [tint](engine::TouchItem& item, Vec2) { tint(item, {255, 255, 255, 255}); };
  return button;
}

// The offset is taken off the width twice because the box is centred on it. On a 200 by 100 button
// with offset 28 the box is 200 - 36 - 56 = 108 wide and 76 high, so its right edge lies at 28 +
// 54 = 82, 18 short of the button's edge at 100.
engine::Label& AddCaption(engine::Button& button, const std::string& name, const std::string& key,
                          float fontSize, float offsetX) {
  // The caption keeps clear of the rim; what remains of the face is its box.
  const Vec2 box{button.size.x - 36 - std::abs(offsetX) * 2, button.size.y - 24};
  return AddLocalizedLabel(button.gameObject(), name, key, fontSize, box, {offsetX, 2, -1},
                           palette::kCream);
}

GameObject& AddIcon(engine::Button& button, int sprite, float size, float offsetX) {
  // The name derives from the button's, as in "resumeButtonIcon", so two icons on one button share
  // a name.
  return AddUiSprite(button.gameObject(), button.gameObject().name + "Icon", sprite, {size, size},
                     {offsetX, 2, -1});
}

nest::CtrlShowWngMsg& AddWarningPopup(GameObject& canvas) {
  engine::Runtime& runtime = canvas.runtime();
  GameObject& holder = runtime.CreateObject("warnigmsg", &canvas);
  holder.tag = nest::kWarningTag;
  holder.SetLocalPosition({0, 250, -80});
  const Vec2 size{640, 230};
  GameObject& box =
      AddUiSprite(holder, "warningBox", art::ui_sprite::kPopup, size, {0, 0, 0}, art::kPanelSlice);
  box.AddComponent<engine::PanelMarker>();
  engine::Label& text =
      AddLabel(box, "warningText", "", 36, {size.x - 80, size.y - 56}, {0, 0, -1}, palette::kCream);
  auto& popup = holder.AddComponent<nest::CtrlShowWngMsg>();
  popup.aMsgBox = &box;
  popup.aTxt = &text;
  auto& touch = box.AddComponent<engine::TouchItem>(size);
  // The tap handler outlives this function, so it keeps a Ref and tests it at each tap before
  // closing the popup.
  engine::Ref<nest::CtrlShowWngMsg> ref(&popup);
  touch.onTap = [ref](engine::TouchItem&) {
    if (ref) ref->Close();
  };
  return popup;
}

GameObject& AddPausedNotice(GameObject& canvas, Vec3 position) {
  engine::Runtime& runtime = canvas.runtime();
  GameObject& holder = runtime.CreateObject("pausedNotice", &canvas);
  holder.SetLocalPosition(position);
  const Vec2 size{620, 116};
  GameObject& panel =
      AddUiSprite(holder, "pausedPanel", art::ui_sprite::kBar, size, {0, 0, 0}, art::kBarSlice);
  panel.AddComponent<engine::PanelMarker>();
  AddLocalizedLabel(panel, "pausedText", "GAME_PAUSED", 36, {380, 100}, {-100, 0, -1},
                    palette::kCream);
  engine::Runtime* rt = &runtime;
  // Resuming sets the speed to 1 whatever it was before the pause; the notice then hides the panel
  // at its next refresh.
  engine::Button& resume = AddButton(panel, "resumeButton", "GameSpeedManager.OneTime", {200, 100},
                                     {200, 0, -1}, MainLook(), [rt] { rt->clock().timeScale = 1; });
  AddIcon(resume, art::ui_sprite::kIconPlay, 56, -50);
  AddCaption(resume, "resumeText", "GAME_RESUME", 30, 28);
  holder.AddComponent<PausedNotice>().panel = &panel;
  return holder;
}

void LanguageGuard::Awake() {
  if (!ui::LanguageManager::Instance()) runtime().LoadScene("setting");
}

}  // namespace scenes
