/*
 * Registers both scenes before loading the first, because the single frame run at the end already
 * moves on to "start"; an empty oneFrame tests false and gives the fixed step.
 */
#include "support/language_boot.h"

#include "engine/runtime.h"
#include "ui/language_manager.h"

namespace testing_support {

void BootLanguage(engine::Runtime& runtime, const std::function<void()>& oneFrame) {
  runtime.RegisterScene("setting", [](engine::Runtime& rt) {
    rt.CreateObject("LanguageManager").AddComponent<ui::LanguageManager>().languageFiles =
        ui::LoadLanguageAssets(FORMICARY_ASSET_DIR);
  });
  runtime.RegisterScene("start", [](engine::Runtime&) {});
  runtime.LoadSceneNow("setting");
  if (oneFrame)
    oneFrame();
  else
    runtime.Frame(1.0 / 60.0);
}

}  // namespace testing_support
