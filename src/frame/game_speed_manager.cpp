/*
 * Each speed button's method sets the runtime clock's time scale and moves the highlight to match.
 */
#include "frame/game_speed_manager.h"

#include "engine/runtime.h"

namespace frame {

void GameSpeedManager::StopTime() {
  runtime().clock().timeScale = 0;
  ChangeTimeIconBack(stopSpeedIconBack.Get());
}

void GameSpeedManager::OneTime() {
  runtime().clock().timeScale = 1;
  ChangeTimeIconBack(oneSpeedIconBack.Get());
}

void GameSpeedManager::TwoTime() {
  runtime().clock().timeScale = 2;
  ChangeTimeIconBack(twoSpeedIconBack.Get());
}

void GameSpeedManager::ChangeTimeIconBack(engine::GameObject* select) {
  // Hiding comes first because `select` is normally one of these three; a null `select` leaves
  // them all hidden.
  for (const auto* back : {&stopSpeedIconBack, &oneSpeedIconBack, &twoSpeedIconBack})
    if (engine::GameObject* live = back->Get()) live->SetActive(false);
  if (select) select->SetActive(true);
}

}  // namespace frame
