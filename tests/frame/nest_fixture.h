#pragma once
// The game opened on a new nest, with the nest's managers and cells at hand.

#include <gtest/gtest.h>

#include <string>

#include "ants/ant_manager.h"
#include "ants/status_btn.h"
#include "engine/components.h"
#include "engine/scene_type.h"
#include "frame/game_speed_manager.h"
#include "frame/panel_manager.h"
#include "frame/user_manager.h"
#include "support/game_fixture.h"
#include "terrain/soil_manager.h"
#include "terrain/working_manager.h"
#include "ui/how_to_play.h"

namespace frame_test {

using State = terrain::SoilItem::SoilState;
using frame::ControlStatus;

/// A booted game whose nest "main" has just been opened as a new game, by a player who has
/// read the how-to-play card before (its own tests open it).
class NestGame : public testing_support::GameFixture {
 public:
  explicit NestGame(std::string systemLanguage = "en") : GameFixture(std::move(systemLanguage)) {
    store.SetInt(ui::kHowToPlayKey, 1);
    BootInto(engine::SceneType::MAIN);
  }

  frame::UserManager& user() { return frame::UserManager::Require(); }
  frame::PanelManager& panels() { return frame::PanelManager::Require(); }
  frame::GameSpeedManager& speed() { return frame::GameSpeedManager::Require(); }
  ants::StatusBtn& commands() { return ants::StatusBtn::Require(); }
  ants::AntManager& roster() { return ants::AntManager::Require(); }
  terrain::WorkingManager& working() { return terrain::WorkingManager::Require(); }
  terrain::SoilItem& Cell(int x, int y) { return *terrain::SoilManager::Require().getSoil(x, y); }

  /// Taps a cell's touch area as a player's tap would.
  void Tap(terrain::SoilItem& cell) { cell.gameObject().GetComponent<engine::TouchItem>()->Tap(); }
  /// Whether an object (a panel, a highlight) is shown by its own flag and its parents'.
  static bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
  }
  /// How often a queue holds the cell.
  static int Count(const terrain::WorkQueue& queue, const terrain::SoilItem& cell) {
    int n = 0;
    for (const auto& entry : queue) n += entry == &cell ? 1 : 0;
    return n;
  }
};

}  // namespace frame_test
