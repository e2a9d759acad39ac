#include "art/art.h"
#include "frame/scene_type.h"
#include "scenes/scene_builders.h"
#include "scenes/ui_kit.h"
#include "terrain/soil_scene.h"

namespace scenes {
namespace {

// The world: the soil grid and its camera.
void BuildWorld(engine::Runtime& runtime) {
  terrain::BuildSoil(runtime);
}

// The way back to the title, in the top-left corner. Leaving the nest saves it first once
// saving exists; until then it goes straight to the title.
void BuildHud(engine::GameObject& canvas) {
  engine::Runtime* runtime = &canvas.runtime();
  auto& back = AddButton(canvas, "exitApplicationButton", "PanelManager.ExitApplication",
                         {100, 100}, {-296, 576, -10}, PlainLook(),
                         [runtime] { runtime->LoadScene(frame::SceneType::START); });
  AddIcon(back, art::ui_sprite::kIconBack, 64);
}

}  // namespace

void BuildMainScene(engine::Runtime& runtime) {
  ResetSceneInput(runtime);
  // Stands in for the colony manager's own wake-up check until that manager lives here.
  runtime.CreateObject("LanguageGuard").AddComponent<LanguageGuard>();
  BuildWorld(runtime);
  engine::GameObject& canvas = MakeCanvas(runtime);
  BuildHud(canvas);
  AddWarningPopup(canvas);
}

}  // namespace scenes
