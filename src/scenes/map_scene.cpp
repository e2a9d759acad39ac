#include "art/art.h"
#include "frame/map_save_load_manager.h"
#include "scenes/map_screen.h"
#include "scenes/scene_builders.h"
#include "scenes/settings_parts.h"
#include "ui/ui_kit.h"

namespace scenes {

// The map offers music and effects, not the language: a reload would lose the raids' state.
// Its settings popup also sends a map opened without the texts to the boot scene.
void BuildMapScene(engine::Runtime& runtime) {
  ResetSceneInput(runtime);
  engine::GameObject& canvas = ui::MakeCanvas(runtime);
  ui::SettingPopup& popup = scenes::BuildSettingPopup(runtime, canvas, false);
  ui::AddUiSprite(canvas, "background", art::ui_sprite::kPanel,
                  {engine::kCanvasWidth, engine::kCanvasHeight}, {0, 0, 50}, art::kPanelSlice);
  ui::AddLocalizedLabel(canvas, "mapTitleText", "MAP_TITLE", 48, {600, 90}, {0, 560, 0});
  auto& settings =
      ui::AddButton(canvas, "settingButton", "SettingPopup.ShowSetting", {100, 100}, {290, 570, 0},
                    ui::PlainLook(), ui::Call(popup, &ui::SettingPopup::ShowSetting));
  ui::AddIcon(settings, art::ui_sprite::kIconGear, 70);
  scenes::BuildMap(runtime, canvas);
  ui::AddPausedNotice(canvas, {0, -540, -20});
  ui::AddWarningPopup(canvas);
  ui::AttachSound(runtime, canvas);
  // The save manager loads the colonies and the roster; the markers follow it.
  runtime.CreateObject("MapSaveLoadManager").AddComponent<frame::MapSaveLoadManager>();
  scenes::BuildMapStartStep(runtime);
}

}  // namespace scenes
