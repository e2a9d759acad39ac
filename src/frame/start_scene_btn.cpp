#include "frame/start_scene_btn.h"

#include "engine/kvstore.h"
#include "engine/runtime.h"
#include "engine/scene_type.h"
#include "frame/save_generations.h"
#include "frame/save_hooks.h"
#include "frame/save_recovery.h"
#include "ui/ctrl_show_wng_msg.h"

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
  engine::GameObject* question = newGamePanel.Get();
  if (question && HasSavedColony(runtime().Store())) {
    question->SetActive(true);
    return;
  }
  ConfirmNewGame();
}

void StartSceneBtn::CloseNewGame() {
  if (engine::GameObject* question = newGamePanel.Get()) question->SetActive(false);
}

void StartSceneBtn::ConfirmNewGame() {
  engine::KeyValueStore& store = runtime().Store();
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

}  // namespace frame
