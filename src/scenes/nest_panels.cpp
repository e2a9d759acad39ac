/*
 * Builds the nest's menu panels, the dialogs for leaving and for a raid's result, and the boxes
 * that lie over them. BuildPanels creates them in turn and stores them in the panel manager, whose
 * operations open and close them. Price labels go to whoever updates them: the role panel's to the
 * user manager, the breeding panel's back to the caller in RosterLabels. Some panels get only a
 * title and a cross here and are filled by other builders, which need the stored pointers first.
 * What covers what is set by depth and not by the order of creation.
 */
#include <string>
#include "scenes/nest_ant_panels.h"

#include "art/ant_sprites.h"
#include "art/art.h"
#include "art/ui_nest_sprites.h"
#include "scenes/game_over_panel.h"
#include "scenes/nest_ui.h"
#include "ui/ui_kit.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using frame::PanelManager;
using nest_layout::kPanelY;

// Menu panels fill the view between the speed row and the selection panel, so the status
// bar, the menu row and the commands stay in reach while one is open.
constexpr Vec2 kMenuPanelSize{680, 672};
// The stack above this runs: building detail -45, exit -60, result -65, discovery box -75.
constexpr float kMenuPanelZ = -40;

// The close argument is often the operation that the bottom band's button also calls, such as
// ShowRole, so the same call must both open and close the panel. The building detail has a close
// operation of its own.
GameObject& AddMenuPanel(GameObject& canvas, PanelManager& panels, const std::string& name,
                         const std::string& titleKey, const std::string& closeBinding,
                         void (PanelManager::*close)()) {
  GameObject& panel =
      ui::AddPanel(canvas, name, kMenuPanelSize, {0, kPanelY, kMenuPanelZ}, titleKey);
  ui::AddCloseButton(panel, kMenuPanelSize, closeBinding, ui::Call(panels, close));
  panel.SetActive(false);
  return panel;
}

// One row of a menu panel: a picture, what it is, and its price at the right end; with a
// note key, a taller row says under them what it does.
engine::Label& AddPriceRow(GameObject& panel, const std::string& name, float y, GameObject* picture,
                           const std::string& key, const std::string& noteKey = "") {
  const bool noted = !noteKey.empty();
  GameObject& row = ui::AddUiSprite(panel, name + "Row", art::ui_sprite::kPanel,
                                    {600, noted ? 140.0f : 112.0f}, {0, y, -1}, art::kPanelSlice);
  // The picture may be null. Otherwise it is moved under the row before it is placed, because the
  // position is meant relative to the row.
  if (picture) {
    picture->SetParent(&row);
    picture->SetLocalPosition({-236, 2, -1});
  }
  // The caption runs from the picture (or the rim) to the price's box.
  const float textLeft = picture ? -176.0f : -270.0f;
  // Text keeps 12 units clear of this edge. Without a picture the caption runs from -270 to 84, so
  // it is 354 wide; with one it starts at -176 and is 260 wide.
  const float priceLeft = 96;
  // In a row with a note the first line covers 11 to 61 and the note -58 to 6, which fits the 140
  // height with 5 between them.
  const float lineY = noted ? 36.0f : 2.0f;
  engine::Label& what = ui::AddLocalizedLabel(row, name + "Caption", key, 32,
                                              {priceLeft - 12 - textLeft, noted ? 50.0f : 84.0f},
                                              {(textLeft + priceLeft - 12) / 2, lineY, -1});
  what.align = engine::TextAlign::Left;
  // The price box runs from 96 to 270. Aligned right, prices of different lengths end on the same
  // edge from row to row.
  engine::Label& price = ui::AddLabel(row, name, "", 30, {270 - priceLeft, noted ? 50.0f : 70.0f},
                                      {(priceLeft + 270) / 2, lineY, -1}, {96, 56, 30, 255});
  price.align = engine::TextAlign::Right;
  if (noted) {
    // The note uses the full width up to 270, under the price as well, since it sits below both.
    engine::Label& does =
        ui::AddLocalizedLabel(row, name + "Note", noteKey, ui::kLeastTextSize, {270 - textLeft, 64},
                              {(textLeft + 270) / 2, -26, -1}, {104, 70, 44, 255});
    does.align = engine::TextAlign::Left;
  }
  return price;
}

// The No button calls ShowExit, the same operation as the exit button in the bottom band, so that
// operation has to close the panel when it is open.
void BuildExitPanel(GameObject& canvas, PanelManager& panels) {
  const Vec2 size{600, 400};
  GameObject& box = ui::AddDialog(canvas, "exitPanel", size, -60);
  ui::AddLocalizedLabel(box, "exitQuestionText", "EXIT_QUESTION", 36, {520, 170}, {0, 70, -1});
  engine::Button& yes = ui::AddButton(box, "exitYesButton", "PanelManager.ExitApplication",
                                      {230, 100}, {-130, -110, -1}, ui::MainLook(),
                                      ui::Call(panels, &PanelManager::ExitApplication));
  ui::AddCaption(yes, "exitYesText", "EXIT_YES", 36);
  engine::Button& no =
      ui::AddButton(box, "exitNoButton", "PanelManager.ShowExit", {230, 100}, {130, -110, -1},
                    ui::QuietLook(), ui::Call(panels, &PanelManager::ShowExit));
  ui::AddCaption(no, "exitNoText", "EXIT_NO", 36);
  panels.exitPanel = &box;
}

// The title and the four lines start empty and are stored in the panel manager, which has the
// figures to fill them.
void BuildResultPanel(GameObject& canvas, PanelManager& panels) {
  const Vec2 size{600, 600};
  GameObject& box = ui::AddDialog(canvas, "resultCropsPanel", size, -65);
  panels.resultCropsTitle = &ui::AddLabel(box, "resultCropsTitle", "", 42, {520, 70}, {0, 220, -1});
  // Names and fields are matched by position, so a new line needs an entry in both arrays and a
  // higher loop count.
  const char* lines[] = {"resultCropsLoseAntText", "resultCropsReturnAntText", "resultCropsGetFood",
                         "resultCropsGetStar"};
  engine::Ref<engine::Label>* fields[] = {&panels.resultCropsLoseAntText,
                                          &panels.resultCropsReturnAntText,
                                          &panels.resultCropsGetFood, &panels.resultCropsGetStar};
  // The lines come out at 125, 57, -11 and -79. At 56 high they leave gaps of 12, and the last
  // ends at -107, above the button's top at -165.
  float y = 125;
  for (int i = 0; i < 4; ++i, y -= 68)
    *fields[i] = &ui::AddLabel(box, lines[i], "", 32, {500, 56}, {0, y, -1});
  engine::Button& ok = ui::AddButton(
      box, "resultCropsOkButton", "PanelManager.CloseResultCropsPanel", {240, 100}, {0, -215, -1},
      ui::MainLook(), ui::Call(panels, &PanelManager::CloseResultCropsPanel));
  ui::AddCaption(ok, "resultCropsOkText", "OK", 36);
  panels.resultCropsPanel = &box;
}

}  // namespace

RosterLabels BuildPanels(GameObject& canvas, PanelManager& panels, frame::UserManager& user) {
  GameObject& role = AddMenuPanel(canvas, panels, "rolePanel", "ROLE_TITLE",
                                  "PanelManager.ShowRole", &PanelManager::ShowRole);
  // The noted row is 140 high and covers 84 to 224; the advert row below, 112 high, covers -44 to
  // 68, leaving 16 between them.
  user.foodUpPayText =
      &AddPriceRow(role, "foodUpPayText", 154, nullptr, "ROLE_FOOD_UP", "ROLE_FOOD_UP_NOTE");
  user.advertisementPayText =
      &AddPriceRow(role, "advertisementPayText", 12, nullptr, "ROLE_ADVERT");
  // BuildDayAndBuildings turns rows of this panel into buttons, so it has to run after this
  // pointer is set.
  panels.rolePanel = &role;

  GameObject& childbirth =
      AddMenuPanel(canvas, panels, "childbirthPanel", "CHILDBIRTH_TITLE",
                   "PanelManager.ShowChildbirth", &PanelManager::ShowChildbirth);
  RosterLabels roster;
  const scenes::ChildbirthPanel breeding =
      scenes::BuildChildbirthPanel(canvas.runtime(), childbirth);
  roster.workerPayText = breeding.workerPayText;
  roster.soldierPayText = breeding.soldierPayText;
  panels.childbirthPanel = &childbirth;

  panels.settingPanel =
      &AddMenuPanel(canvas, panels, "settingPanel", "SETTING_TITLE",
                    "PanelManager.ShowSettingPanel", &PanelManager::ShowSettingPanel);
  // Set before BuildLibraryPanel is called below, which is passed the panel through this pointer.
  panels.libraryPanel =
      &AddMenuPanel(canvas, panels, "libraryPanel", "LIBRARY_TITLE",
                    "PanelManager.ShowLibraryPanel", &PanelManager::ShowLibraryPanel);
  // The discovery box lies over the menu panels and dialogs, under the warning.
  GameObject& discovery = canvas.runtime().CreateObject("discoveryPanel", &canvas);
  // A bare object with only a place and a depth; BuildLibraryPanel receives it along with the
  // library panel.
  discovery.SetLocalPosition({0, kPanelY, -75});
  scenes::BuildLibraryPanel(canvas.runtime(), *panels.libraryPanel, discovery);
  panels.buildingPanel =
      &AddMenuPanel(canvas, panels, "buildingPanel", "BUILDING_TITLE",
                    "PanelManager.ShowBuildingPanel", &PanelManager::ShowBuildingPanel);
  // The detail panel lies over the building panel; its cross closes the detail alone.
  GameObject& child =
      AddMenuPanel(canvas, panels, "buildingChildPanel", "BUILDING_CHILD_TITLE",
                   "PanelManager.CloseBuildingChildPanel", &PanelManager::CloseBuildingChildPanel);
  // AddMenuPanel put the detail at the same depth as the building panel, so it is moved 5 nearer
  // to lie clearly on top.
  child.SetLocalPosition({0, kPanelY, kMenuPanelZ - 5});
  panels.buildingChildPanel = &child;

  BuildExitPanel(canvas, panels);
  BuildResultPanel(canvas, panels);
  BuildEndingPanel(canvas, panels);
  return roster;
}

}  // namespace scenes
