#include "ui/ctrl_show_wng_msg.h"

#include "engine/log.h"
#include "engine/runtime.h"

namespace ui {
namespace {

// Takes the popup by handle: the routine belongs to the caller and may outlive the popup.
engine::Routine ShowRoutine(engine::Ref<CtrlShowWngMsg> popup, std::string astr) {
  if (!popup) co_return;
  if (popup->aTxt) popup->aTxt->text = astr;
  if (popup->aMsgBox) popup->aMsgBox->SetActive(false);
  // The interface's time: a warning raised while the game is paused shows all the same.
  co_await engine::WaitReal(0.1f);
  if (popup && popup->aMsgBox) popup->aMsgBox->SetActive(true);
}

}  // namespace

void CtrlShowWngMsg::Start() {
  if (aMsgBox) aMsgBox->SetActive(false);
}

void CtrlShowWngMsg::Update() {
  const bool shown = aMsgBox && aMsgBox->activeSelf();
  // An Update during the routine's wait sees the box hidden, so a message that replaces another is
  // counted from zero.
  if (shown && !wasShown_) shownFor_ = 0;
  wasShown_ = shown;
  if (!shown) return;
  shownFor_ += runtime().clock().unscaledDeltaTime();
  if (shownFor_ >= shownSeconds_) Close();
}

engine::Routine CtrlShowWngMsg::SetMsg(std::string astr, float seconds) {
  shownSeconds_ = seconds;
  return ShowRoutine(engine::Ref<CtrlShowWngMsg>(this), std::move(astr));
}

void CtrlShowWngMsg::Close() {
  if (aMsgBox) aMsgBox->SetActive(false);
  // Lets a box shown again before the next Update still start a new count.
  wasShown_ = false;
}

void ShowMessage(engine::Component& caller, std::string text, float seconds) {
  engine::GameObject* holder = caller.runtime().FindWithTag(kWarningTag);
  CtrlShowWngMsg* popup = holder ? holder->GetComponent<CtrlShowWngMsg>() : nullptr;
  if (!popup) {
    engine::Log::Warning(std::string(kWarningTag) + " is nothing: " + text);
    return;
  }
  engine::StartRoutine(caller, popup->SetMsg(std::move(text), seconds));
}

}  // namespace ui
