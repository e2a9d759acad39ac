#pragma once
// The settings popup a scene carries: music and effects on or off, and the language.

#include <cstdint>
#include <functional>

#include "engine/components.h"
#include "engine/object.h"

namespace ui {

/// Stored values of "music" and "effect".
inline constexpr std::int32_t kSoundOn = 0;
inline constexpr std::int32_t kSoundOff = 1;
/// Stored as 1 when the player turned the joystick on, 0 when they turned it off.
inline constexpr const char* kJoystickKey = "joystick";

class SettingPopup : public engine::Component {
 public:
  /// The settings popup and, where the scene offers one, the language popup.
  engine::Ref<engine::GameObject> settingPopupPanel;
  engine::Ref<engine::GameObject> languagePopupPanel;
  /// "ON" or "OFF" for music and effects; either may be absent.
  engine::Ref<engine::Label> musicText;
  engine::Ref<engine::Label> effectText;
  /// "ON" or "OFF" for plain spiders; may be absent.
  engine::Ref<engine::Label> plainSpidersText;
  /// The nest's joystick and the ON/OFF label of its row; absent outside the nest.
  engine::Ref<engine::GameObject> joystick;
  engine::Ref<engine::Label> joystickText;
  /// The "selected" marks of the English, Korean, Chinese and Japanese buttons.
  engine::Ref<engine::GameObject> enOn, krOn, chOn, jpOn;

  /// 0 music on, 1 off.
  std::int32_t music() const { return music_; }
  /// Sets the label and the volume of the player tagged "Music" (0 shows "ON" at volume 1,
  /// anything else "OFF" at volume 0), then keeps the value.
  void SetMusic(std::int32_t value);
  /// 0 effects on, 1 off.
  std::int32_t effect() const { return effect_; }
  /// As SetMusic, with the effect label and the player tagged "Effect".
  void SetEffect(std::int32_t value);

  /// 1 spiders are drawn as plain beetles, 0 as spiders.
  std::int32_t plainSpiders() const { return plainSpiders_; }
  /// Shows "ON" for 1 and "OFF" for anything else, keeps the value, and redraws the spiders
  /// already in the scene through `redressSpiders`.
  void SetPlainSpiders(std::int32_t value);
  /// Redraws the scene's spiders as beetles (true) or as spiders; set by a scene that has
  /// spiders (the nest). Unset, the setting changes only what is drawn from then on.
  std::function<void(bool plain)> redressSpiders;

  /// The boot guard: a scene woken without the language manager loads "setting" instead.
  void Awake() override;
  /// Applies the stored "music", "effect" and plain spiders (0 when missing) and marks the
  /// current language.
  void Start() override;

  /// Hides the language popup, then shows the settings popup or hides it if shown.
  void ShowSetting();
  void CloseSetting();
  /// Hides the settings popup, then shows the language popup or hides it if shown.
  void ShowLanguage();
  void CloseLanguage();
  /// Flips music (or effects) on or off, stores it and flushes the store.
  void OnOffMusic();
  void OnOffEffect();
  /// Flips plain spiders on or off, stores it under "PlainSpiders" and flushes the store.
  void OnOffPlainSpiders();
  /// Shows or hides the joystick and stores the choice.
  void OnOffJoystick();
  /// Whether the joystick is shown: as the player chose, or, until they choose, exactly on a
  /// device with a touch screen (with a mouse the view is dragged and zoomed directly).
  bool joystickShown() const;
  /// Store the language under "Lang", make it current, flush, and reload the scene.
  void ChangeLanguageEN();
  void ChangeLanguageKR();
  void ChangeLanguageCH();
  void ChangeLanguageJP();

 private:
  void ChangeLanguage(std::int32_t id);
  void ApplyJoystick();
  std::int32_t music_ = kSoundOn;
  std::int32_t effect_ = kSoundOn;
  std::int32_t plainSpiders_ = 0;
};

}  // namespace ui
