/*
 * Registers each scene's builder under its name, and offers a reset that BuildMainScene calls
 * first, so that input handlers and camera settings from the scene before do not carry over.
 */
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
  runtime.RegisterScene(engine::SceneType::START, BuildStartScene);
  runtime.RegisterScene(engine::SceneType::MAIN, BuildMainScene);
  runtime.RegisterScene(engine::SceneType::MAP, BuildMapScene);
}

}  // namespace scenes
