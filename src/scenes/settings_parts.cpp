/*
 * Builds the settings in two forms, as a popup of its own (BuildSettingPopup) or inside a panel
 * the caller already has (FillSettingPanel), along with the joystick and the developer overlays.
 * Both forms create a SettingPopup component on a separate object, lay the same toggle rows
 * through AddToggleRows, and store the labels and panels in the component's fields. Buttons call
 * back into that component, which therefore has to exist before the rows are made. The how-to-play
 * card is also built before the button that shows it.
 */
#include "scenes/settings_parts.h"

#include "art/art.h"
#include "ui/plain_spiders.h"
#include "ui/ui_kit.h"

namespace scenes {

namespace palette = ui::palette;
namespace parts_sprite = ui::parts_sprite;
using ui::AddButton;
using ui::AddCaption;
using ui::AddLabel;
using ui::AddLocalizedLabel;
using ui::AddUiSprite;
using ui::BuildHowToPlay;
using ui::Call;
using ui::DebugOverlaySwitch;
using ui::FrameChecker;
using ui::HowToPlay;
using ui::Joystick;
using ui::kPlainSpiderSprite;
using ui::LogManager;
using ui::MainLook;
using ui::PartsCollection;
using ui::PlainLook;
using ui::QuietLook;
using ui::SettingPopup;

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// A popup's frame: a dim shade over the screen that closes the popup when tapped beside the
// box, and the box, which keeps its own taps.
GameObject& AddPopup(GameObject& canvas, const std::string& name, Vec2 boxSize, float boxY,
                     std::function<void()> close) {
  // The result is the box, so callers add content to it and reach the root, which carries the
  // shade, through box.parent(). Showing or hiding has to be done on that root, or the shade would
  // stay behind without its box.
  engine::Runtime& runtime = canvas.runtime();
  GameObject& root = runtime.CreateObject(name, &canvas);
  root.SetLocalPosition({0, 0, -60});
  root.AddComponent<engine::PanelMarker>();
  root.AddComponent<engine::FillRect>(Vec2{engine::kCanvasWidth, engine::kCanvasHeight},
                                      Color{10, 6, 2, 165});
  auto& shade =
      root.AddComponent<engine::TouchItem>(Vec2{engine::kCanvasWidth, engine::kCanvasHeight});
  shade.onTap = [close = std::move(close)](engine::TouchItem&) {
    // An empty `close` is allowed and makes a tap on the shade do nothing.
    if (close) close();
  };
  GameObject& box = AddUiSprite(root, name + "Box", art::ui_sprite::kPanel, boxSize, {0, boxY, -1},
                                art::kPanelSlice);
  // No handler is set here: the item exists to take taps on the box's bare face, which would
  // otherwise fall through to the shade and close the popup.
  box.AddComponent<engine::TouchItem>(boxSize);
  return box;
}

// `sprite` is an index into the parts collection, not into the pictures AddUiSprite takes.
GameObject& AddPartsSprite(GameObject& parent, const std::string& name, int sprite, Vec2 size,
                           Vec3 position) {
  engine::Runtime& runtime = parent.runtime();
  GameObject& object = runtime.CreateObject(name, &parent);
  object.SetLocalPosition(position);
  object.AddComponent<engine::SpriteRenderer>(PartsCollection(runtime), sprite, size);
  return object;
}

// The rows of the settings, 120 units apart.
constexpr float kRowStep = 120;

// One row of the settings: an icon, the setting's name and an ON/OFF button. The name may take
// two lines.
engine::Label& AddToggleRow(GameObject& box, const std::string& name, GameObject& icon,
                            const std::string& key, float y, float width,
                            std::function<void()> onClick, const std::string& binding) {
  // Everything is measured from the row's width. At 600 the icon's centre is -230, the name spans
  // -190 to 50 and the button 110 to 270. The name gets width - 360, so a row has to be clearly
  // wider than that.
  const float left = -width / 2;
  // The row places the icon itself, so callers can create it at any position.
  icon.SetLocalPosition({left + 70, y, -1});
  AddLocalizedLabel(box, name + "Label", key, 36, {width - 360, 100},
                    {left + 110 + (width - 360) / 2, y, -1});
  engine::Button& button = AddButton(box, name + "Button", binding, {160, 96},
                                     {width / 2 - 110, y, -1}, MainLook(), std::move(onClick));
  // "ON" is a starting text. The label is returned so that the caller can keep it in the popup,
  // which has to reach it when the setting changes.
  return AddLabel(button.gameObject(), name + "Text", "ON", 38, {130, 70}, {0, 2, -1},
                  palette::kCream);
}

// Music, effects and plain spiders, from `top` down, `step` apart.
void AddToggleRows(GameObject& box, SettingPopup& popup, float top, float width,
                   float step = kRowStep) {
  popup.musicText = &AddToggleRow(
      box, "music", AddPartsSprite(box, "musicIcon", parts_sprite::kMusic, {56, 56}, {}),
      "SETTING_MUSIC", top, width, Call(popup, &SettingPopup::OnOffMusic),
      "SettingPopup.OnOffMusic");
  popup.effectText = &AddToggleRow(
      box, "effect", AddPartsSprite(box, "effectIcon", parts_sprite::kEffect, {56, 56}, {}),
      "SETTING_EFFECT", top - step, width, Call(popup, &SettingPopup::OnOffEffect),
      "SettingPopup.OnOffEffect");
  // The row shows the beetle the setting draws.
  engine::Runtime& runtime = box.runtime();
  // The enemy collection's index is read here, so the art has to be painted already; both builders
  // call art::PaintAll before they get this far.
  GameObject& beetle = runtime.CreateObject("plainSpidersIcon", &box);
  beetle.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kEnemies),
                                              kPlainSpiderSprite, Vec2{72, 72});
  popup.plainSpidersText = &AddToggleRow(
      box, "plainSpiders", beetle, "SETTING_PLAIN_SPIDERS", top - 2 * step, width,
      Call(popup, &SettingPopup::OnOffPlainSpiders), "SettingPopup.OnOffPlainSpiders");
}

// The button that opens the how-to-play card.
void AddHowToPlayButton(GameObject& box, HowToPlay& card, float y) {
  engine::Button& button = AddButton(box, "howToPlayButton", "HowToPlay.Show", {420, 96},
                                     {0, y, -1}, PlainLook(), Call(card, &HowToPlay::Show));
  AddCaption(button, "howToPlayButtonText", "HOWTO_TITLE", 40);
}

// A language button with its "selected" mark: a gold face and a tick, hidden until the
// scene's start marks the current language.
engine::Ref<GameObject> AddLanguageButton(GameObject& box, SettingPopup& popup,
                                          const std::string& name, const std::string& key,
                                          const std::string& operation, float y,
                                          void (SettingPopup::*choose)()) {
  // `operation` only completes the binding's name, while `choose` is the method the tap runs, so
  // the two must name the same choice.
  const Vec2 size{420, 96};
  engine::Button& button = AddButton(box, name + "Button", "SettingPopup." + operation, size,
                                     {0, y, -1}, PlainLook(), Call(popup, choose));
  GameObject& mark = AddUiSprite(button.gameObject(), name + "On", art::ui_sprite::kButtonMarked,
                                 size, {0, 0, -0.5f}, art::kButtonSlice);
  // The tick is a child of the mark, so switching the mark shows or hides both. Its centre is -210
  // + 52 = -158, near the button's left end.
  AddPartsSprite(mark, name + "Tick", parts_sprite::kTick, {52, 52}, {-size.x / 2 + 52, 2, -1});
  mark.SetActive(false);
  AddCaption(button, name + "Text", key, 40);
  return engine::Ref<GameObject>(&mark);
}

}  // namespace

// Positions are counted down from the box's top edge. With the language button the box is 860
// high, so top is 430: rows at 250, 130 and 10, language at -110, how-to-play at -220 and close at
// -350. Without it top is 370, the rows are at 190, 70 and -50, how-to-play moves up into the free
// slot at -170, and close is at -290.
SettingPopup& BuildSettingPopup(engine::Runtime& runtime, GameObject& canvas, bool withLanguage) {
  art::PaintAll(runtime);
  GameObject& holder = runtime.CreateObject("SettingPopup");
  auto& popup = holder.AddComponent<SettingPopup>();

  HowToPlay& card = BuildHowToPlay(canvas);
  const Vec2 size{600, withLanguage ? 860.0f : 740.0f};
  GameObject& box =
      AddPopup(canvas, "settingPopupPanel", size, 40, Call(popup, &SettingPopup::CloseSetting));
  // The popup keeps the root rather than the box, so that the shade goes with it.
  popup.settingPopupPanel = box.parent();
  const float top = size.y / 2;
  AddLocalizedLabel(box, "settingTitleText", "SETTING_TITLE", 50, {size.x - 80, 80},
                    {0, top - 70, -1});
  AddToggleRows(box, popup, top - 180, size.x);
  float y = top - 180 - 3 * kRowStep;
  if (withLanguage) {
    engine::Button& language =
        AddButton(box, "languageButton", "SettingPopup.ShowLanguage", {420, 96}, {0, y, -1},
                  PlainLook(), Call(popup, &SettingPopup::ShowLanguage));
    AddCaption(language, "languageButtonText", "SETTING_LANGUAGE", 40);
    // Only the language button uses up a slot; without it the next button takes this one.
    y -= 110;
  }
  AddHowToPlayButton(box, card, y);
  engine::Button& close =
      AddButton(box, "closeSettingButton", "SettingPopup.CloseSetting", {260, 90},
                {0, -top + 80, -1}, QuietLook(), Call(popup, &SettingPopup::CloseSetting));
  AddCaption(close, "closeSettingText", "CLOSE", 38);
  box.parent()->SetActive(false);

  // Without the language choice this second popup is not built, and languagePopupPanel and the
  // four language marks stay unset.
  if (withLanguage) {
    // Clear of the title's name above it.
    const Vec2 langSize{600, 700};
    GameObject& lang = AddPopup(canvas, "languagePopupPanel", langSize, -20,
                                Call(popup, &SettingPopup::CloseLanguage));
    popup.languagePopupPanel = lang.parent();
    const float langTop = langSize.y / 2;
    AddLocalizedLabel(lang, "languageTitleText", "SETTING_LANGUAGE", 50, {langSize.x - 80, 80},
                      {0, langTop - 70, -1});
    // This y is separate from the one above and starts at 350 - 170 = 180. Each later call lowers
    // it by 108 within its own argument, giving 72, -36 and -144, so the order of the calls is the
    // order on screen. Buttons 96 high leave 12 between them.
    float y = langTop - 170;
    popup.krOn = AddLanguageButton(lang, popup, "kr", "LANGUAGE_KOREAN", "ChangeLanguageKR", y,
                                   &SettingPopup::ChangeLanguageKR);
    popup.chOn = AddLanguageButton(lang, popup, "ch", "LANGUAGE_CHINESE", "ChangeLanguageCH",
                                   y -= 108, &SettingPopup::ChangeLanguageCH);
    popup.jpOn = AddLanguageButton(lang, popup, "jp", "LANGUAGE_JAPANESE", "ChangeLanguageJP",
                                   y -= 108, &SettingPopup::ChangeLanguageJP);
    popup.enOn = AddLanguageButton(lang, popup, "en", "LANGUAGE_ENGLISH", "ChangeLanguageEN",
                                   y -= 108, &SettingPopup::ChangeLanguageEN);
    engine::Button& closeLang =
        AddButton(lang, "closeLanguageButton", "SettingPopup.CloseLanguage", {260, 90},
                  {0, -langTop + 82, -1}, QuietLook(), Call(popup, &SettingPopup::CloseLanguage));
    AddCaption(closeLang, "closeLanguageText", "CLOSE", 38);
    lang.parent()->SetActive(false);
  }
  return popup;
}

// Adds the settings to a panel the caller owns, without a shade or a language choice. The panel
// itself becomes settingPopupPanel, and whether it is shown is left as the caller had it.
SettingPopup& FillSettingPanel(GameObject& panel, Vec2 panelSize, bool withClose,
                               GameObject* joystick) {
  engine::Runtime& runtime = panel.runtime();
  art::PaintAll(runtime);
  GameObject& holder = runtime.CreateObject("SettingPopup");
  auto& popup = holder.AddComponent<SettingPopup>();
  popup.settingPopupPanel = &panel;
  // The card goes on the topmost ancestor instead of the panel, so it is not confined to the panel
  // or hidden along with it. A panel without a parent serves as its own canvas.
  GameObject* canvas = &panel;
  while (canvas->parent()) canvas = canvas->parent();
  HowToPlay& card = BuildHowToPlay(*canvas);
  // The rows and the button sit in the middle of what the title leaves.
  const float top = panelSize.y / 2 - 100;
  // Room for the close button raises the lower limit by 120, which moves the whole block of rows
  // up by 60.
  const float bottom = -panelSize.y / 2 + (withClose ? 120.0f : 0.0f);
  const float middle = (top + bottom) / 2;
  // A fourth row draws the rows a little closer, clear of the close cross.
  const int rows = joystick ? 4 : 3;
  const float step = joystick ? 110 : kRowStep;
  const float buttonGap = joystick ? 110 : 130;  // from the last row to the button
  // The block reaches from the first row's centre to the button's, and half of that above the
  // middle centres it. For a panel 900 high without close, middle is -50. Three rows and the
  // button span 2 * 120 + 130 = 370, so the first row is at 135 and the button at -235. With the
  // joystick row the span is 3 * 110 + 110 = 440, giving 170 and -270.
  const float first = middle + (static_cast<float>(rows - 1) * step + buttonGap) / 2;
  AddToggleRows(panel, popup, first, panelSize.x, step);
  // Without a joystick object the row is left out and both joystick fields of the popup stay
  // unset.
  if (joystick) {
    popup.joystick = joystick;
    popup.joystickText =
        &AddToggleRow(panel, "joystick",
                      AddPartsSprite(panel, "joystickIcon", parts_sprite::kStick, {60, 60}, {}),
                      "SETTING_JOYSTICK", first - 3 * step, panelSize.x,
                      Call(popup, &SettingPopup::OnOffJoystick), "SettingPopup.OnOffJoystick");
  }
  // Lands one buttonGap below the last row, whether there are three rows or four.
  AddHowToPlayButton(panel, card, first - static_cast<float>(rows - 1) * step - buttonGap);
  if (withClose) {
    engine::Button& close = AddButton(panel, "closeSettingButton", "SettingPopup.CloseSetting",
                                      {260, 90}, {0, -panelSize.y / 2 + 80, -1}, QuietLook(),
                                      Call(popup, &SettingPopup::CloseSetting));
    AddCaption(close, "closeSettingText", "CLOSE", 38);
  }
  return popup;
}

// The touch area covers the same square as the picture. The knob is a child resting at the centre,
// so its position is relative to the stick, and it stays 100 wide whatever `side` is.
Joystick& BuildJoystick(GameObject& canvas, Vec3 position, float side) {
  const Vec2 size{side, side};
  GameObject& stick = AddPartsSprite(canvas, "joystick", parts_sprite::kStick, size, position);
  stick.AddComponent<engine::TouchItem>(size);
  GameObject& knob =
      AddPartsSprite(stick, "joystickHandle", parts_sprite::kKnob, {100, 100}, {0, 0, -1});
  auto& joystick = stick.AddComponent<Joystick>();
  joystick.handle = &knob;
  return joystick;
}

LogManager& BuildOverlays(engine::Runtime& runtime) {
  // The overlays outlive scene changes, so a later call finds the live set and returns it. Without
  // this check each return to the boot scene would add another set.
  if (auto* live = runtime.FindObjectOfType<LogManager>()) return *live;
  GameObject& root = runtime.CreateObject("DebugOverlays");
  runtime.DontDestroyOnLoad(root);
  auto& log = root.AddComponent<LogManager>();
  GameObject& checker = runtime.CreateObject("FrameChecker", &root);
  // The object is switched off before its component is added, so the checker starts out hidden.
  checker.SetActive(false);
  checker.AddComponent<FrameChecker>();
  // The switch sits on the root, which stays active, because on the checker's own object it would
  // be inactive along with it and could not turn it back on.
  root.AddComponent<DebugOverlaySwitch>().frameChecker = &checker;
  return log;
}

}  // namespace scenes
