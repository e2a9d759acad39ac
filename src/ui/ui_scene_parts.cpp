/*
 * Paints the stick and settings icons in code and assembles the settings popups, the on-screen
 * stick and the developer overlays from them. A settings builder first makes the SettingPopup
 * component on an object of its own, then binds its methods to the buttons as callbacks and stores
 * the labels, marks and panels it creates in the component's fields. Sprites go through
 * PartsCollection, which registers the pictures with a runtime on first use. Positions are
 * relative to the parent's centre, with y upwards and a lower z in front. The overlays share one
 * flag, `runtime.overlay().shown`, which the F3 switch flips and the frame-rate read-out follows.
 */
#include "ui/ui_scene_parts.h"

#include <cmath>
#include <numbers>

#include "art/art.h"
#include "art/painter.h"
#include "ui/plain_spiders.h"
#include "ui/ui_kit.h"

namespace ui {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr Color kInk{58, 36, 22, 255};
constexpr Color kGoldLight{252, 214, 104, 255};
constexpr Color kGoldDark{214, 158, 52, 255};
constexpr Color kGoldEdge{122, 84, 22, 255};
constexpr Color kLeaf{78, 128, 52, 255};
constexpr Color kLeafEdge{30, 60, 24, 255};

// An arc of a circle drawn as short strokes (angles in degrees, counter-clockwise from east).
void Arc(art::Painter& p, float cx, float cy, float r, float from, float to, float width, Color c) {
  constexpr int kSteps = 16;
  const float k = std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < kSteps; ++i) {
    // Each stroke covers 1/16 of the sweep: from -45 to 45 the first runs from -45 to -39.375
    // degrees. Stroke i ends at the angle where i + 1 begins, so the arc has no gaps.
    const float a0 = (from + (to - from) * static_cast<float>(i) / kSteps) * k;
    const float a1 = (from + (to - from) * static_cast<float>(i + 1) / kSteps) * k;
    // The sine is subtracted because y grows downwards in the picture; adding it would turn the
    // arc clockwise.
    p.Line(cx + r * std::cos(a0), cy - r * std::sin(a0), cx + r * std::cos(a1),
           cy - r * std::sin(a1), width, c);
  }
}

// Layers go from back to front, each over the last. The first disc is 2 pixels lower and larger
// than the base, so it shows as a soft shadow. The arrow tips lie 110 pixels from the centre (128
// - 18 and 238 - 128), so a change to one needs the same change to the other three.
engine::Image PaintStick() {
  art::Painter p(256, 256);
  p.FillCircle(128, 130, 124, Color{0, 0, 0, 60});
  p.FillCircle(128, 128, 122, Color{40, 26, 16, 120});
  p.StrokeCircle(128, 128, 118, 6, Color{243, 226, 190, 180});
  p.StrokeCircle(128, 128, 58, 2, Color{243, 226, 190, 70});
  const Color arrow{243, 226, 190, 190};
  p.FillTriangle(128, 18, 112, 40, 144, 40, arrow);
  p.FillTriangle(128, 238, 112, 216, 144, 216, arrow);
  p.FillTriangle(18, 128, 40, 112, 40, 144, arrow);
  p.FillTriangle(238, 128, 216, 112, 216, 144, arrow);
  return p.Take();
}

// The light disc is centred 5 pixels above the dark one, which leaves a thin dark band at the top
// (11 to 14) and a thick one at the bottom (100 to 113). That difference makes the knob look
// round.
engine::Image PaintKnob() {
  art::Painter p(128, 128);
  p.FillCircle(64, 68, 56, Color{0, 0, 0, 90});
  p.FillCircle(64, 62, 56, kGoldEdge);
  p.FillCircle(64, 62, 51, kGoldDark);
  p.FillCircle(64, 57, 43, kGoldLight);
  p.FillEllipse(50, 40, 20, 11, Color{255, 255, 255, 100}, -20);
  return p.Take();
}

engine::Image PaintTick() {
  art::Painter p(64, 64);
  // Both wide dark strokes come before the narrow green ones. Drawn stroke by stroke, the dark
  // edge of the second would cut across the green of the first where they meet at (26, 48). Widths
  // 12 and 7 leave an edge of 2.5 on each side.
  p.Line(12, 34, 26, 48, 12, kLeafEdge);
  p.Line(26, 48, 52, 16, 12, kLeafEdge);
  p.Line(12, 34, 26, 48, 7, kLeaf);
  p.Line(26, 48, 52, 16, 7, kLeaf);
  return p.Take();
}

engine::Image PaintNote() {
  art::Painter p(64, 64);
  p.FillEllipse(20, 50, 11, 8, kInk, 20);
  p.FillEllipse(46, 44, 11, 8, kInk, 20);
  p.Line(29, 47, 29, 12, 4, kInk);
  p.Line(55, 41, 55, 6, 4, kInk);
  p.Line(29, 13, 55, 7, 8, kInk);
  return p.Take();
}

engine::Image PaintSpeaker() {
  art::Painter p(64, 64);
  p.FillRect(6, 24, 18, 40, kInk);
  p.FillTriangle(14, 24, 32, 8, 32, 32, kInk);
  p.FillTriangle(14, 40, 32, 56, 32, 32, kInk);
  // Fills the wedge between the two triangles, which meet only at (32, 32) and would leave a notch
  // behind the cone.
  p.FillRect(14, 24, 32, 40, kInk);
  Arc(p, 32, 32, 12, -45, 45, 4, kInk);
  Arc(p, 32, 32, 22, -50, 50, 4, kInk);
  return p.Take();
}

engine::Image PaintArrow() {
  art::Painter p(64, 64);
  // The shaft runs to x = 40 while the head starts at 36; the overlap prevents a seam. The second
  // pair is the same shape set inwards, so the first pair remains as an outline.
  p.FillRect(8, 26, 40, 38, kGoldEdge);
  p.FillTriangle(36, 12, 60, 32, 36, 52, kGoldEdge);
  p.FillRect(11, 29, 40, 35, kGoldDark);
  p.FillTriangle(39, 18, 55, 32, 39, 46, kGoldDark);
  return p.Take();
}

// A popup's frame: a dim shade over the screen that closes the popup when tapped beside the
// box, and the box, which keeps its own taps.
GameObject& AddPopup(GameObject& canvas, const std::string& name, Vec2 boxSize, float boxY,
                     std::function<void()> close) {
  engine::Runtime& runtime = canvas.runtime();
  GameObject& root = runtime.CreateObject(name, &canvas);
  // In front of canvas children with a higher z, such as the stick at its default of -30.
  root.SetLocalPosition({0, 0, -60});
  root.AddComponent<engine::PanelMarker>();
  root.AddComponent<engine::FillRect>(Vec2{engine::kCanvasWidth, engine::kCanvasHeight},
                                      Color{10, 6, 2, 165});
  // Covers the whole canvas, so taps beside the box end here and do not reach the screen behind.
  auto& shade =
      root.AddComponent<engine::TouchItem>(Vec2{engine::kCanvasWidth, engine::kCanvasHeight});
  // The callback is moved into the handler, which keeps it for as long as the shade lives. Calling
  // an empty std::function throws, hence the check.
  shade.onTap = [close = std::move(close)](engine::TouchItem&) {
    if (close) close();
  };
  GameObject& box = AddUiSprite(root, name + "Box", art::ui_sprite::kPanel, boxSize, {0, boxY, -1},
                                art::kPanelSlice);
  // Has no handler on purpose: without this area a tap between two buttons would fall through to
  // the shade and close the popup.
  box.AddComponent<engine::TouchItem>(boxSize);
  // The box is returned for filling; the shade is its parent, and that is the object to show or
  // hide.
  return box;
}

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
  // For a width of 600 the icon is centred at -230, the name spans -190 to 50 and the button 110
  // to 270. Only the name grows with the panel, and widths of 360 or less leave it no room.
  const float left = -width / 2;
  icon.SetLocalPosition({left + 70, y, -1});
  AddLocalizedLabel(box, name + "Label", key, 36, {width - 360, 100},
                    {left + 110 + (width - 360) / 2, y, -1});
  engine::Button& button = AddButton(box, name + "Button", binding, {160, 96},
                                     {width / 2 - 110, y, -1}, MainLook(), std::move(onClick));
  // The text is a child of the button and starts as "ON" whatever is stored; the label is returned
  // so that the popup can hold it.
  return AddLabel(button.gameObject(), name + "Text", "ON", 38, {130, 70}, {0, 2, -1},
                  palette::kCream);
}

// Music, effects and plain spiders, from `top` down, `step` apart.
void AddToggleRows(GameObject& box, SettingPopup& popup, float top, float width,
                   float step = kRowStep) {
  // The icons are made at the origin because AddToggleRow places them.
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
  GameObject& beetle = runtime.CreateObject("plainSpidersIcon", &box);
  // This index is only looked up, not registered as PartsCollection does, so art::PaintAll has to
  // run first; both settings builders call it before they add rows.
  beetle.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kEnemies),
                                              kPlainSpiderSprite, Vec2{72, 72});
  popup.plainSpidersText = &AddToggleRow(
      box, "plainSpiders", beetle, "SETTING_PLAIN_SPIDERS", top - 2 * step, width,
      Call(popup, &SettingPopup::OnOffPlainSpiders), "SettingPopup.OnOffPlainSpiders");
}

// The button that opens the how-to-play card.
void AddHowToPlayButton(GameObject& box, HowToPlay& card, float y) {
  // The button calls into the card, so the card has to be built before the button.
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
  const Vec2 size{420, 96};
  engine::Button& button = AddButton(box, name + "Button", "SettingPopup." + operation, size,
                                     {0, y, -1}, PlainLook(), Call(popup, choose));
  // As large as the button and half a unit in front, so it hides the plain face completely when
  // shown.
  GameObject& mark = AddUiSprite(button.gameObject(), name + "On", art::ui_sprite::kButtonMarked,
                                 size, {0, 0, -0.5f}, art::kButtonSlice);
  AddPartsSprite(mark, name + "Tick", parts_sprite::kTick, {52, 52}, {-size.x / 2 + 52, 2, -1});
  // Hides the tick as well, since that is a child of the mark.
  mark.SetActive(false);
  AddCaption(button, name + "Text", key, 40);
  return engine::Ref<GameObject>(&mark);
}

}  // namespace

engine::SpriteCollection PaintParts() {
  // Steps are stored by sprite constant, so the order of the lines below is free. A new picture
  // needs its constant, a higher kCount and a step here, or its slot has no painter.
  std::vector<art::PaintStep> steps(parts_sprite::kCount);
  steps[parts_sprite::kStick] = PaintStick;
  steps[parts_sprite::kKnob] = PaintKnob;
  steps[parts_sprite::kTick] = PaintTick;
  steps[parts_sprite::kMusic] = PaintNote;
  steps[parts_sprite::kEffect] = PaintSpeaker;
  steps[parts_sprite::kArrow] = PaintArrow;
  return art::PaintOnDemand(kPartsCollection, std::move(steps));
}

int PartsCollection(engine::Runtime& runtime) {
  // Made on the first call and shared by all runtimes in the process, while the index is looked up
  // for each runtime, where the collection may be absent or have another number.
  static const engine::SpriteCollection painted = PaintParts();
  const int index = runtime.CollectionIndex(kPartsCollection);
  return index >= 0 ? index : runtime.AddCollection(painted);
}

SettingPopup& BuildSettingPopup(engine::Runtime& runtime, GameObject& canvas, bool withLanguage) {
  art::PaintAll(runtime);
  // A separate object without a parent, so hiding the panel below does not hide the component that
  // serves it.
  GameObject& holder = runtime.CreateObject("SettingPopup");
  auto& popup = holder.AddComponent<SettingPopup>();

  HowToPlay& card = BuildHowToPlay(canvas);
  // With the language button the top is 430: rows at 250, 130 and 10, language at -110,
  // how-to-play at -220, close at -350. Without it the top is 370: rows at 190, 70 and -50,
  // how-to-play at -170, close at -290.
  const Vec2 size{600, withLanguage ? 860.0f : 740.0f};
  GameObject& box =
      AddPopup(canvas, "settingPopupPanel", size, 40, Call(popup, &SettingPopup::CloseSetting));
  // The shade, not the box, so that both are shown and hidden together.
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
    y -= 110;
  }
  AddHowToPlayButton(box, card, y);
  engine::Button& close =
      AddButton(box, "closeSettingButton", "SettingPopup.CloseSetting", {260, 90},
                {0, -top + 80, -1}, QuietLook(), Call(popup, &SettingPopup::CloseSetting));
  AddCaption(close, "closeSettingText", "CLOSE", 38);
  // Hidden only once it is filled; the scene begins with the popup closed.
  box.parent()->SetActive(false);

  if (withLanguage) {
    // Clear of the title's name above it.
    const Vec2 langSize{600, 700};
    // A sibling of the settings popup, not a child, so each can be shown without the other.
    GameObject& lang = AddPopup(canvas, "languagePopupPanel", langSize, -20,
                                Call(popup, &SettingPopup::CloseLanguage));
    popup.languagePopupPanel = lang.parent();
    const float langTop = langSize.y / 2;
    AddLocalizedLabel(lang, "languageTitleText", "SETTING_LANGUAGE", 50, {langSize.x - 80, 80},
                      {0, langTop - 70, -1});
    // A separate y that hides the outer one. The buttons land at 180, 72, -36 and -144; each `y -=
    // 108` below moves it before its button is placed.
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

SettingPopup& FillSettingPanel(GameObject& panel, Vec2 panelSize, bool withClose,
                               GameObject* joystick) {
  engine::Runtime& runtime = panel.runtime();
  art::PaintAll(runtime);
  GameObject& holder = runtime.CreateObject("SettingPopup");
  auto& popup = holder.AddComponent<SettingPopup>();
  popup.settingPopupPanel = &panel;
  // Climbs to the topmost ancestor, which is taken to be the canvas, so the card is not built
  // inside the panel and hidden with it.
  GameObject* canvas = &panel;
  while (canvas->parent()) canvas = canvas->parent();
  HowToPlay& card = BuildHowToPlay(*canvas);
  // The rows and the button sit in the middle of what the title leaves.
  const float top = panelSize.y / 2 - 100;
  // Keeps 120 units free for the close button, or uses the panel down to its edge.
  const float bottom = -panelSize.y / 2 + (withClose ? 120.0f : 0.0f);
  const float middle = (top + bottom) / 2;
  // A fourth row draws the rows a little closer, clear of the close cross.
  const int rows = joystick ? 4 : 3;
  const float step = joystick ? 110 : kRowStep;
  const float buttonGap = joystick ? 110 : 130;  // from the last row to the button
  // Centres the span from the first row to the how-to-play button. A panel 800 high with a close
  // button and no stick has top 300, bottom -280 and middle 10; the span is 2 * 120 + 130 = 370,
  // so the first row is at 195 and the button at -175.
  const float first = middle + (static_cast<float>(rows - 1) * step + buttonGap) / 2;
  AddToggleRows(panel, popup, first, panelSize.x, step);
  if (joystick) {
    // Without a stick both joystick fields are left as the component made them.
    popup.joystick = joystick;
    popup.joystickText =
        &AddToggleRow(panel, "joystick",
                      AddPartsSprite(panel, "joystickIcon", parts_sprite::kStick, {60, 60}, {}),
                      "SETTING_JOYSTICK", first - 3 * step, panelSize.x,
                      Call(popup, &SettingPopup::OnOffJoystick), "SettingPopup.OnOffJoystick");
  }
  AddHowToPlayButton(panel, card, first - static_cast<float>(rows - 1) * step - buttonGap);
  if (withClose) {
    engine::Button& close = AddButton(panel, "closeSettingButton", "SettingPopup.CloseSetting",
                                      {260, 90}, {0, -panelSize.y / 2 + 80, -1}, QuietLook(),
                                      Call(popup, &SettingPopup::CloseSetting));
    AddCaption(close, "closeSettingText", "CLOSE", 38);
  }
  return popup;
}

Joystick& BuildJoystick(GameObject& canvas, Vec3 position, float side) {
  const Vec2 size{side, side};
  GameObject& stick = AddPartsSprite(canvas, "joystick", parts_sprite::kStick, size, position);
  // The touch area is the full square, so its corners outside the round base respond too.
  stick.AddComponent<engine::TouchItem>(size);
  // A child of the base, so its position is relative to the centre. Its size stays 100 whatever
  // `side` is.
  GameObject& knob =
      AddPartsSprite(stick, "joystickHandle", parts_sprite::kKnob, {100, 100}, {0, 0, -1});
  auto& joystick = stick.AddComponent<Joystick>();
  joystick.handle = &knob;
  return joystick;
}

void DebugOverlaySwitch::Awake() {
  // The runtime keeps this handler and may outlive the component, so it holds a Ref, which gives
  // null once the component is gone, instead of `this`.
  engine::Ref<DebugOverlaySwitch> self(this);
  runtime().onFunctionKey = [self](int number) {
    if (number != 3) return;
    if (DebugOverlaySwitch* live = self.Get()) live->Toggle();
  };
}

void DebugOverlaySwitch::Toggle() {
  engine::Overlay& overlay = runtime().overlay();
  overlay.shown = !overlay.shown;
  // Applies the change at once instead of at the next Update.
  Sync();
}

void DebugOverlaySwitch::Sync() {
  GameObject* checker = frameChecker.Get();
  const bool shown = runtime().overlay().shown;
  // Runs every frame, so SetActive is called only on a real change. Reading the flag each time
  // also picks up changes made elsewhere than in Toggle.
  if (checker && checker->activeSelf() != shown) checker->SetActive(shown);
}

LogManager& BuildOverlays(engine::Runtime& runtime) {
  // Makes repeated calls from several scenes harmless: the first set is found again and no second
  // one is built.
  if (auto* live = runtime.FindObjectOfType<LogManager>()) return *live;
  GameObject& root = runtime.CreateObject("DebugOverlays");
  runtime.DontDestroyOnLoad(root);
  auto& log = root.AddComponent<LogManager>();
  GameObject& checker = runtime.CreateObject("FrameChecker", &root);
  // Hidden before the component is added, so the read-out does not appear until Sync sees the
  // overlay shown.
  checker.SetActive(false);
  checker.AddComponent<FrameChecker>();
  // Sits on the root because the checker gets deactivated, and a switch on that object would stop
  // updating with it.
  root.AddComponent<DebugOverlaySwitch>().frameChecker = &checker;
  return log;
}

}  // namespace ui
