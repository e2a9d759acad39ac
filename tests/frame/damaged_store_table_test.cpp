// Every key of a saved game, damaged in every way a store can be (missing, empty, cut short,
// garbage, the wrong kind, huge, negative, not a finite number, duplicated), in a sealed save
// (the damage sealed over a healthy older save, as a faulty save of the game's own would be)
// and in a store from before saves were sealed. For each, the title is asked for a saved
// colony, the colony is continued and saved again at once, and what came back is compared with
// what was stored: kept as saved, the older save, changed with the player told, changed quietly
// in what the player does not see (an id counter, a cell's progress, a clock), or silently
// wrong (something the player sees differs from the colony saved, without a word). A damaged
// value that play can reach loads as it stands ("kept as stored"): in a sealed save nothing
// tells it from the game's own. The table goes to the test's
// output; none may be silently wrong, and no sealed save may be "no saved colony".

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <regex>

#include "ants/ant_manager.h"
#include "engine/log.h"
#include "frame/save_generations.h"
#include "frame/save_load_manager.h"
#include "frame/start_scene_btn.h"
#include "frame/user_manager.h"
#include "nest/building_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "support/colony_setups.h"
#include "support/game_fixture.h"

namespace {

using Assets::GameScript::Items::AntType::AntTypeS;
using Assets::GameScript::Items::BuildingType::BuildingTypeS;
using Values = std::vector<std::pair<std::string, std::optional<engine::StoreValue>>>;

// The keys whose change a player sees in the nest, the library or the map.
const char* const kSeen[] = {"UserManager",  "antData",      "DiscoveryDate",
                             "SoilManagerS", "enemyData",    "enemyCropsData",
                             "foodData",     "buildingData", "DayManager"};

// A colony with something under every key: ants, dug cells, food, an enemy, a trap, two enemy
// colonies with a raid under way.
void FillTheColony(engine::Runtime& runtime) {
  auto& user = frame::UserManager::Require();
  user.SetDayCount(3);
  user.SetFoodCount(640);
  user.SetStarCount(77);
  user.SetSoilCount(12);
  auto& roster = ants::AntManager::Require();
  for (int i = 0; i < 4; ++i) roster.AddAnt(i % 2 ? AntTypeS::Worker : AntTypeS::Soldier);
  nest::FoodManager::Require().AddFood(31, 24);
  nest::EnemyManager::Require().AddEnemy(nest::EnemyType::caelifera);
  nest::BuildingManager::Require().AddBuilding(BuildingTypeS::trap, 34, 24, 1);
  nest::DayManager::Require().SetLastDayTime(125);
  testing_support::TwoColoniesAndARaid(runtime);
}

// The first stored value inside a text replaced: a data pack's first entry's value, a JSON
// text's first number, a date's year.
std::string ReplaceFirstValue(const std::string& text, const std::string& by) {
  if (text.starts_with("a,")) {
    const std::size_t from = text.find(',', 2) + 1;
    const std::size_t to = text.find(',', from);
    if (from == 0 || to == std::string::npos) return text + by;
    return text.substr(0, from) + by + text.substr(to);
  }
  std::smatch found;
  if (!std::regex_search(text, found, std::regex("[0-9]+(\\.[0-9]+)?"))) return by + text;
  return found.prefix().str() + by + found.suffix().str();
}

std::string Duplicated(const std::string& text) {
  if (text.starts_with("a,")) {
    // The first entry written twice.
    std::size_t end = 1;
    for (int commas = 0; commas < 4 && end != std::string::npos; ++commas)
      end = text.find(',', end + 1);
    if (end == std::string::npos) return text + text.substr(1);
    return text.substr(0, end) + text.substr(1, end - 1) + text.substr(end);
  }
  if (text.starts_with("[{")) {
    // The first record twice.
    const std::size_t close = text.find("},");
    if (close == std::string::npos) return text.substr(0, text.size() - 1) + "," + text.substr(1);
    return "[" + text.substr(1, close) + "," + text.substr(1);
  }
  if (text.starts_with("[")) return "[" + text.substr(1, text.size() - 2) + "," + text.substr(1);
  return text + text;
}

struct Damage {
  const char* name;
  std::function<void(engine::KeyValueStore&, const std::string& key)> apply;
};

std::vector<Damage> Damages() {
  auto text = [](std::function<std::string(const std::string&)> change,
                 std::function<std::int32_t(std::int32_t)> number) {
    return [change, number](engine::KeyValueStore& s, const std::string& key) {
      if (const std::string* old = s.FindString(key))
        s.SetString(key, change(*old));
      else if (const auto value = s.GetInt(key))
        s.SetInt(key, number(*value));
    };
  };
  return {
      {"missing", [](engine::KeyValueStore& s, const std::string& key) { s.DeleteKey(key); }},
      {"empty",
       text([](const std::string&) { return std::string(); }, [](std::int32_t) { return 0; })},
      {"truncated", text([](const std::string& t) { return t.substr(0, t.size() / 2); },
                         [](std::int32_t v) { return v / 10; })},
      {"garbage", [](engine::KeyValueStore& s,
                     const std::string& key) { s.SetString(key, "\x01\xff{[garbage"); }},
      {"wrong kind",
       [](engine::KeyValueStore& s, const std::string& key) {
         if (s.FindString(key))
           s.SetInt(key, 7);
         else
           s.SetString(key, std::to_string(s.GetInt(key, 0)));
       }},
      {"huge", text([](const std::string& t) { return ReplaceFirstValue(t, "99999999999"); },
                    [](std::int32_t) { return std::numeric_limits<std::int32_t>::max(); })},
      {"negative", text([](const std::string& t) { return ReplaceFirstValue(t, "-99"); },
                        [](std::int32_t) { return -99; })},
      {"non-finite", text([](const std::string& t) { return ReplaceFirstValue(t, "nan"); },
                          [](std::int32_t v) { return v; })},
      {"duplicated", text(Duplicated, [](std::int32_t v) { return v; })},
  };
}

enum class Outcome {
  asSaved,
  kept,
  older,
  toldChanged,
  quietlyMended,
  newGameTold,
  noSavedColony,
  wrong
};
constexpr const char* kOutcomeNames[] = {
    "the colony as saved", "kept as stored", "the colony as saved, told", "changed, told",
    "mended quietly",      "new game, told", "no saved colony",           "silently wrong"};

Values GameKeys(const engine::KeyValueStore& store) {
  return frame::CaptureGeneration(store, 0, "", 0).values;
}

bool SeenDiffers(const Values& a, const Values& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] &&
        std::find(std::begin(kSeen), std::end(kSeen), a[i].first) != std::end(kSeen))
      return true;
  return false;
}

struct Result {
  Outcome outcome;
  std::string detail;
};

Result Try(const std::string& key, const Damage& damage, bool sealed) {
  testing_support::GameFixture game;
  game.runtime.wallClock().Set(1'798'000'000'000);  // December 2026
  game.BootInto("main");
  game.Click("HowToPlay.Close");
  FillTheColony(game.runtime);
  frame::SaveLoadManager::Require().Save(false);
  // Continued and saved once, so that the healthy save is one a load gives back unchanged.
  game.runtime.clock().timeScale = 0;
  game.store.SetInt("StarMode", 1);
  game.runtime.LoadSceneNow("main");
  frame::SaveLoadManager::Require().Save(false);
  const Values older = GameKeys(game.store);
  damage.apply(game.store, key);
  const Values stored = GameKeys(game.store);
  if (sealed)
    frame::CommitGeneration(game.store, frame::kNestTag, game.runtime.wallClock().NowUtcMillis());
  else
    frame::ForgetGenerations(game.store);

  game.runtime.clock().timeScale = 1;
  game.runtime.LoadSceneNow("start");
  if (!frame::StartSceneBtn::HasSavedColony(game.store)) return {Outcome::noSavedColony, ""};
  // Time stands still, so that what comes back is what was read.
  game.runtime.clock().timeScale = 0;
  game.Click("StartSceneBtn.Continue");
  for (int i = 0; i < 12 && (i < 2 || game.runtime.LoadPending()); ++i) game.Frames(1);
  if (game.runtime.SceneName() != "main") return {Outcome::wrong, "not in the nest"};
  const std::string told = game.WarningText();
  frame::SaveLoadManager::Require().Save(false);
  const Values back = GameKeys(game.store);
  // The colony the player saved, whatever the damage did to its bits.
  if (back == older) return {told.empty() ? Outcome::asSaved : Outcome::older, told};
  // A damaged value that is one play can reach loads as it stands.
  if (back == stored) return {Outcome::kept, told};
  if (frame::UserManager::Require().foodCount() == 1000 &&
      told.find("new one begins") != std::string::npos)
    return {Outcome::newGameTold, told};
  if (!told.empty()) return {Outcome::toldChanged, told};
  if (!SeenDiffers(back, older)) return {Outcome::quietlyMended, ""};
  std::string which;
  for (std::size_t i = 0; i < back.size(); ++i)
    if (back[i] != older[i]) which += back[i].first + " ";
  return {Outcome::wrong, "changed: " + which};
}

// Some 290 games in a row: five minutes under the sanitizers, so it runs on demand, for the
// figure (--gtest_also_run_disabled_tests --gtest_filter='*DamagedStoreTable*').
TEST(DamagedStoreTable, DISABLED_EveryKeyAndDamageComesBackToldOrAsSaved) {
  engine::Log::SetEcho(false);
  std::map<std::pair<bool, Outcome>, int> counts;
  std::string table = "key / damage: sealed | unsealed\n";
  for (const char* key : frame::kGameKeys) {
    for (const Damage& damage : Damages()) {
      std::string row = fmt::format("{} / {}:", key, damage.name);
      for (bool sealed : {true, false}) {
        SCOPED_TRACE(fmt::format("{} {} {}", key, damage.name, sealed ? "sealed" : "unsealed"));
        const Result result = Try(key, damage, sealed);
        ++counts[{sealed, result.outcome}];
        row += fmt::format(" {}{}", kOutcomeNames[static_cast<int>(result.outcome)],
                           sealed ? " |" : "");
        EXPECT_NE(result.outcome, Outcome::wrong) << result.detail;
        if (sealed) {
          EXPECT_NE(result.outcome, Outcome::noSavedColony);
        }
      }
      table += row + "\n";
    }
  }
  for (bool sealed : {true, false}) {
    table += sealed ? "sealed:" : "unsealed:";
    for (int o = 0; o <= static_cast<int>(Outcome::wrong); ++o)
      table += fmt::format(" {} {},", kOutcomeNames[o], counts[{sealed, static_cast<Outcome>(o)}]);
    table += "\n";
  }
  std::fputs(table.c_str(), stdout);
}

}  // namespace
