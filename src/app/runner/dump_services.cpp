#include "app/runner/game_hooks.h"

#include <charconv>

#include "engine/json.h"
#include "engine/kvstore.h"
#include "ui/language_manager.h"
#include "ui/plain_spiders.h"
#include "ui/setting_popup.h"
#include "ui/sound.h"

namespace app {
namespace {

// The volume of the first source of a tagged player, or null when the scene has none.
engine::Json Volume(engine::Runtime& runtime, const char* tag) {
  const auto sources = ui::TaggedSources(runtime, tag);
  if (sources.empty()) return nullptr;
  return sources.front()->volume();
}

bool ParseKeyNumber(const std::string& text, int& number) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, number);
  return ec == std::errc() && ptr == end && number >= 1 && number <= 12;
}

}  // namespace

void DumpServices(engine::Runtime& runtime, engine::Json& dump) {
  // The settings as the game holds them: the scene's popup and the language manager; the
  // stored values where the scene carries no popup.
  const engine::KeyValueStore* store = runtime.store();
  auto stored = [store](const char* key) { return store ? store->GetInt(key).value_or(0) : 0; };
  std::int32_t music = stored("music"), effect = stored("effect"), lang = stored("Lang");
  std::int32_t plainSpiders = stored(ui::kPlainSpidersKey);
  if (const auto* popup = runtime.FindObjectOfType<ui::SettingPopup>())
    music = popup->music(), effect = popup->effect(), plainSpiders = popup->plainSpiders();
  if (const auto* language = runtime.FindObjectOfType<ui::LanguageManager>())
    lang = language->currentLanguageID;
  dump["settings"] = {{"music", music},
                      {"effect", effect},
                      {"Lang", lang},
                      {"musicVolume", Volume(runtime, ui::kMusicTag)},
                      {"effectVolume", Volume(runtime, ui::kEffectTag)},
                      {"debugOverlays", runtime.overlay().shown},
                      {"plainSpiders", plainSpiders}};
}

void AddServiceCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  // function-key N: a press of F<N>, as the window delivers it (F3 switches the overlays).
  runner.AddCommand("function-key", [&runtime](const std::vector<std::string>& args) {
    int number = 0;
    if (args.size() != 1 || !ParseKeyNumber(args[0], number))
      return std::string("function-key needs a number from 1 to 12");
    runtime.HandleInput({engine::InputEvent::Kind::FunctionKey, 0, 0, number});
    return std::string();
  });
}

}  // namespace app
