#include "frame/start_scene_btn.h"

#include "engine/kvstore.h"
#include "engine/runtime.h"
#include "engine/scene_type.h"
#include "frame/daily_colony.h"
#include "frame/save_generations.h"
#include "frame/save_hooks.h"
#include "frame/save_recovery.h"
#include "ui/ctrl_show_wng_msg.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page steps back out of the game's history when the game has stopped (pre.js).
EM_JS(void, formicary_leave_history_on_stop, (), { Module.formicaryLeaveHistory = true; });
#endif

namespace frame {

bool StartSceneBtn::HasSavedColony(const engine::KeyValueStore& store) {
  return HasReadableGeneration(store) || BackupGeneration(store).has_value();
}

void StartSceneBtn::CheckStore(engine::KeyValueStore& store) {
  notice_ = RecoverFromBackup(store);
  if (store.ReadOnly()) notice_ += notice_.empty() ? "readOnly" : "\nreadOnly";
}

void StartSceneBtn::Start() {
  if (!notice_.empty()) TellSaveNotice(*this, notice_);
  notice_.clear();
}

void StartSceneBtn::StartGame() {
  todaysColony_ = false;
  engine::GameObject* question = newGamePanel.Get();
  if (question && HasSavedColony(runtime().Store())) {
    question->SetActive(true);
    return;
  }
  ConfirmNewGame();
}

void StartSceneBtn::StartTodaysColony() {
  todaysColony_ = true;
  engine::GameObject* question = newGamePanel.Get();
  if (question && HasSavedColony(runtime().Store())) {
    question->SetActive(true);
    return;
  }
  ConfirmNewGame();
}

void StartSceneBtn::CloseNewGame() {
  todaysColony_ = false;
  if (engine::GameObject* question = newGamePanel.Get()) question->SetActive(false);
}

void StartSceneBtn::ConfirmNewGame() {
  engine::KeyValueStore& store = runtime().Store();
  // The date is the one of the moment the player chose it: a colony begun just before midnight
  // keeps the day it was begun on.
  if (todaysColony_)
    store.SetString(kDailyStartKey, LocalDateText(runtime().wallClock().NowUtcMillis()));
  else
    store.DeleteKey(kDailyStartKey);
  store.SetInt("StarMode", 0);
  store.Flush();
  runtime().LoadScene(engine::SceneType::MAIN);
}

void StartSceneBtn::Continue() {
  engine::KeyValueStore& store = runtime().Store();
  if (!HasSavedColony(store)) {
    ui::ShowWarning(*this, "NOT_SAVE_DATA");
    return;
  }
  store.SetInt("StarMode", 1);
  // The mark is read by this very load and written again by every Continue, so the nest's
  // load does not wait for the disk: a crash keeps it, and the nest's next save makes it
  // durable with everything else.
  store.FlushUnsynced();
  runtime().LoadScene(engine::SceneType::MAIN);
}

void StartSceneBtn::Exit() {
  runtime().Quit();
}

namespace {

bool Open(const engine::Ref<engine::GameObject>& panel) {
  const engine::GameObject* live = panel.Get();
  return live && live->activeSelf();
}

}  // namespace

void StartSceneBtn::BackKey() {
  if (Open(newGamePanel)) {
    CloseNewGame();
  } else if (Open(exitPanel)) {
    CloseExit();
  } else {
    ShowExit();
  }
}

void StartSceneBtn::ShowExit() {
  if (engine::GameObject* question = exitPanel.Get()) question->SetActive(true);
}

void StartSceneBtn::CloseExit() {
  if (engine::GameObject* question = exitPanel.Get()) question->SetActive(false);
}

void StartSceneBtn::ConfirmExit() {
  CloseExit();
#ifdef __EMSCRIPTEN__
  formicary_leave_history_on_stop();
#endif
  Exit();
}

}  // namespace frame
