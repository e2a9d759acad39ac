/*
 * Runs the game in memory for tests. The constructor registers the scenes but loads none, so Boot
 * or BootInto must come before anything that looks for a button, label or popup. Frames and
 * Seconds then step the runtime, and each lookup searches the current scene afresh instead of
 * keeping a pointer that a scene change could leave stale.
 */
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "scenes/game_scenes.h"

namespace testing_support {

std::string SourceAssetDir() {
  return std::string(FORMICARY_SOURCE_DIR) + "/assets";
}

// backend and store are declared before runtime, so they exist when it takes them and outlive it.
GameFixture::GameFixture(std::string systemLanguage)
    : runtime(backend, &store, std::make_unique<engine::ManualWallClock>(0), 1,
              std::move(systemLanguage)) {
  engine::Log::SetEcho(false);
  runtime.SetAssetDir(SourceAssetDir());
  scenes::RegisterGame(runtime);
}

void GameFixture::Boot() {
  runtime.LoadSceneNow("setting");
}

void GameFixture::BootInto(const std::string& scene) {
  Boot();
  runtime.LoadSceneNow(scene);
}

void GameFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
}

void GameFixture::Seconds(double seconds) {
  // The 1e-9 absorbs rounding: if sixty steps of 1/60 add up to slightly less than 1, Seconds(1.0)
  // still stops there instead of running a sixty-first frame.
  const double until = runtime.clock().realTime() + seconds - 1e-9;
  while (runtime.clock().realTime() < until) runtime.Frame(1.0 / 60.0);
}

bool GameFixture::Click(const std::string& binding) {
  engine::Button* button = runtime.FindButton(binding);
  if (!button) {
    // ADD_FAILURE does not end the test, so the caller goes on with false.
    ADD_FAILURE() << "no shown button is bound to " << binding << " in " << runtime.SceneName();
    return false;
  }
  button->Tap();
  return true;
}

engine::Label* GameFixture::FindLabel(const std::string& name) const {
  for (engine::Label* label : runtime.FindObjectsOfType<engine::Label>(true))
    if (label->gameObject().name == name) return label;
  return nullptr;
}

std::string GameFixture::LabelText(const std::string& name) const {
  const engine::Label* label = FindLabel(name);
  return label ? label->text : "<no label " + name + ">";
}

ui::CtrlShowWngMsg* GameFixture::Warning() const {
  engine::GameObject* holder = runtime.FindWithTag(ui::kWarningTag);
  return holder ? holder->GetComponent<ui::CtrlShowWngMsg>() : nullptr;
}

bool GameFixture::WarningShown() const {
  const ui::CtrlShowWngMsg* popup = Warning();
  // An active box under an inactive parent counts as hidden.
  return popup && popup->aMsgBox && popup->aMsgBox->activeInHierarchy();
}

std::string GameFixture::WarningText() const {
  const ui::CtrlShowWngMsg* popup = Warning();
  return popup && popup->aTxt ? popup->aTxt->text : "";
}

ui::LanguageManager* GameFixture::Language() const {
  return runtime.FindObjectOfType<ui::LanguageManager>();
}

}  // namespace testing_support
