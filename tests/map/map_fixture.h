#pragma once
// A nest and a map over one in-memory store, as small as the colonies, the party and the raids
// need: the colony's counters, the roster on the soil grid, the raid result panel, the colony
// status, and the map scene's own parts. The nest's start loads what the map stored (with
// "StarMode" 1), then starts the colony timer and the raids, as the game's save manager does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <string>

#include "ants/ant_manager.h"
#include "engine/components.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/map_save_load_manager.h"
#include "frame/panel_manager.h"
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "map/map_ant_manager.h"
#include "map/map_enemy_manager.h"
#include "map/map_menu_manager.h"
#include "scenes/map_screen.h"
#include "scenes/nest_ants.h"
#include "scenes/nest_soil.h"
#include "support/fake_backend.h"
#include "support/language_boot.h"
#include "ui/ui_kit.h"

namespace map_test {

using Assets::GameScript::Items::AntType::AntSerialProperty;
using Assets::GameScript::Items::AntType::AntTypeS;
using map::EnemyCrops;

/// The nest's start step in miniature (created last in the test nest).
class TestNestStart : public engine::Component {
 public:
  void Start() override {
    engine::KeyValueStore& store = runtime().Store();
    if (store.GetInt("StarMode", 0) == 1) {
      frame::UserManager::Require().Load();
      ants::AntManager::Require().Load();
      map::EnemyCropsManager::Require().Load();
    }
    map::EnemyCropsManager::Require().StartAddCrops();
    map::EnemyCropsManager::Require().StartDo();
  }
};

/// Blows scripted by a test; an empty script fails the test and deals 0.
struct ScriptedBlows {
  std::deque<int> blows;
  int operator()(int lo, int hi) {
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 150);
    if (blows.empty()) {
      ADD_FAILURE() << "more blows were drawn than scripted";
      return 0;
    }
    const int blow = blows.front();
    blows.pop_front();
    return blow;
  }
};

class MapWorld {
 public:
  /// The wall clock starts at 2026-12-22 12:00:00 UTC (the process's time zone is set to UTC).
  static constexpr std::int64_t kStart = 1'797'940'800'000;

  MapWorld() {
    engine::Log::SetEcho(false);
    ResetTimeZone("UTC");
    auto clock = std::make_unique<engine::ManualWallClock>(kStart);
    wall = clock.get();
    runtime = std::make_unique<engine::Runtime>(backend, &store, std::move(clock), 1, "en");
    runtime->RegisterScene("main", [](engine::Runtime& rt) { BuildNest(rt); });
    runtime->RegisterScene("map", [](engine::Runtime& rt) {
      engine::GameObject& canvas = ui::MakeCanvas(rt);
      scenes::BuildMap(rt, canvas);
      ui::AddWarningPopup(canvas);
      rt.CreateObject("MapSaveLoadManager").AddComponent<frame::MapSaveLoadManager>();
      scenes::BuildMapStartStep(rt);
    });
    testing_support::BootLanguage(*runtime, [this] { Frames(1); });
  }
  ~MapWorld() {
    runtime.reset();
    ResetTimeZone(nullptr);
  }

  static void ResetTimeZone(const char* zone) {
    if (zone)
      setenv("TZ", zone, 1);
    else
      unsetenv("TZ");
    tzset();
  }

  static void BuildNest(engine::Runtime& rt) {
    engine::GameObject& canvas = ui::MakeCanvas(rt);
    rt.CreateObject("UserManager").AddComponent<frame::UserManager>();
    auto& panels = rt.CreateObject("PanelManager").AddComponent<frame::PanelManager>();
    engine::GameObject& result = rt.CreateObject("resultCropsPanel", &canvas);
    result.SetActive(false);
    panels.resultCropsPanel = &result;
    auto label = [&](const char* name) {
      return &rt.CreateObject(name, &result).AddComponent<engine::Label>("", 30, engine::Vec2{});
    };
    panels.resultCropsTitle = label("resultCropsTitle");
    panels.resultCropsLoseAntText = label("resultCropsLoseAntText");
    panels.resultCropsReturnAntText = label("resultCropsReturnAntText");
    panels.resultCropsGetFood = label("resultCropsGetFood");
    panels.resultCropsGetStar = label("resultCropsGetStar");
    scenes::BuildSoil(rt);
    engine::GameObject& world = rt.CreateObject("world");
    scenes::BuildAnts(rt, world, nullptr, nullptr);
    scenes::BuildNestColonyStatus(rt, canvas);
    ui::AddWarningPopup(canvas);
    rt.CreateObject("TestNestStart").AddComponent<TestNestStart>();
  }

  /// Runs frames with the wall clock held at `now` (the frames' own real time would otherwise
  /// move it by fractions of a millisecond that round differently from step to step).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      wall->Set(now);
      runtime->Frame(1.0 / 60.0);
    }
  }
  /// Moves the wall clock on by whole seconds, then runs one second's worth of frames (the
  /// timer's game-time second and the raid's real-time second both end within them).
  void Tick(int wallSeconds = 1) {
    now += std::int64_t{wallSeconds} * 1000;
    Frames(61);
  }
  /// Loads a scene now, as a button's load would at the end of its frame.
  void Load(const std::string& scene) { runtime->LoadSceneNow(scene); }

  map::EnemyCropsManager& nestColonies() { return map::EnemyCropsManager::Require(); }
  map::MapEnemyManager& mapColonies() { return map::MapEnemyManager::Require(); }
  map::MapAntManager& party() { return map::MapAntManager::Require(); }
  map::MapMenuManager& menu() { return map::MapMenuManager::Require(); }
  frame::UserManager& user() { return frame::UserManager::Require(); }

  std::string Text(const std::string& name) const {
    for (auto* label : runtime->FindObjectsOfType<engine::Label>(true))
      if (label->gameObject().name == name) return label->text;
    return "<no label " + name + ">";
  }
  bool Shown(const std::string& name) const {
    for (const auto& object : runtime->Objects())
      if (object->IsAlive() && !object->IsTemplate() && object->name == name)
        return object->activeInHierarchy();
    return false;
  }

  /// A stored nest: counters, a roster and its counter, discovered kinds, and the colonies.
  void StoreNest(const std::vector<AntSerialProperty>& roster, std::vector<EnemyCrops> colonies,
                 std::int32_t idCount, std::int64_t lastAdd) {
    store.SetString("UserManager",
                    "a,foodCount,1000,i,foodLevel,1,i,dayCount,1,i,starCount,50,i,soilCount,0,i");
    store.SetString("antData", Assets::GameScript::Items::AntType::WriteAntSerialList(roster));
    store.SetInt("antIdCount", 100);
    store.SetString("DiscoveryDate", "[0,3,6,9,12,15,18]");
    map::SaveCrops(store, colonies, idCount, lastAdd);
    store.SetInt("StarMode", 1);
  }

  testing_support::FakeBackend backend;
  engine::MemoryStore store;
  engine::ManualWallClock* wall = nullptr;
  /// Where Frames holds the wall clock.
  std::int64_t now = kStart;
  std::unique_ptr<engine::Runtime> runtime;
};

/// An ant record: id, kind, cell, hit points.
inline AntSerialProperty Ant(int id, AntTypeS type, int x = 30, int y = 24, float hp = 100) {
  AntSerialProperty ant;
  ant.ID = id;
  ant.TYPE = static_cast<int>(type);
  ant.X = x;
  ant.Y = y;
  ant.HP = hp;
  ant.MOVE_PASSIVLE = true;
  return ant;
}

/// A colony with fixed figures.
inline EnemyCrops Colony(int id, int attack, int distance) {
  EnemyCrops crops;
  crops.cropsId = id;
  crops.attack = attack;
  crops.distance = distance;
  crops.food = attack;
  crops.star = attack / 10;
  return crops;
}

}  // namespace map_test
