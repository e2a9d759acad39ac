#include "scenes/game_scenes.h"

#include "engine/components.h"

namespace scenes {
namespace {

/// Boot: hands over to the title as soon as the scene has started.
struct BootStep : engine::Component {
  void Start() override { runtime().LoadScene("start"); }
};

}  // namespace

void RegisterGame(engine::Runtime& runtime) {
  runtime.RegisterScene(
      "setting", [](engine::Runtime& rt) { rt.CreateObject("Boot").AddComponent<BootStep>(); });
  runtime.RegisterScene("start", [](engine::Runtime& rt) {
    engine::GameObject& title = rt.CreateObject("titleText");
    title.SetLayer(engine::Layer::Canvas);
    title.SetLocalPosition(0, 300);
    title.AddComponent<engine::Label>("Formicary", 96, engine::Vec2{680, 160});
  });
}

}  // namespace scenes
