#include "art/art.h"
#include "engine/scene_type.h"
#include "scenes/scene_builders.h"
#include "scenes/settings_parts.h"
#include "ui/language_manager.h"
#include "ui/ui_kit.h"

namespace scenes {
namespace {

// The boot scene entered again while the texts are already read: go straight on to the title.
class OnToTitle : public engine::Component {
 public:
  void Start() override { runtime().LoadScene(engine::SceneType::START); }
};

}  // namespace

void BuildSettingScene(engine::Runtime& runtime) {
  ResetSceneInput(runtime);
  // The developer overlays start with the game and stay for the whole run (hidden until F3).
  scenes::BuildOverlays(runtime);
  engine::GameObject& canvas = ui::MakeCanvas(runtime);
  ui::AddUiSprite(canvas, "background", art::ui_sprite::kTitleBackground,
                  {engine::kCanvasWidth, engine::kCanvasHeight}, {0, 0, 50});
  if (runtime.FindObjectOfType<ui::LanguageManager>()) {
    runtime.CreateObject("Boot").AddComponent<OnToTitle>();
    return;
  }
  engine::GameObject& holder = runtime.CreateObject("LanguageManager");
  auto& manager = holder.AddComponent<ui::LanguageManager>();
  manager.languageFiles = ui::LoadLanguageAssets(runtime.assetDir());
}

}  // namespace scenes
