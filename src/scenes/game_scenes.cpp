#include "scenes/game_scenes.h"

#include "art/art.h"
#include "engine/scene_type.h"
#include "scenes/scene_builders.h"

namespace scenes {

void ResetSceneInput(engine::Runtime& runtime) {
  runtime.onEscape = nullptr;
  runtime.onPan = nullptr;
  runtime.onZoom = nullptr;
  runtime.camera() = engine::Camera{};
}

void RegisterGame(engine::Runtime& runtime) {
  art::PaintAll(runtime);
  runtime.RegisterScene("setting", BuildSettingScene);
  runtime.RegisterScene(frame::SceneType::START, BuildStartScene);
  runtime.RegisterScene(frame::SceneType::MAIN, BuildMainScene);
  runtime.RegisterScene(frame::SceneType::MAP, BuildMapScene);
}

}  // namespace scenes
