#pragma once
// The warning popup every refused action reports through.

#include <string>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "ui/language_manager.h"

namespace ui {

/// The tag of the object that carries the scene's warning popup (spelled so).
inline constexpr const char* kWarningTag = "warnigmsg";

/// The warning popup: a box with one text. Each message hides the box and shows it again
/// 0.1 s of real time later, paused or not; the box closes by itself after a while, or when
/// tapped.
class CtrlShowWngMsg : public engine::Component {
 public:
  /// Seconds of real time the box stays up once it has appeared.
  static constexpr float kShownSeconds = 2.5f;

  /// The message box, shown and hidden as a whole.
  engine::Ref<engine::GameObject> aMsgBox;
  /// The message text inside the box.
  engine::Ref<engine::Label> aTxt;

  /// Hides the box when the scene starts.
  void Start() override;
  /// Counts how long the box has been up and closes it in time.
  void Update() override;
  /// Seconds a message that needs reading takes (a save's notice with a file's path in it).
  static constexpr float kLongShownSeconds = 8.0f;

  /// Makes the routine that shows `astr` for `seconds`; the caller starts it on its own object.
  engine::Routine SetMsg(std::string astr, float seconds = kShownSeconds);
  /// Hides the box at once (its tap does this).
  void Close();

 private:
  bool wasShown_ = false;
  float shownFor_ = 0;
  float shownSeconds_ = kShownSeconds;
};

/// Shows an already made text in the scene's popup; the routine runs on `caller`, so it ends
/// with the caller. Logs and does nothing when the scene has no popup.
void ShowMessage(engine::Component& caller, std::string text,
                 float seconds = CtrlShowWngMsg::kShownSeconds);

/// Shows a message that needs longer to read than a warning (kLongShownSeconds).
template <class... Args>
void ShowNotice(engine::Component& caller, const std::string& key, const Args&... args) {
  ShowMessage(caller, LanguageManager::Require().Format(key, args...),
              CtrlShowWngMsg::kLongShownSeconds);
}

/// Shows the warning of a message key: its text in the current language, filled with `args`.
template <class... Args>
void ShowWarning(engine::Component& caller, const std::string& key, const Args&... args) {
  ShowMessage(caller, LanguageManager::Require().Format(key, args...));
}

}  // namespace ui
