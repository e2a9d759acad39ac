#include "art/art.h"
#include "scenes/scene_builders.h"
#include "scenes/ui_kit.h"

namespace scenes {

void BuildMapScene(engine::Runtime& runtime) {
  ResetSceneInput(runtime);
  runtime.CreateObject("LanguageGuard").AddComponent<LanguageGuard>();
  engine::GameObject& canvas = MakeCanvas(runtime);
  AddUiSprite(canvas, "background", art::ui_sprite::kPanel,
              {engine::kCanvasWidth, engine::kCanvasHeight}, {0, 0, 50}, art::kPanelSlice);
  AddLocalizedLabel(canvas, "mapTitleText", "MAP_TITLE", 48, {600, 90}, {0, 560, 0});
  AddPausedNotice(canvas, {0, -540, -20});
  AddWarningPopup(canvas);
}

}  // namespace scenes
