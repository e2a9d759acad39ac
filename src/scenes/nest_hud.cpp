/*
 * Builds the nest's fixed controls: the status bar at the top, the speed buttons, the bottom band
 * with its menu and command rows, and the panel for the chosen ants. Rows of buttons come from
 * small tables that pair a name and an icon with the manager operation to call and, where there is
 * a highlight, the manager field that receives it. Labels, glows and panels are stored in the
 * managers passed in, which can then update them. Positions are worked out so that neighbours just
 * fit, so a changed size or step usually means changing the others in its row.
 */
#include <string>
#include "scenes/nest_ant_panels.h"

#include "art/art.h"
#include "art/ui_nest_sprites.h"
#include "scenes/nest_ui.h"
#include "scenes/nest_view_ui.h"
#include "ui/language_manager.h"
#include "ui/ui_kit.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ui_sprite = art::ui_sprite;
using namespace nest_layout;

// Added on both sides, so an 88 button gets a 104 glow and a 104 button a 120 glow.
constexpr float kHighlightRim = 8;

// One counter of the status bar: its icon, then its value left-aligned beside it.
engine::Label& AddCounter(GameObject& bar, const std::string& name, int icon, float iconSize,
                          float left, float right) {
  // For food, with left -346, right -196 and a 44 icon, the icon is centred at -322 and the text
  // box runs from -294 to -196, so it is 98 wide and centred at -245.
  ui::AddUiSprite(bar, name + "Icon", icon, {iconSize, iconSize}, {left + 2 + iconSize / 2, 0, -1});
  const float textLeft = left + iconSize + 8;
  engine::Label& label = ui::AddLabel(bar, name, "", 30, {right - textLeft, 60},
                                      {(textLeft + right) / 2, 0, -1}, ui::palette::kCream);
  label.align = engine::TextAlign::Left;
  return label;
}

// The glow behind a button, a little larger than it, hidden until its mode or speed is chosen.
GameObject& AddHighlight(GameObject& canvas, const std::string& name, float buttonSize, Vec3 at) {
  const float size = buttonSize + 2 * kHighlightRim;
  // Adding 0.5 to the depth puts the glow behind its button: a button at -1 has its glow at -0.5,
  // still in front of a bar at 0.
  GameObject& glow = ui::AddUiSprite(canvas, name, ui_sprite::kHighlight, {size, size},
                                     {at.x, at.y, at.z + 0.5f}, art::kButtonSlice);
  glow.SetActive(false);
  return glow;
}

}  // namespace

// The counters lie edge to edge from -346 to 346, 10 units inside the bar's ends, so widening one
// means narrowing another.
void BuildStatusBar(GameObject& canvas, frame::UserManager& user) {
  const Vec2 size{712, 96};
  GameObject& bar = ui::AddUiSprite(canvas, "statusBar", ui_sprite::kBar, size, {0, kStatusBarY, 0},
                                    art::kBarSlice);
  ui::BlockTouches(bar, size);
  // Widths from the left edge: food has the most digits, the day the longest text.
  user.foodText = &AddCounter(bar, "foodText", ui_sprite::kIconFood, 44, -346, -196);
  user.soilText = &AddCounter(bar, "soilText", ui_sprite::kIconSoil, 44, -196, -66);
  // A new colony has dug nothing yet; its start leaves the soil alone.
  user.soilText->text = "0";
  user.starText = &AddCounter(bar, "starText", ui_sprite::kIconStar, 44, -66, 64);
  user.foodLevelText = &AddCounter(bar, "foodLevelText", ui_sprite::kIconLevel, 40, 64, 190);
  user.dayText = &AddCounter(bar, "dayText", ui_sprite::kIconDay, 44, 190, 346);

  // Today's colony says so in the sky, left of the goals' button, with the date whose enemies
  // it meets.
  const Vec2 badgeSize{200, 84};
  // Centred at 112 and 200 wide, the badge ends at 212, leaving 8 before the goals' button, which
  // starts at 220.
  GameObject& badge = ui::AddUiSprite(canvas, "dailyBadge", ui_sprite::kBar, badgeSize,
                                      {112, kViewButtonsY, -1}, art::kBarSlice);
  // Its words are set here: a label that starts hidden would take its text only once shown.
  const ui::LanguageManager* texts = ui::LanguageManager::Instance();
  // This is a plain label holding the text looked up at this moment; with no language manager it
  // stays empty.
  ui::AddLabel(badge, "dailyBadgeText", texts ? texts->GetText("NEST_TODAYS_COLONY") : "", 24,
               {196, 34}, {0, 16, -1}, ui::palette::kCream);
  user.dailyDateText = &ui::AddLabel(badge, "dailyDateText", "", ui::kLeastTextSize, {230, 30},
                                     {0, -18, -1}, ui::palette::kCream);
  // The badge starts hidden, and the user manager receives both it and its date label.
  badge.SetActive(false);
  user.dailyBadge = &badge;
}

void BuildSpeedButtons(GameObject& canvas, frame::GameSpeedManager& speed) {
  constexpr float kSize = 88;
  // The two member pointers tie a row to its operation and to the manager field for its glow, so
  // the loop below needs no case for each speed.
  struct Speed {
    const char* name;
    const char* binding;
    void (frame::GameSpeedManager::*operation)();
    int icon;
    float x;
    float scale;
    engine::Ref<GameObject> frame::GameSpeedManager::*back;
  };
  // Centres 96 apart leave 8 between buttons 88 wide. The pause button's glow begins at 68,
  // exactly where the paused notice ends.
  const Speed speeds[] = {
      {"stopSpeed", "GameSpeedManager.StopTime", &frame::GameSpeedManager::StopTime,
       ui_sprite::kIconPause, 120, 0, &frame::GameSpeedManager::stopSpeedIconBack},
      {"oneSpeed", "GameSpeedManager.OneTime", &frame::GameSpeedManager::OneTime,
       ui_sprite::kIconPlay, 216, 1, &frame::GameSpeedManager::oneSpeedIconBack},
      {"twoSpeed", "GameSpeedManager.TwoTime", &frame::GameSpeedManager::TwoTime,
       ui_sprite::kIconDouble, 312, 2, &frame::GameSpeedManager::twoSpeedIconBack},
  };
  const float now = canvas.runtime().clock().timeScale;
  for (const Speed& s : speeds) {
    const Vec3 at{s.x, kSpeedRowY, -1};
    // Comparing floats exactly works here because 0, 1 and 2 have exact values. A scale of 2
    // lights only the double-speed glow, and a scale outside the table lights none.
    GameObject& glow = AddHighlight(canvas, std::string(s.name) + "IconBack", kSize, at);
    // The speed outlives scenes: the highlight shows the speed the nest opens with.
    glow.SetActive(now == s.scale);
    speed.*(s.back) = &glow;
    engine::Button& button =
        ui::AddButton(canvas, std::string(s.name) + "Button", s.binding, {kSize, kSize}, at,
                      ui::PlainLook(), ui::Call(speed, s.operation));
    ui::AddIcon(button, s.icon, 52);
  }
  // Over the clock and the colonies' box, from the left edge to the pause button.
  ui::AddPausedNotice(canvas, {-144, kSpeedRowY, -20}, {424, 96},
                      ui::Call(speed, &frame::GameSpeedManager::OneTime));
}

// The band reaches from -640 to -400 and carries two rows: seven menu buttons and six commands.
void BuildBottomBand(GameObject& canvas, frame::PanelManager& panels, ants::StatusBtn& commands) {
  const Vec2 size{engine::kCanvasWidth, 240};
  GameObject& band =
      ui::AddUiSprite(canvas, "bottomBand", ui_sprite::kBar, size, {0, -520, 0}, art::kBarSlice);
  ui::BlockTouches(band, size);

  using frame::PanelManager;
  // Menu rows have no highlight field, unlike the commands below, because these buttons open
  // things and do not choose a mode.
  struct Menu {
    const char* name;
    const char* binding;
    void (PanelManager::*operation)();
    int icon;
    const char* key;
  };
  const Menu menus[] = {
      {"roleButton", "PanelManager.ShowRole", &PanelManager::ShowRole, ui_sprite::kIconRole,
       "MENU_ROLE"},
      {"childbirthButton", "PanelManager.ShowChildbirth", &PanelManager::ShowChildbirth,
       ui_sprite::kIconHatch, "MENU_CHILDBIRTH"},
      {"libraryButton", "PanelManager.ShowLibraryPanel", &PanelManager::ShowLibraryPanel,
       ui_sprite::kIconLibrary, "MENU_LIBRARY"},
      {"buildingButton", "PanelManager.ShowBuildingPanel", &PanelManager::ShowBuildingPanel,
       ui_sprite::kIconBuild, "MENU_BUILDING"},
      {"settingButton", "PanelManager.ShowSettingPanel", &PanelManager::ShowSettingPanel,
       ui_sprite::kIconGear, "MENU_SETTING"},
      {"mapButton", "PanelManager.GoMap", &PanelManager::GoMap, ui_sprite::kIconMap, "MENU_MAP"},
      {"exitButton", "PanelManager.ShowExit", &PanelManager::ShowExit, ui_sprite::kIconExit,
       "MENU_EXIT"},
  };
  // Seven buttons 96 wide at steps of 100 run from -348 to 348 with gaps of 4; an eighth would
  // need a smaller size and step.
  float x = -300;
  for (const Menu& m : menus) {
    ui::AddTileButton(canvas, m.name, m.binding, 96, {x, kMenuRowY, -1}, ui::PlainLook(),
                      ui::Call(panels, m.operation), m.icon, m.key, ui::kLeastTextSize);
    x += 100;
  }

  using ants::StatusBtn;
  struct Command {
    const char* name;
    const char* binding;
    void (StatusBtn::*operation)();
    int icon;
    const char* key;
    engine::Ref<GameObject> StatusBtn::*back;
  };
  // Table order is the order on screen, from left to right. A new mode needs its own highlight
  // field in StatusBtn.
  const Command modes[] = {
      {"dig", "StatusBtn.Dig", &StatusBtn::Dig, ui_sprite::kIconDig, "COMMAND_DIG",
       &StatusBtn::digBack},
      {"fill", "StatusBtn.Fill", &StatusBtn::Fill, ui_sprite::kIconFill, "COMMAND_FILL",
       &StatusBtn::fillBack},
      {"reset", "StatusBtn.Reset", &StatusBtn::Reset, ui_sprite::kIconReset, "COMMAND_RESET",
       &StatusBtn::resetBack},
      {"food", "StatusBtn.Food", &StatusBtn::Food, ui_sprite::kIconFood, "COMMAND_FOOD",
       &StatusBtn::foodBack},
      {"queneMove", "StatusBtn.QueneMove", &StatusBtn::QueneMove, ui_sprite::kIconMove,
       "COMMAND_QUENE_MOVE", &StatusBtn::queneMoveBack},
      {"focus", "StatusBtn.FocusAnt", &StatusBtn::FocusAnt, ui_sprite::kIconFocus, "COMMAND_FOCUS",
       &StatusBtn::focusBack},
  };
  // With a step of 120 the 104-wide buttons stand 16 apart, and their 120-wide glows meet without
  // overlapping.
  constexpr float kCommandSize = 104;
  x = -300;
  for (const Command& c : modes) {
    const Vec3 at{x, kCommandRowY, -1};
    // The glow is stored while still hidden, so after the loop no mode is lit.
    commands.*(c.back) = &AddHighlight(canvas, std::string(c.name) + "Back", kCommandSize, at);
    ui::AddTileButton(canvas, std::string(c.name) + "Button", c.binding, kCommandSize, at,
                      ui::MainLook(), ui::Call(commands, c.operation), c.icon, c.key,
                      ui::kLeastTextSize);
    x += 120;
  }
  // The nest opens in the food mode.
  if (GameObject* food = commands.foodBack.Get()) food->SetActive(true);
}

// The commands object and the caller get the same panel, the one through choicePanel and the other
// as the result.
GameObject& BuildChoicePanel(GameObject& canvas, ants::StatusBtn& commands) {
  const Vec2 size{712, 120};
  GameObject& panel = ui::AddUiSprite(canvas, "choicePanel", ui_sprite::kBar, size,
                                      {0, kChoicePanelY, -30}, art::kBarSlice);
  panel.AddComponent<engine::PanelMarker>();
  // The two pin buttons cover 144 to 244 and 250 to 350, which leaves the 500 units from the left
  // edge to 144 for the slots.
  ui::BlockTouches(panel, size);
  // The right end holds the pins; the selection's slots take the rest.
  ui::AddTileButton(panel, "fixedAntButton", "StatusBtn.FixedAnt", 100, {194, 0, -1},
                    ui::QuietLook(), ui::Call(commands, &ants::StatusBtn::FixedAnt),
                    ui_sprite::kIconPin, "COMMAND_FIXED", ui::kLeastTextSize);
  ui::AddTileButton(panel, "fixedCancelAntButton", "StatusBtn.FixedCancelAnt", 100, {300, 0, -1},
                    ui::QuietLook(), ui::Call(commands, &ants::StatusBtn::FixedCancelAnt),
                    ui_sprite::kIconUnpin, "COMMAND_FIXED_CANCEL", ui::kLeastTextSize);
  BuildChoiceSlots(canvas.runtime(), panel);
  panel.SetActive(false);
  commands.choicePanel = &panel;
  return panel;
}

}  // namespace scenes
