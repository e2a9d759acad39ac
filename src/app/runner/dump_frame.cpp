#include "app/runner/game_hooks.h"

#include "nest/ctrl_show_wng_msg.h"

namespace app {

void DumpFrame(engine::Runtime& runtime, engine::Json& dump) {
  bool shown = false;
  std::string text;
  if (engine::GameObject* holder = runtime.FindWithTag(nest::kWarningTag))
    if (auto* popup = holder->GetComponent<nest::CtrlShowWngMsg>()) {
      shown = popup->aMsgBox && popup->aMsgBox->activeInHierarchy();
      if (popup->aTxt) text = popup->aTxt->text;
    }
  dump["warning"] = {{"shown", shown}, {"text", text}};
}

void AddFrameCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  (void)runner;
  (void)runtime;
}

}  // namespace app
