/*
 * Runs the settings popup: switches for music, effects, plain spiders and the joystick, and the
 * choice of language. Start reads the stored values and passes them through the same setters the
 * switches use, so label, effect and kept value change together. The setters do not write to the
 * store; the OnOff methods do, and flush it at once. The joystick has no field of its own and is
 * worked out from the store each time. A language change reloads the scene instead of updating it
 * in place.
 */
#include "ui/setting_popup.h"

#include <optional>

#include "engine/kvstore.h"
#include "engine/runtime.h"
#include "ui/language_manager.h"
#include "ui/plain_spiders.h"
#include "ui/sound.h"
#include "ui/ui_kit.h"

namespace ui {
namespace {

// An ON/OFF switch shows its state in its word and its face: lit green when on, plain wood
// when off.
void ShowSwitch(const engine::Ref<engine::Label>& text, bool on) {
  // An absent label ends only the display part; callers still go on to change the volume, figure
  // or stick.
  engine::Label* label = text.Get();
  if (!label) return;
  label->text = on ? "ON" : "OFF";
  if (engine::GameObject* holder = label->gameObject().parent())
    if (auto* button = holder->GetComponent<engine::Button>())
      SetButtonLook(*button, on ? MainLook() : OffLook());
}

// The stored sense is inverted: 0 is on, and any other value is off.
void Apply(engine::Runtime& runtime, const engine::Ref<engine::Label>& text, const char* tag,
           std::int32_t value) {
  const bool on = value == kSoundOn;
  ShowSwitch(text, on);
  for (engine::AudioSource* source : TaggedSources(runtime, tag)) source->SetVolume(on ? 1 : 0);
}

void Hide(const engine::Ref<engine::GameObject>& panel) {
  if (engine::GameObject* object = panel.Get()) object->SetActive(false);
}

void Toggle(const engine::Ref<engine::GameObject>& panel) {
  if (engine::GameObject* object = panel.Get()) object->SetActive(!object->activeSelf());
}

}  // namespace

// The value is kept as given. A stored 5 would show OFF, and the next flip would bring it back to
// 0, which is on.
void SettingPopup::SetMusic(std::int32_t value) {
  Apply(runtime(), musicText, kMusicTag, value);
  music_ = value;
}

void SettingPopup::SetEffect(std::int32_t value) {
  Apply(runtime(), effectText, kEffectTag, value);
  effect_ = value;
}

void SettingPopup::SetPlainSpiders(std::int32_t value) {
  // Unlike the sound values, this one is reduced to 0 or 1 before it is kept.
  plainSpiders_ = value == 1 ? 1 : 0;
  ShowSwitch(plainSpidersText, plainSpiders_ == 1);
  // Calling an empty std::function throws, and scenes without spiders leave it unset.
  if (redressSpiders) redressSpiders(plainSpiders_ == 1);
}

bool SettingPopup::joystickShown() const {
  const engine::KeyValueStore* store = runtime().store();
  // A missing store counts as no choice made. A stored 0 is a choice, so it hides the stick even
  // on a touch screen.
  const std::optional<std::int32_t> chosen = store ? store->GetInt(kJoystickKey) : std::nullopt;
  return chosen ? *chosen == 1 : runtime().HasTouchScreen();
}

void SettingPopup::OnOffJoystick() {
  engine::KeyValueStore& store = runtime().Store();
  // The new value must be stored before ApplyJoystick, which reads it back. On a touch device with
  // nothing stored, the stick is shown, so the first press stores 0 and hides it.
  store.SetInt(kJoystickKey, joystickShown() ? 0 : 1);
  store.Flush();
  ApplyJoystick();
}

void SettingPopup::ApplyJoystick() {
  const bool shown = joystickShown();
  ShowSwitch(joystickText, shown);
  if (engine::GameObject* stick = joystick.Get()) stick->SetActive(shown);
}

void SettingPopup::Awake() {
  if (!LanguageManager::Instance()) runtime().LoadScene("setting");
}

void SettingPopup::Start() {
  engine::KeyValueStore& store = runtime().Store();
  SetMusic(store.GetInt("music").value_or(kSoundOn));
  SetEffect(store.GetInt("effect").value_or(kSoundOn));
  SetPlainSpiders(store.GetInt(kPlainSpidersKey).value_or(0));
  ApplyJoystick();
  // The marks belong to the language popup, so a scene without one has nothing to mark.
  if (!languagePopupPanel) return;
  const LanguageManager* language = LanguageManager::Instance();
  if (!language) return;
  engine::Ref<engine::GameObject>* marker = nullptr;
  switch (language->currentLanguageID) {
    case kKorean:
      marker = &krOn;
      break;
    case kChinese:
      marker = &chOn;
      break;
    case kJapanese:
      marker = &jpOn;
      break;
    case kEnglish:
      marker = &enOn;
      break;
    default:
      break;
  }
  // A mark is only switched on here, and no mark is set for an id outside the four languages.
  if (marker && *marker) (*marker)->SetActive(true);
}

void SettingPopup::ShowSetting() {
  Hide(languagePopupPanel);
  Toggle(settingPopupPanel);
}

void SettingPopup::CloseSetting() {
  Hide(settingPopupPanel);
}

// Hiding the other panel first means that opening one closes the other.
void SettingPopup::ShowLanguage() {
  Hide(settingPopupPanel);
  Toggle(languagePopupPanel);
}

void SettingPopup::CloseLanguage() {
  Hide(languagePopupPanel);
}

void SettingPopup::OnOffMusic() {
  // The setter runs first because the lines below store the field it has just updated.
  SetMusic(music_ == kSoundOn ? kSoundOff : kSoundOn);
  engine::KeyValueStore& store = runtime().Store();
  store.SetInt("music", music_);
  store.Flush();
}

void SettingPopup::OnOffEffect() {
  SetEffect(effect_ == kSoundOn ? kSoundOff : kSoundOn);
  engine::KeyValueStore& store = runtime().Store();
  store.SetInt("effect", effect_);
  store.Flush();
}

void SettingPopup::OnOffPlainSpiders() {
  SetPlainSpiders(plainSpiders_ ? 0 : 1);
  engine::KeyValueStore& store = runtime().Store();
  store.SetInt(kPlainSpidersKey, plainSpiders_);
  store.Flush();
}

void SettingPopup::ChangeLanguageEN() {
  ChangeLanguage(kEnglish);
}
void SettingPopup::ChangeLanguageKR() {
  ChangeLanguage(kKorean);
}
void SettingPopup::ChangeLanguageCH() {
  ChangeLanguage(kChinese);
}
void SettingPopup::ChangeLanguageJP() {
  ChangeLanguage(kJapanese);
}

void SettingPopup::ChangeLanguage(std::int32_t id) {
  engine::KeyValueStore& store = runtime().Store();
  store.SetInt("Lang", id);
  // The current language has to change before the reload, since labels fetch their text when the
  // scene starts.
  LanguageManager::Require().currentLanguageID = id;
  store.Flush();
  runtime().LoadScene(runtime().SceneName());
}

}  // namespace ui
