// Every screen as a player meets it, in the four languages: each state is reached from a fresh
// scene through real presses at the buttons' centres, and then every shown button must be big
// enough for a finger and not lie on another, every button of the topmost open panel must be
// what a press at its centre reaches, every text must be drawn at a size a phone 360 points wide
// shows legibly and fit its box without a word broken in two and without running into an icon. Over
// all states, every operation a button of a scene is bound to must have been reached by a real
// press at least once. Last, the nest's overlays must hide no soil cell that the view's limits
// would otherwise let the player bring out and tap.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "engine/scene_type.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/text_layout.h"
#include "frame/panel_manager.h"
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "map/map_ant_manager.h"
#include "map/map_enemy_manager.h"
#include "map/map_menu_manager.h"
#include "nest/building_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "nest/wave_banner.h"
#include "scenes/nest_ant_panels.h"
#include "services/version_check.h"
#include "support/game_fixture.h"
#include "terrain/soil_item.h"
#include "terrain/soil_manager.h"
#include "ui/ctrl_show_wng_msg.h"
#include "ui/language_manager.h"
#include "ui/ui_kit.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using testing_support::GameFixture;

constexpr float kFinger = 88;

// --- geometry --------------------------------------------------------------------------------

bool Overlap(const Rect& a, const Rect& b) {
  return std::abs(a.x - b.x) * 2 < a.width + b.width - 0.01f &&
         std::abs(a.y - b.y) * 2 < a.height + b.height - 0.01f;
}

bool Contains(const Rect& outer, const Rect& inner) {
  return std::abs(inner.x - outer.x) * 2 <= outer.width - inner.width + 0.01f &&
         std::abs(inner.y - outer.y) * 2 <= outer.height - inner.height + 0.01f;
}

bool Inside(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

std::string Where(const GameObject& object) {
  std::string path = object.name;
  for (const GameObject* o = object.parent(); o; o = o->parent()) path = o->name + "/" + path;
  return path;
}

// --- the steps that lead to a state ---------------------------------------------------------

// The shown button bound to `binding` that a press at its centre reaches, or null.
Button* ReachableButton(engine::Runtime& runtime, const std::string& binding) {
  for (Button* button : runtime.Buttons()) {
    if (button->binding != binding || !button->enabled || !button->gameObject().activeInHierarchy())
      continue;
    const Rect r = button->CanvasRect();
    if (runtime.HitTest({r.x, r.y}) == button) return button;
  }
  return nullptr;
}

// Every binding a press has reached, by scene: on the way to a state as well as in it.
std::map<std::string, std::set<std::string>> pressed;

// A player's press and release at the centre of the button bound to `binding`.
void Press(GameFixture& game, const std::string& binding) {
  Button* button = ReachableButton(game.runtime, binding);
  if (!button) {
    ADD_FAILURE() << "no press reaches a button bound to " << binding << " in "
                  << game.runtime.SceneName();
    return;
  }
  pressed[game.runtime.SceneName()].insert(binding);
  const Rect r = button->CanvasRect();
  engine::InputEvent press;
  press.kind = engine::InputEvent::Kind::Press;
  press.x = r.x;
  press.y = r.y;
  game.runtime.HandleInput(press);
  engine::InputEvent release = press;
  release.kind = engine::InputEvent::Kind::Release;
  game.runtime.HandleInput(release);
  game.Frames(2);
}

// A press on a touch item that is not a button (a library entry, a soil cell).
void PressItem(GameFixture& game, engine::TouchItem& item) {
  const Rect r = item.CanvasRect();
  ASSERT_EQ(game.runtime.HitTest({r.x, r.y}), &item) << Where(item.gameObject());
  engine::InputEvent press;
  press.x = r.x;
  press.y = r.y;
  game.runtime.HandleInput(press);
  engine::InputEvent release = press;
  release.kind = engine::InputEvent::Kind::Release;
  game.runtime.HandleInput(release);
  game.Frames(2);
}

using Step = std::function<void(GameFixture&)>;

Step Tap(std::string binding) {
  return [binding](GameFixture& game) { Press(game, binding); };
}

// A press on a button that only some games show (the first game's how-to-play card).
Step TapIfShown(std::string binding) {
  return [binding](GameFixture& game) {
    if (ReachableButton(game.runtime, binding)) Press(game, binding);
  };
}

// The how-to-play card where a game has one: opened from the settings when asked, a page on
// and back, then on to the last page and closed or finished there.
Step HowToPlayTour(bool open, bool finish) {
  return [open, finish](GameFixture& game) {
    if (open) TapIfShown("HowToPlay.Show")(game);
    TapIfShown("HowToPlay.Next")(game);
    TapIfShown("HowToPlay.Back")(game);
    for (int i = 0; i < 10 && ReachableButton(game.runtime, "HowToPlay.Next"); ++i)
      Press(game, "HowToPlay.Next");
    TapIfShown(finish ? "HowToPlay.Finish" : "HowToPlay.Close")(game);
  };
}

// The library entry of a kind, scrolled into view and pressed.
Step TapLibrary(ants::AntTypeS type) {
  return [type](GameFixture& game) {
    EXPECT_EQ(scenes::TapLibraryEntry(game.runtime, type), "");
    game.Frames(2);
  };
}

// A new colony appears, as the colony timer makes one.
void AddColony(GameFixture& game) {
  if (auto* colonies = map::EnemyCropsManager::Instance()) colonies->AddCrops();
  game.Frames(1);
}

// To the map through the nest's map button, with one colony to raid.
const std::vector<Step> kToMap = {AddColony, Tap("PanelManager.GoMap"),
                                  [](GameFixture& g) { g.Frames(5); }};

// The map with the colony's marker pressed.
void PressFirstMarker(GameFixture& game) {
  auto* colonies = map::MapEnemyManager::Instance();
  ASSERT_NE(colonies, nullptr);
  ASSERT_FALSE(colonies->enemyCropsObjectList.empty());
  GameObject* marker = colonies->enemyCropsObjectList.front().Get();
  ASSERT_NE(marker, nullptr);
  PressItem(game, *marker->GetComponent<Button>());
}

// The store has a newer version: the title's update popup, as the version check opens it.
void ShowUpdatePopup(GameFixture& game) {
  auto* check = game.runtime.FindObjectOfType<services::VersionCheck>();
  ASSERT_NE(check, nullptr);
  check->popupVersionCheckerText->text = game.Language()->GetText("OLD_VERSION");
  check->popupVersionChecker->SetActive(true);
  game.Frames(1);
}

// A colony of many kinds: one ant of each of the first fourteen, four rows of party entries.
void BreedManyKinds(GameFixture& game) {
  auto* roster = ants::AntManager::Instance();
  ASSERT_NE(roster, nullptr);
  for (int kind = 1; kind < 14; ++kind)
    roster->AddAnt(*Assets::GameScript::Items::AntType::AntTypeFromInt(kind * 3));
  game.Frames(1);
  if (engine::GameObject* discovery = game.runtime.FindByName("discoveryPanel"))
    discovery->SetActive(false);
}

// A finger drags the party's entries up and then presses the last one, now in reach.
void ScrollToTheLastEntry(GameFixture& game) {
  auto* party = map::MapAntManager::Instance();
  ASSERT_NE(party, nullptr);
  ASSERT_GT(party->libraryItems.size(), 9u);
  engine::GameObject* window = party->libraryContent->parent();
  const Vec2 from = window->WorldPosition();
  engine::InputEvent press;
  press.x = from.x;
  press.y = from.y - 200;
  game.runtime.HandleInput(press);
  engine::InputEvent move = press;
  move.kind = engine::InputEvent::Kind::Move;
  for (int step = 1; step <= 8; ++step) {
    move.y = press.y + 50.0f * static_cast<float>(step);
    game.runtime.HandleInput(move);
  }
  engine::InputEvent release = move;
  release.kind = engine::InputEvent::Kind::Release;
  game.runtime.HandleInput(release);
  game.Frames(2);
  engine::GameObject* last = party->libraryItems.back().Get();
  ASSERT_NE(last, nullptr);
  PressItem(game, *last->GetComponent<Button>());
}

// A colony saved on the way out of the nest: the title then offers to continue it.
void SaveAColony(GameFixture& game) {
  game.store.SetString("antData", R"([{"ID":1,"X":30,"Y":24,"HP":50.0,"TYPE":0}])");
  game.runtime.LoadSceneNow(engine::SceneType::START);
  game.Frames(2);
}

// The back key on the bare title: the quit question.
void TitleBackKey(GameFixture& game) {
  engine::InputEvent back;
  back.kind = engine::InputEvent::Kind::Escape;
  game.runtime.HandleInput(back);
  game.Frames(1);
}

// A colony lost on its 999th day with large figures, as the queen's death shows its panel.
void LoseALongColony(GameFixture& game) {
  frame::UserManager::Instance()->SetDayCount(999);
  auto* roster = ants::AntManager::Instance();
  ASSERT_NE(roster, nullptr);
  roster->antIdCount = 88888;
  nest::EnemyManager::Instance()->enemyIdCount = 88888;
  for (const auto& ant : roster->ants)
    if (ant && ant->kind() == ants::AntTypeS::Quene) {
      ant->SetHp(0);
      break;
    }
  game.Frames(1);
}

std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

struct State {
  std::string name;
  std::string scene;
  std::vector<Step> steps;
  // A state that only presses its way through to a screen seen in another state is checked in
  // one language: the buttons it reaches lie where they lie in every language.
  bool everyLanguage = true;
};

// The nest as things happen: the wave's banner (with enemies still in the nest too), the
// news lines of a death, a cleared wave and a combination, and food refused in soil.
std::vector<State> WaveStates() {
  using ants::AntTypeS;
  const std::string nest = engine::SceneType::MAIN;
  auto announce = [](GameFixture&) {
    frame::UserManager::Instance()->SetDayCount(12);
    nest::DayManager::Instance()->SetLastDayTime(10);
  };
  auto enemyLeft = [](GameFixture&) {
    nest::EnemyManager::Instance()->AddEnemyAt(nest::EnemyType::larva, 3);
  };
  auto queenOnLanding = [](GameFixture&) {
    // The queen on the floor where the first marked column's enemies land.
    const nest::WaveBanner* banner = nest::WaveBanner::Live();
    for (const auto& entry : ants::AntManager::Instance()->ants)
      if (ants::AntItem* ant = entry.Get();
          ant && banner && !banner->drops().empty() && ant->kind() == ants::AntTypeS::Quene) {
        ant->X = banner->drops().front().column;
        ant->Y = banner->drops().front().landingRow;
      }
  };
  auto news = [](GameFixture& g) {
    ants::AntManager& roster = *ants::AntManager::Instance();
    roster.AddAnt(AntTypeS::SoldierUp)->SetHp(0);
    nest::EnemyManager::Instance()->AddEnemyAt(nest::EnemyType::spider, 3);
    g.Frames(1);
    nest::EnemyManager::Instance()->enemys.front()->SetHp(0);
    g.Frames(1);
  };
  auto pickPair = [](GameFixture&) {
    // Kinds the colony has discovered, so that no discovery panel covers the combine button.
    ants::AntManager& roster = *ants::AntManager::Instance();
    roster.AddAnt(AntTypeS::White)->ChoiceAnt();
    roster.AddAnt(AntTypeS::Soldier)->ChoiceAnt();
  };
  auto foodInSoil = [](GameFixture&) {
    terrain::SoilManager::Instance()
        ->getSoil(30, 40)
        ->gameObject()
        .GetComponent<engine::TouchItem>()
        ->Tap();
  };
  return {
      {"nest wave coming", nest, {announce}},
      {"nest wave coming with enemies left", nest, {enemyLeft, announce}},
      {"nest wave over the queen",
       nest,
       {announce, [](GameFixture& g) { g.Frames(1); }, queenOnLanding}},
      {"nest news",
       nest,
       {news, Tap("StatusBtn.FocusAnt"), pickPair, Tap("ChoiceManager.CombinationAnt")}},
      {"nest food refused", nest, {Tap("StatusBtn.Food"), foodInSoil}},
  };
}

std::vector<State> States() {
  using ants::AntTypeS;
  const std::string start = engine::SceneType::START;
  const std::string nest = engine::SceneType::MAIN;
  const std::string mapScene = engine::SceneType::MAIN;  // reached from the nest
  const auto party = Then(kToMap, {PressFirstMarker, Tap("MapMenuManager.ShowAnts")});
  std::vector<State> states = {
      {"title", start, {}},
      {"title settings", start, {Tap("StartSceneBtn.SettingBtn")}},
      {"title language",
       start,
       {Tap("StartSceneBtn.SettingBtn"), Tap("SettingPopup.ShowLanguage")}},
      {"title update", start, {ShowUpdatePopup}},
      {"title how to play", start, {Tap("StartSceneBtn.SettingBtn"), HowToPlayTour(true, false)}},
      {"title how to play finished",
       start,
       {Tap("StartSceneBtn.SettingBtn"), HowToPlayTour(true, true)},
       false},
      {"title paused", start, {[](GameFixture& g) { g.runtime.clock().timeScale = 0; }}},
      {"how to play", nest, {}},
      {"how to play pages", nest, {HowToPlayTour(false, true)}, false},
      {"nest", nest, {}},
      {"nest last minute", nest, {[](GameFixture&) {
         nest::DayManager::Instance()->SetLastDayTime(59);
       }}},
      {"nest paused in the last minute",
       nest,
       {[](GameFixture&) { nest::DayManager::Instance()->SetLastDayTime(59); },
        Tap("GameSpeedManager.StopTime")}},
      {"nest double speed", nest, {Tap("GameSpeedManager.TwoTime")}},
      {"goals", nest, {TapIfShown("GoalManager.CloseHint"), Tap("GoalManager.ShowGoals")}},
      {"goals closed",
       nest,
       {TapIfShown("GoalManager.CloseHint"), Tap("GoalManager.ShowGoals"),
        Tap("GoalManager.CloseGoals")},
       false},
      {"goals hint closed", nest, {Tap("GoalManager.CloseHint")}},
      {"goals hint on the cell to dig", nest, {Tap("StatusBtn.Dig")}, false},
      {"nest raid under way", nest, {[](GameFixture& g) {
         auto* colonies = map::EnemyCropsManager::Instance();
         colonies->cropsReturnTimeText->text = g.Language()->Format("CROPS_RETURN", "00:59");
         colonies->cropsReturnTimeText->gameObject().SetActive(true);
       }}},
      {"nest selection", nest, {Tap("StatusBtn.FocusAnt")}},
      {"nest moving ants", nest, {Tap("StatusBtn.FocusAnt"), Tap("StatusBtn.QueneMove")}},
      {"nest each mode",
       nest,
       {Tap("StatusBtn.Dig"), Tap("StatusBtn.Fill"), Tap("StatusBtn.Reset"), Tap("StatusBtn.Food"),
        Tap("StatusBtn.FocusAnt"), Tap("StatusBtn.FixedAnt"), Tap("StatusBtn.FixedCancelAnt"),
        Tap("ChoiceManager.ChancelOne"), Tap("ChoiceManager.ChancelTwo"),
        Tap("ChoiceManager.CombinationAnt")},
       false},
      {"role", nest, {Tap("PanelManager.ShowRole")}},
      {"role food up", nest, {Tap("PanelManager.ShowRole"), Tap("RoleBtn.FoodUp")}},
      {"advert", nest, {Tap("PanelManager.ShowRole"), Tap("RoleBtn.ShowAdvertisement")}},
      {"advert skipped",
       nest,
       {Tap("PanelManager.ShowRole"), Tap("RoleBtn.ShowAdvertisement"),
        Tap("LocalAdvertService.Skip")}},
      {"childbirth", nest, {Tap("PanelManager.ShowChildbirth")}},
      {"childbirth in the selection mode",
       nest,
       {Tap("StatusBtn.FocusAnt"), Tap("PanelManager.ShowChildbirth"),
        Tap("ChildbirthBtn.CreateWorker"), Tap("ChildbirthBtn.CreateSolider")}},
      {"library", nest, {Tap("PanelManager.ShowLibraryPanel")}},
      {"library queen", nest, {Tap("PanelManager.ShowLibraryPanel"), TapLibrary(AntTypeS::Quene)}},
      {"library queen chosen",
       nest,
       {Tap("PanelManager.ShowLibraryPanel"), TapLibrary(AntTypeS::Quene),
        Tap("LibraryManager.ChoiceLibraryAnt")}},
      // No recipe makes the queen: her Create is greyed; a kind that has one says what it lacks.
      {"library create without ingredients",
       nest,
       {Tap("PanelManager.ShowLibraryPanel"), TapLibrary(AntTypeS::WorkerUp),
        Tap("LibraryManager.CreateLibraryAnt")}},
      {"library undiscovered",
       nest,
       {Tap("PanelManager.ShowLibraryPanel"), TapLibrary(AntTypeS::Developer)}},
      {"library back to the grid",
       nest,
       {Tap("PanelManager.ShowLibraryPanel"), TapLibrary(AntTypeS::Angel),
        Tap("LibraryManager.CloseLibraryDetail")}},
      {"discovery",
       nest,
       {Tap("PanelManager.ShowLibraryPanel"), TapLibrary(AntTypeS::Millionaire),
        Tap("LibraryManager.BuyLibraryAnt")}},
      {"discovery closed",
       nest,
       {Tap("PanelManager.ShowLibraryPanel"), TapLibrary(AntTypeS::Millionaire),
        Tap("LibraryManager.BuyLibraryAnt"), Tap("LibraryManager.CloseDiscoveryAntPanel")},
       false},
      {"building", nest, {Tap("PanelManager.ShowBuildingPanel")}},
      {"building detail",
       nest,
       {Tap("PanelManager.ShowBuildingPanel"),
        [](GameFixture&) { frame::PanelManager::Instance()->ShowBuildingChildPanel(); }}},
      {"placing a trap",
       nest,
       {Tap("PanelManager.ShowBuildingPanel"), Tap("BuildingManager.BuildingTrapStatus")}},
      {"placing a sting",
       nest,
       {Tap("PanelManager.ShowBuildingPanel"), Tap("BuildingManager.BuildingStingStatus")}},
      {"placed an aphid nest",
       nest,
       {Tap("PanelManager.ShowBuildingPanel"), Tap("BuildingManager.BuildingAphidnestStatus"),
        Tap("BuildingManager.BuildingFix")}},
      {"placing cancelled",
       nest,
       {Tap("PanelManager.ShowBuildingPanel"), Tap("BuildingManager.BuildingAphidnestStatus"),
        Tap("BuildingManager.HideBlueprint")},
       false},
      {"dismantling",
       nest,
       {[](GameFixture&) {
          nest::BuildingManager::Instance()->AddBuilding(
              Assets::GameScript::Items::BuildingType::BuildingTypeS::aphidnest, 30, 22, 0);
        },
        Tap("PanelManager.ShowBuildingPanel"), Tap("BuildingManager.DismantlingStatus")}},
      {"dismantled",
       nest,
       {[](GameFixture&) {
          nest::BuildingManager::Instance()->AddBuilding(
              Assets::GameScript::Items::BuildingType::BuildingTypeS::aphidnest, 30, 22, 0);
        },
        Tap("PanelManager.ShowBuildingPanel"), Tap("BuildingManager.DismantlingStatus"),
        Tap("BuildingItem.DeleteBuilding"), Tap("BuildingManager.DismantlingStatusCancle")},
       false},
      {"nest settings", nest, {Tap("PanelManager.ShowSettingPanel")}},
      {"nest how to play",
       nest,
       {Tap("PanelManager.ShowSettingPanel"), HowToPlayTour(true, false)}},
      {"nest settings switched",
       nest,
       {Tap("PanelManager.ShowSettingPanel"), Tap("SettingPopup.OnOffMusic"),
        Tap("SettingPopup.OnOffEffect")}},
      {"exit", nest, {Tap("PanelManager.ShowExit")}},
      {"exit by the back key", nest, {[](GameFixture& g) {
         engine::InputEvent back;
         back.kind = engine::InputEvent::Kind::Escape;
         g.runtime.HandleInput(back);
         g.Frames(1);
       }}},
      {"game over", nest, {[](GameFixture&) { frame::PanelManager::Instance()->ShowEnding(); }}},
      // The newcomer's goal hint holds game time: closed first, so the day can end.
      {"day report",
       nest,
       {TapIfShown("GoalManager.CloseHint"),
        [](GameFixture& g) {
          ants::AntManager::Instance()->AddAnt(AntTypeS::SoldierUp)->SetHp(0);
          nest::DayManager::Instance()->SetLastDayTime(1);
          g.Seconds(1.5);
        }}},
      {"day report of a day that starts over",
       nest,
       {TapIfShown("GoalManager.CloseHint"),
        [](GameFixture& g) {
          for (int column : {3, 9, 14, 18})
            nest::EnemyManager::Instance()->AddEnemyAt(nest::EnemyType::larva, column);
          g.Frames(2);
          nest::DayManager::Instance()->SetLastDayTime(1);
          g.Seconds(1.5);
        }}},
      {"records", start, {Tap("RecordsPanel.Open")}},
      {"raid result", nest, {[](GameFixture& g) {
         frame::PanelManager& panels = *frame::PanelManager::Instance();
         const ui::LanguageManager& texts = *g.Language();
         panels.resultCropsTitle->text = texts.GetText("CROPS_SUCCESS");
         panels.resultCropsLoseAntText->text = texts.Format("CROPS_LOSE_ANT", 888);
         panels.resultCropsReturnAntText->text = texts.Format("CROPS_RETURN_ANT", 888);
         panels.resultCropsGetFood->text = texts.Format("CROPS_GET_FOOD", 88888);
         panels.resultCropsGetStar->text = texts.Format("CROPS_GET_STAR", 8888);
         panels.ShowResultCropsPanel();
       }}},
      {"warning",
       nest,
       {Tap("StatusBtn.Fill"),
        [](GameFixture& g) {
          // Filling an open cell without soil: the refusal the player meets first.
          auto* grid = terrain::SoilManager::Instance();
          ASSERT_NE(grid, nullptr);
          frame::UserManager::Instance()->SetSoilCount(0);
          g.runtime.camera().center = {0, 0};
          terrain::SoilItem* cell = grid->getSoil(30, 19);
          ASSERT_NE(cell, nullptr);
          PressItem(g, *cell->gameObject().GetComponent<engine::TouchItem>());
          g.Frames(8);  // the popup opens a tenth of a second later
          EXPECT_TRUE(g.WarningShown());
        }}},
      {"map", mapScene, kToMap},
      {"map without colonies",
       mapScene,
       {Tap("PanelManager.GoMap"), [](GameFixture& g) { g.Frames(5); }}},
      {"map colony", mapScene, Then(kToMap, {PressFirstMarker})},
      {"map party", mapScene, party},
      {"map party with steps", mapScene,
       Then(party,
            {Tap("MapAntManager.ThreeCount"), Tap("MapAntManager.TwoCount"),
             Tap("MapAntManager.OneCount"), Tap("MapLibraryItem.LibraryItemClick"),
             Tap("MapAntManager.PutAntExpedition"), Tap("MapAntManager.RemoveAntExpedition")})},
      {"map party of many kinds", mapScene,
       Then({BreedManyKinds}, Then(kToMap, {PressFirstMarker, Tap("MapMenuManager.ShowAnts")}))},
      {"map party of many kinds scrolled", mapScene,
       Then({BreedManyKinds}, Then(kToMap, {PressFirstMarker, Tap("MapMenuManager.ShowAnts"),
                                            ScrollToTheLastEntry}))},
      {"map confirm", mapScene, Then(party, {Tap("MapMenuManager.ShowAttackConfirm")})},
      {"map confirm declined", mapScene,
       Then(party, {Tap("MapMenuManager.ShowAttackConfirm"),
                    Tap("MapMenuManager.CloseAttackConfirm"), Tap("MapMenuManager.CloseAnts")}),
       false},
      {"map settings", mapScene, Then(kToMap, {Tap("SettingPopup.ShowSetting")})},
      {"map how to play", mapScene,
       Then(kToMap, {Tap("SettingPopup.ShowSetting"), HowToPlayTour(true, false)})},
      {"map how to play finished", mapScene,
       Then(kToMap, {Tap("SettingPopup.ShowSetting"), HowToPlayTour(true, true)}), false},
      {"map paused", mapScene, Then({Tap("GameSpeedManager.StopTime")}, kToMap)},
      {"map resumed", mapScene,
       Then({Tap("GameSpeedManager.StopTime")}, Then(kToMap, {Tap("GameSpeedManager.OneTime")})),
       false},
      {"map settings closed", mapScene,
       Then(kToMap, {Tap("SettingPopup.ShowSetting"), Tap("SettingPopup.CloseSetting")}), false},
      {"map raid timer and result", mapScene,
       Then(kToMap, {[](GameFixture& g) {
              auto* colonies = map::MapEnemyManager::Instance();
              auto* menu = map::MapMenuManager::Instance();
              const ui::LanguageManager& texts = *g.Language();
              colonies->cropsReturnTimeText->text = texts.Format("CROPS_RETURN", "00:59");
              colonies->cropsReturnTimeText->gameObject().SetActive(true);
              menu->resultCropsLoseAntText->text = texts.Format("CROPS_LOSE_ANT", 888);
              menu->resultCropsReturnAntText->text = texts.Format("CROPS_RETURN_ANT", 888);
              menu->resultCropsGetFood->text = texts.Format("CROPS_GET_FOOD", 88888);
              menu->resultCropsGetStar->text = texts.Format("CROPS_GET_STAR", 8888);
            }})},
      {"map home", mapScene, Then(kToMap, {Tap("MapMenuManager.GoHome")}), false},
      {"map attack", mapScene,
       Then(party, {Tap("MapAntManager.PutAntExpedition"), Tap("MapMenuManager.ShowAttackConfirm"),
                    Tap("MapAntManager.StartAttack")}),
       false},
      {"title new game", start, {Tap("StartSceneBtn.StartGame")}, false},
      {"title continue refused", start, {Tap("StartSceneBtn.Continue")}},
      {"title exit", start, {Tap("StartSceneBtn.Exit")}, false},
      {"title language closed",
       start,
       {Tap("StartSceneBtn.SettingBtn"), Tap("SettingPopup.ShowLanguage"),
        Tap("SettingPopup.CloseLanguage"), Tap("StartSceneBtn.SettingBtn"),
        Tap("SettingPopup.CloseSetting")},
       false},
      {"title update answered", start, {ShowUpdatePopup, Tap("VersionCheck.CancelUpdate")}, false},
      {"title update to the store", start, {ShowUpdatePopup, Tap("VersionCheck.GoStore")}, false},
      {"title update new game", start, {ShowUpdatePopup, Tap("VersionCheck.GoNewGame")}, false},
      {"exit answered",
       nest,
       {Tap("PanelManager.ShowExit"), Tap("PanelManager.ExitApplication")},
       false},
      {"game over answered",
       nest,
       {[](GameFixture&) { frame::PanelManager::Instance()->ShowEnding(); },
        Tap("PanelManager.EndingGame")},
       false},
      {"raid result closed",
       nest,
       {[](GameFixture&) { frame::PanelManager::Instance()->ShowResultCropsPanel(); },
        Tap("PanelManager.CloseResultCropsPanel")},
       false},
      {"building detail closed",
       nest,
       {Tap("PanelManager.ShowBuildingPanel"),
        [](GameFixture&) { frame::PanelManager::Instance()->ShowBuildingChildPanel(); },
        Tap("PanelManager.CloseBuildingChildPanel")},
       false},
      {"day extended",
       nest,
       {[](GameFixture&) { nest::DayManager::Instance()->SetLastDayTime(59); },
        Tap("DayManager.ExtensionTime")}},
      {"paused and resumed",
       nest,
       {Tap("GameSpeedManager.StopTime"), Tap("GameSpeedManager.OneTime")},
       false},
      {"every menu in turn",
       nest,
       {Tap("PanelManager.ShowRole"), Tap("PanelManager.ShowRole"),
        Tap("PanelManager.ShowChildbirth"), Tap("PanelManager.ShowChildbirth"),
        Tap("PanelManager.ShowLibraryPanel"), Tap("PanelManager.ShowLibraryPanel"),
        Tap("PanelManager.ShowBuildingPanel"), Tap("PanelManager.ShowBuildingPanel"),
        Tap("PanelManager.ShowSettingPanel"), Tap("PanelManager.ShowSettingPanel"),
        Tap("PanelManager.ShowExit"), Tap("PanelManager.ShowExit"), Tap("StatusBtn.QueneMove")},
       false},
      // Finding the queen, the game over's figures and ways on, the new-game question.
      {"title with a saved colony", start, {SaveAColony}},
      {"title new game question", start, {SaveAColony, Tap("StartSceneBtn.StartGame")}},
      {"title new game kept",
       start,
       {SaveAColony, Tap("StartSceneBtn.StartGame"), Tap("StartSceneBtn.CloseNewGame")},
       false},
      {"title new game replaced",
       start,
       {SaveAColony, Tap("StartSceneBtn.StartGame"), Tap("StartSceneBtn.ConfirmNewGame")},
       false},
      {"title exit question", start, {TitleBackKey}},
      {"title exit kept", start, {TitleBackKey, Tap("StartSceneBtn.CloseExit")}, false},
      {"title exit answered", start, {TitleBackKey, Tap("StartSceneBtn.ConfirmExit")}, false},
      {"game over with large figures", nest, {LoseALongColony}},
      {"game over retried", nest, {LoseALongColony, Tap("PanelManager.RetryDay")}, false},
      {"game over new colony", nest, {LoseALongColony, Tap("PanelManager.NewColony")}, false},
      {"nest following the queen", nest, {Tap("NestView.FollowQueen")}},
      {"nest overview", nest, {[](GameFixture&) {
         terrain::SoilManager::Instance()->Zoom(0.01f, {0, 0});
       }}},
      {"nest queen found",
       nest,
       {[](GameFixture&) { terrain::SoilManager::Instance()->SoilMove(20000, -20000); },
        Tap("NestView.FindQueen")},
       false},
      {"nest joystick turned off",
       nest,
       {Tap("PanelManager.ShowSettingPanel"), Tap("SettingPopup.OnOffJoystick")}},
  };
  for (State& state : WaveStates()) states.push_back(std::move(state));
  return states;
}

// --- what is checked in each state ----------------------------------------------------------

// The opaque part of a sprite's picture, placed in its rectangle: icons leave a margin.
Rect OpaqueRect(engine::Runtime& runtime, const engine::DrawSprite& sprite) {
  const engine::SpriteCollection* collection = runtime.Collection(sprite.collection);
  if (!collection || sprite.index < 0 ||
      sprite.index >= static_cast<int>(collection->sprites.size()) || sprite.slice > 0)
    return sprite.rect;
  const engine::Image& image = collection->sprites[static_cast<std::size_t>(sprite.index)];
  // Every game paints the same pictures: their opaque bounds are found once.
  static std::map<std::pair<std::string, int>, std::array<int, 4>> known;
  auto [it, fresh] = known.try_emplace({collection->name, sprite.index});
  std::array<int, 4>& bounds = it->second;
  if (fresh) {
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.rgba[static_cast<std::size_t>((y * image.width + x) * 4 + 3)] > 64) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    bounds = {left, right, top, bottom};
  }
  const auto [left, right, top, bottom] = bounds;
  if (right < 0) return {sprite.rect.x, sprite.rect.y, 0, 0};
  const float sx = sprite.rect.width / static_cast<float>(image.width);
  const float sy = sprite.rect.height / static_cast<float>(image.height);
  const float x0 = sprite.rect.x - sprite.rect.width / 2 + static_cast<float>(left) * sx;
  const float x1 = sprite.rect.x - sprite.rect.width / 2 + static_cast<float>(right + 1) * sx;
  const float y0 = sprite.rect.y + sprite.rect.height / 2 - static_cast<float>(top) * sy;
  const float y1 = sprite.rect.y + sprite.rect.height / 2 - static_cast<float>(bottom + 1) * sy;
  return {(x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y0 - y1};
}

// Whether the lines of a layout split a word: the text had neither a space nor a break
// allowed between the characters on either side of a line's end.
bool BreaksAWord(const std::string& text, const engine::sdl::TextLayout& layout) {
  std::size_t at = 0;
  for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
    const std::string& line = layout.lines[i];
    const std::size_t found = text.find(line, at);
    if (found == std::string::npos || line.empty()) return false;  // laid out differently
    at = found + line.size();
    if (at >= text.size()) return false;
    const unsigned char next = static_cast<unsigned char>(text[at]);
    if (next == ' ' || next == '\n' || next == '-') continue;
    const unsigned char last = static_cast<unsigned char>(line.back());
    if (last == '-' || last == ' ' || last == '/' || last >= 0x80 || next >= 0x80) {
      // Multi-byte characters: decode the code points on both sides of the break.
      auto decode = [](const std::string& s, std::size_t from) {
        const auto c = static_cast<unsigned char>(s[from]);
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && from + k < s.size(); ++k)
          cp = (cp << 6) | (static_cast<unsigned char>(s[from + k]) & 0x3F);
        return cp;
      };
      std::size_t lastStart = line.size() - 1;
      while (lastStart > 0 && (static_cast<unsigned char>(line[lastStart]) & 0xC0) == 0x80)
        --lastStart;
      if (last == '-' || last == ' ' || last == '/') continue;
      if (engine::sdl::BreaksAnywhere(decode(line, lastStart)) ||
          engine::sdl::BreaksAnywhere(decode(text, at)))
        continue;
    }
    return true;
  }
  return false;
}

// Chinese and Japanese put no spaces between words, so a line may end between any two of
// their characters, but not inside a word: not inside a Katakana word, nor inside one of the
// game's own words (the ant kinds' names, the colony's things). Returns the word split.
std::string StripWordJoiners(std::string text) {
  const std::string joiner = "\u2060";
  for (std::size_t at = text.find(joiner); at != std::string::npos; at = text.find(joiner))
    text.erase(at, joiner.size());
  return text;
}

std::vector<std::string> CjkWords(const ui::LanguageManager& language) {
  if (language.currentLanguageID != ui::kChinese && language.currentLanguageID != ui::kJapanese)
    return {};
  std::vector<std::string> words;
  for (int kind = 0; kind <= 84; kind += 3)
    words.push_back(language.GetText(std::to_string(kind) + "_NAME"));
  const std::vector<std::string> chinese = {"甲虫", "蜘蛛", "蚂蚁", "蚁后",   "蚁群", "蚁巢",
                                            "工蚁", "兵蚁", "食物", "远征队", "战力", "蚜虫",
                                            "星星", "敌人", "格子", "通道",   "蓝图"};
  const std::vector<std::string> japanese = {"甲虫",   "女王アリ", "働きアリ", "兵隊アリ", "遠征隊",
                                             "戦力",   "食料",     "配信中",   "人気者",   "大富豪",
                                             "開発者", "通路",     "設計図"};
  const auto& more = language.currentLanguageID == ui::kChinese ? chinese : japanese;
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

std::string SplitCjkWord(const std::string& text, const engine::sdl::TextLayout& layout,
                         const std::vector<std::string>& words) {
  auto katakana = [](const std::string& s, std::size_t at) {
    // U+30A1..U+30FA and U+30FC (the long vowel mark) are E3 82 A1..E3 83 BA, E3 83 BC.
    if (at + 2 >= s.size() || static_cast<unsigned char>(s[at]) != 0xE3) return false;
    const int cp = ((static_cast<unsigned char>(s[at + 1]) & 0x3F) << 6) |
                   (static_cast<unsigned char>(s[at + 2]) & 0x3F);
    return (cp >= 0x0A1 && cp <= 0x0FA) || cp == 0x0FC;
  };
  std::size_t at = 0;
  for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
    const std::string& line = layout.lines[i];
    const std::size_t found = text.find(line, at);
    if (found == std::string::npos || line.empty()) return "";  // laid out differently
    at = found + line.size();
    if (at < 3 || at >= text.size() || text[at] == '\n') continue;
    if (katakana(text, at - 3) && katakana(text, at)) return "a Katakana word";
    for (const std::string& word : words)
      for (std::size_t w = text.find(word); w != std::string::npos; w = text.find(word, w + 1))
        if (w < at && at < w + word.size()) return word;
  }
  return "";
}

struct Reached {
  std::map<std::string, std::set<std::string>> bindings;  // scene -> reached by a press
  std::map<std::string, std::set<std::string>> present;   // scene -> on any button there
};

class Audit {
 public:
  Audit(engine::sdl::FontSet& fonts, GameFixture& game) : fonts_(fonts), game_(game) {}

  void Run(Reached& reached) {
    engine::Runtime& runtime = game_.runtime;
    const std::string scene = runtime.SceneName();
    for (Button* button : runtime.Buttons()) reached.present[scene].insert(button->binding);
    CollectPanels();
    std::vector<Button*> live;
    for (Button* button : runtime.Buttons())
      if (button->enabled && button->gameObject().activeInHierarchy()) live.push_back(button);
    std::vector<Button*> reachable;
    for (Button* button : live) {
      const Rect r = button->CanvasRect();
      const std::string name = Where(button->gameObject());
      EXPECT_GE(r.width, kFinger - 0.01f) << name << " (" << button->binding << ") is too narrow";
      EXPECT_GE(r.height, kFinger - 0.01f) << name << " (" << button->binding << ") is too low";
      engine::TouchItem* hit = runtime.HitTest({r.x, r.y});
      if (hit == button) {
        reachable.push_back(button);
        reached.bindings[scene].insert(button->binding);
        continue;
      }
      // Only an open panel nearer than the button may take its press, and then the button
      // is not one of the topmost panel's.
      const GameObject* cover = hit ? PanelOf(*hit) : nullptr;
      const bool coveredByPanel = cover && !Inside(button->gameObject(), *cover) &&
                                  cover->WorldZ() < button->gameObject().WorldZ();
      EXPECT_TRUE(coveredByPanel) << name << " (" << button->binding << ") is covered by "
                                  << (hit ? Where(hit->gameObject()) : std::string("nothing"));
    }
    for (std::size_t i = 0; i < reachable.size(); ++i)
      for (std::size_t j = i + 1; j < reachable.size(); ++j)
        EXPECT_FALSE(Overlap(reachable[i]->CanvasRect(), reachable[j]->CanvasRect()))
            << Where(reachable[i]->gameObject()) << " and " << Where(reachable[j]->gameObject())
            << " overlap";
    // A panel that takes some of a reachable button's face hides part of it. (The warning is
    // a passing notice: it closes by itself or at a tap.)
    const GameObject* warning = runtime.FindWithTag(ui::kWarningTag);
    for (Button* button : reachable)
      for (const auto& [panel, rect] : panels_)
        if (!Inside(button->gameObject(), *panel) && !(warning && Inside(*panel, *warning)) &&
            panel->WorldZ() < button->gameObject().WorldZ()) {
          EXPECT_FALSE(Overlap(rect, button->CanvasRect()))
              << Where(*panel) << " lies over part of " << Where(button->gameObject());
        }
    CheckTexts();
  }

 private:
  void CollectPanels() {
    panels_.clear();
    for (engine::PanelMarker* marker : game_.runtime.FindObjectsOfType<engine::PanelMarker>()) {
      GameObject& panel = marker->gameObject();
      const Vec2 at = panel.WorldPosition();
      Vec2 size{0, 0};
      if (auto* sprite = panel.GetComponent<engine::SpriteRenderer>())
        size = sprite->size;
      else if (auto* touch = panel.GetComponent<engine::TouchItem>())
        size = touch->size;
      else if (auto* fill = panel.GetComponent<engine::FillRect>())
        size = fill->size;
      if (size.x > 0 && size.y > 0) panels_.push_back({&panel, Rect{at.x, at.y, size.x, size.y}});
    }
  }

  // The open panel a touch item belongs to; a shade over the whole screen counts as one.
  static const GameObject* PanelOf(const engine::TouchItem& item) {
    for (const GameObject* o = &item.gameObject(); o; o = o->parent())
      if (o->GetComponent<engine::PanelMarker>()) return o;
    const Rect r = item.CanvasRect();
    if (item.gameObject().layer() == engine::Layer::Canvas &&
        Contains(r, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight}))
      return &item.gameObject();
    return nullptr;
  }

  void CheckTexts() {
    engine::Runtime& runtime = game_.runtime;
    struct Icon {
      const GameObject* owner;
      Rect rect;
      float z;
    };
    std::vector<Icon> icons;
    for (engine::SpriteRenderer* sprite : runtime.FindObjectsOfType<engine::SpriteRenderer>()) {
      if (sprite->gameObject().layer() != engine::Layer::Canvas || !sprite->enabled) continue;
      std::vector<engine::DrawCommand> out;
      const auto placed = engine::Placement::Of(sprite->gameObject());
      sprite->Emit(out, placed.position, 1, placed);
      for (const engine::DrawCommand& command : out) {
        const auto& drawn = std::get<engine::DrawSprite>(command.what);
        if (command.clip && !Overlap(*command.clip, drawn.rect)) continue;
        // Backgrounds (bars, panels, the meadow) are not icons.
        if (drawn.rect.width > 240 || drawn.rect.height > 240) continue;
        icons.push_back(
            {&sprite->gameObject(), OpaqueRect(runtime, drawn), sprite->gameObject().WorldZ()});
      }
    }
    // Panels and shades hide what lies behind them.
    struct Occluder {
      const GameObject* owner;
      Rect rect;
      float z;
    };
    std::vector<Occluder> occluders;
    for (const auto& [panel, rect] : panels_)
      if (panel->layer() == engine::Layer::Canvas)
        occluders.push_back({panel, rect, panel->WorldZ()});
    for (engine::FillRect* fill : runtime.FindObjectsOfType<engine::FillRect>()) {
      const Vec2 at = fill->gameObject().WorldPosition();
      const Rect rect{at.x, at.y, fill->size.x, fill->size.y};
      if (fill->gameObject().layer() == engine::Layer::Canvas && fill->color.a > 100 &&
          Contains(rect, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight}))
        occluders.push_back({&fill->gameObject(), rect, fill->gameObject().WorldZ()});
    }
    auto hiddenBetween = [&](float nearZ, float farZ, const Rect& text) {
      for (const Occluder& o : occluders)
        if (o.z > nearZ && o.z < farZ && Contains(o.rect, text)) return true;
      return false;
    };
    const std::vector<std::string> cjkWords =
        game_.Language() ? CjkWords(*game_.Language()) : std::vector<std::string>{};
    for (engine::Label* label : runtime.FindObjectsOfType<engine::Label>()) {
      if (label->gameObject().layer() != engine::Layer::Canvas || label->text.empty() ||
          !label->enabled)
        continue;
      const Vec2 at = label->gameObject().WorldPosition();
      const Rect box{at.x, at.y, label->box.x, label->box.y};
      if (label->clip && !Contains(*label->clip, box)) continue;  // scrolled out of its window
      const std::string name = Where(label->gameObject());
      SCOPED_TRACE(name + ": " + label->text);
      const auto layout =
          engine::sdl::LayoutText(fonts_, label->text, static_cast<int>(label->fontSize),
                                  static_cast<int>(label->box.x), static_cast<int>(label->box.y));
      // A text may shrink a little to fit, never below the least size a phone shows well,
      // whatever size it was given.
      const float least = std::max(label->fontSize * 0.85f, ui::kLeastTextSize);
      EXPECT_GE(layout.pixelSize, static_cast<int>(least))
          << "drawn at " << layout.pixelSize << " (given " << label->fontSize << ")";
      int width = 0;
      for (int w : layout.widths) {
        EXPECT_LE(w, static_cast<int>(label->box.x)) << "too wide";
        width = std::max(width, w);
      }
      EXPECT_LE(layout.height, static_cast<int>(label->box.y)) << "too tall";
      const std::string plain = StripWordJoiners(label->text);
      EXPECT_FALSE(BreaksAWord(plain, layout)) << "a word is broken across lines";
      EXPECT_EQ(SplitCjkWord(plain, layout, cjkWords), "") << "a word is split across lines";
      // The text as drawn: its lines' extent, placed in the box by its alignment.
      float x = at.x;
      if (label->align == engine::TextAlign::Left) x = box.x - box.width / 2 + width / 2.0f;
      if (label->align == engine::TextAlign::Right) x = box.x + box.width / 2 - width / 2.0f;
      const Rect text{x, at.y, static_cast<float>(width), static_cast<float>(layout.height)};
      const float labelZ = label->gameObject().WorldZ();
      const bool labelHidden =
          std::any_of(occluders.begin(), occluders.end(), [&](const Occluder& o) {
            return o.z < labelZ && Contains(o.rect, text) && !Inside(label->gameObject(), *o.owner);
          });
      for (const Icon& icon : icons) {
        if (labelHidden) break;
        if (Inside(label->gameObject(), *icon.owner)) continue;  // the label's own face
        if (hiddenBetween(std::min(labelZ, icon.z), std::max(labelZ, icon.z), text)) continue;
        if (Contains(icon.rect, text)) continue;  // a tile the text stands on
        Rect inner = icon.rect;                   // anti-aliased edges may touch
        inner.width -= 4;
        inner.height -= 4;
        EXPECT_FALSE(Overlap(inner, text)) << "runs into " << Where(*icon.owner);
      }
    }
  }

  engine::sdl::FontSet& fonts_;
  GameFixture& game_;
  std::vector<std::pair<const GameObject*, Rect>> panels_;
};

TEST(LayoutAudit, EveryScreenInEveryLanguage) {
  engine::sdl::FontSet fonts;
  if (!fonts.Face()) GTEST_SKIP() << "no font with Hangul, Kana and Han is installed";
  Reached reached;
  for (const char* language : {"ko", "en", "ja", "zh-Hans"}) {
    for (const State& state : States()) {
      if (!state.everyLanguage && std::string(language) != "en") continue;
      SCOPED_TRACE(std::string(language) + ", " + state.name);
      GameFixture game(language);
      fonts.SetLanguage(language);
      game.BootInto(state.scene);
      game.Frames(3);
      if (state.scene == engine::SceneType::MAIN && state.name.rfind("how to play", 0) != 0)
        TapIfShown("HowToPlay.Close")(game);
      for (const Step& step : state.steps) step(game);
      game.Frames(8);  // a warning a press raised opens a tenth of a second later
      Audit(fonts, game).Run(reached);
    }
  }
  for (const auto& [scene, bindings] : reached.present)
    for (const std::string& binding : bindings)
      EXPECT_TRUE(reached.bindings[scene].count(binding) || pressed[scene].count(binding))
          << binding << " in " << scene << " is never reached by a press at its centre";
}

// The joystick hides no cell that the view could otherwise bring under a finger: the cells
// whose whole face can be shown clear of every canvas item somewhere within the view's limits
// are the same with and without the stick.
TEST(LayoutAudit, TheJoystickHidesNoCellTheViewCanReach) {
  GameFixture game;
  game.BootInto(engine::SceneType::MAIN);
  game.Frames(3);
  TapIfShown("HowToPlay.Close")(game);
  engine::Runtime& runtime = game.runtime;
  auto* joystick = runtime.FindByName("joystick");
  ASSERT_NE(joystick, nullptr);
  // The canvas points a press on the nest reaches, in 8-unit steps: no canvas item is there.
  constexpr int kStep = 8;
  constexpr int kColumns = static_cast<int>(engine::kCanvasWidth) / kStep + 1;
  constexpr int kRows = static_cast<int>(engine::kCanvasHeight) / kStep + 1;
  // Canvas items always take a press before the world: a cell centred at a canvas point is
  // under a finger when its whole face lies on the screen and no shown canvas item covers any of
  // it (a cell half under the stick or the screen's edge is no target for a thumb).
  auto openPoints = [&] {
    std::vector<Rect> items;
    for (engine::TouchItem* item : runtime.FindObjectsOfType<engine::TouchItem>())
      if (item->enabled && item->gameObject().layer() == engine::Layer::Canvas)
        items.push_back(item->CanvasRect());
    const Rect screen{0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
    std::vector<bool> open(kColumns * kRows);
    for (int i = 0; i < kColumns; ++i)
      for (int j = 0; j < kRows; ++j) {
        const Rect face{-engine::kCanvasWidth / 2 + static_cast<float>(i * kStep),
                        -engine::kCanvasHeight / 2 + static_cast<float>(j * kStep), 96, 96};
        open[i * kRows + j] =
            Contains(screen, face) && std::none_of(items.begin(), items.end(),
                                                   [&](const Rect& r) { return Overlap(r, face); });
      }
    return open;
  };
  // The view's limits, as the stick and the drags move it.
  const float left = -2000, right = 2000, bottom = -4400, top = 1050;
  auto reachable = [&](const std::vector<bool>& open) {
    std::set<std::pair<int, int>> cells;
    for (int x = 0; x < 61; ++x)
      for (int y = 0; y < 70; ++y) {
        const Vec2 cell{x * 96.0f - 2880, 1824 - y * 96.0f};
        bool found = false;
        for (int i = 0; i < kColumns && !found; ++i)
          for (int j = 0; j < kRows && !found; ++j) {
            const Vec2 p{-engine::kCanvasWidth / 2 + static_cast<float>(i * kStep),
                         -engine::kCanvasHeight / 2 + static_cast<float>(j * kStep)};
            const Vec2 view{cell.x - p.x, cell.y - p.y};  // zoom 1
            if (view.x < left || view.x > right || view.y < bottom || view.y > top) continue;
            found = open[i * kRows + j];
          }
        if (found) cells.insert({x, y});
      }
    return cells;
  };
  ASSERT_EQ(runtime.camera().zoom, 1.0f);
  joystick->SetActive(false);
  const auto without = reachable(openPoints());
  joystick->SetActive(true);
  auto hiddenUnderTheStickAt = [&](engine::Vec3 at) {
    joystick->SetLocalPosition(at);
    const auto with = reachable(openPoints());
    std::vector<std::string> hidden;
    for (const auto& cell : without)
      if (!with.count(cell))
        hidden.push_back(std::to_string(cell.first) + "," + std::to_string(cell.second));
    return hidden;
  };
  const engine::Vec3 placed = joystick->localPosition();
  const auto hidden = hiddenUnderTheStickAt(placed);
  EXPECT_TRUE(hidden.empty()) << hidden.size() << " cells are only ever under the joystick, e.g. "
                              << (hidden.empty() ? "" : hidden.front());
  // The check can tell: in the view's bottom-right corner the stick would lie for good over
  // the deepest cells of the rightmost columns.
  EXPECT_FALSE(hiddenUnderTheStickAt({240, -250, placed.z}).empty());
  // What the view's limits leave out whatever lies over the nest: told, not judged here.
  std::cout << "[ layout ] " << without.size() << " of 4270 cells can be brought under a finger\n";
}

}  // namespace
