// Bad values in a saved game, one row each: the key, the value, what the player gets and what
// the log says. Each value is sealed as the game's own save would be (so the checksum holds and
// the checks on load are what stands between it and the game), over a healthy older save.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "ants/ant_manager.h"
#include "engine/json.h"
#include "engine/log.h"
#include "frame/save_generations.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "nest/building_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "support/game_fixture.h"
#include "terrain/soil_manager.h"

namespace {

using Assets::GameScript::Items::AntType::AntTypeS;
// The largest 32-bit signed value. As a stored id counter it leaves no room for a further step up,
// so it is the case where an unguarded increment would overflow.
constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();

// How a load can end. With kept, the altered save itself is loaded, with the bad value repaired or
// accepted; with olderGeneration, the healthy save made earlier in the test is loaded instead;
// with newGameWithDataKept, a new nest starts and the store holds a saveUnreadable key. The switch
// in the table test ties each of them to its checks.
enum class Outcome { kept, olderGeneration, newGameWithDataKept };

// The text goes into the trace of a failing row. The default branch serves newGameWithDataKept and
// also gives the function a return value on every path.
const char* Name(Outcome o) {
  switch (o) {
    case Outcome::kept:
      return "kept";
    case Outcome::olderGeneration:
      return "older generation";
    default:
      return "new game, data kept";
  }
}

struct Row {
  const char* key;
  const char* value;  // as the row's title
  Outcome outcome;
  const char* log;  // a part of the log line, or empty when nothing is logged
  std::function<void(engine::KeyValueStore&, std::int64_t now)> write;
  std::function<void()> check;  // what the player gets, on the loaded nest
  bool sealed = true;           // false: a store from before saves were sealed
  const char* told = "";        // the values the player is told were changed, or empty
};

// Builds the UserManager record: a leading "a", then a key, a value and the type letter i for each
// counter. User(10, 2, 0, 4, 5) gives "a,foodCount,10,i,foodLevel,2,i,dayCount,0,i" and so on.
// Nothing is checked here, so a row can put in numbers that the game refuses.
std::string User(int food, int level, int day, int star, int soil) {
  return fmt::format("a,foodCount,{},i,foodLevel,{},i,dayCount,{},i,starCount,{},i,soilCount,{},i",
                     food, level, day, star, soil);
}

// One ant as a JSON object. The doubled braces are how fmt writes a single brace. In these rows
// type 0 is the queen and type 3 a worker, so Ant(7, 0, 31, 24) is a second queen with id 7.
std::string Ant(int id, int type, int x, int y) {
  return fmt::format(R"({{"ID":{},"X":{},"Y":{},"HP":50.0,"TYPE":{},"MOVE_PASSIVLE":true}})", id, x,
                     y, type);
}

// A JSON list of foods with ids 1 to count, in that order, which lets a row tell the oldest from
// the newest. The X value is i % 61, so it stays within 0 to 60 however long the list is: food 61
// lands on 0 again.
std::string Foods(int count) {
  std::string list = "[";
  for (int i = 1; i <= count; ++i)
    list += fmt::format(R"({}{{"ID":{},"X":{},"Y":23,"HP":100.0,"TYPE":0}})", i > 1 ? "," : "", i,
                        i % 61);
  return list + "]";
}

// A JSON list of colonies with ids 0 to count - 1, all with the same attack time. With raiding
// set, each colony has one worker, id 90, out on the raid; otherwise its party is empty.
std::string Colonies(int count, bool raiding, std::int64_t attackTime) {
  std::string list = "[";
  for (int i = 0; i < count; ++i) {
    engine::Json colony = engine::Json::object();
    colony["doAttack"] = raiding;
    colony["cropsId"] = i;
    colony["attack"] = 10;
    colony["distance"] = 60;
    colony["food"] = 5;
    colony["star"] = 2;
    colony["attackTime"] = engine::FormatUtcDate(attackTime);
    // The party is JSON text held in a string field, not a nested list. WriteJson therefore
    // escapes its quotes, which is the form the game's own save has.
    colony["attackAntsS"] = raiding ? "[" + Ant(90, 3, 30, 24) + "]" : "[]";
    list += (i ? "," : "") + engine::WriteJson(colony);
  }
  return list + "]";
}

// The start of the SoilManagerP record up to the end of cell 1, for example "a,1,-1e+30,f". The
// caller must append the rest of a real record from ",2," on.
std::string SoilProgressOfCellOne(const std::string& value) {
  return "a,1," + value + ",f";
}

// Returns the first queen in the roster, or null when there is none. Roster entries that yield no
// ant are skipped.
const ants::AntItem* Queen() {
  for (const auto& entry : ants::AntManager::Require().ants)
    if (const ants::AntItem* ant = entry.Get(); ant && ant->kind() == AntTypeS::Quene) return ant;
  return nullptr;
}

// Counts through the whole roster instead of stopping at the first hit, because the row with two
// queens must notice a duplicate that Queen() would hide.
int Queens() {
  int queens = 0;
  for (const auto& entry : ants::AntManager::Require().ants)
    if (const ants::AntItem* ant = entry.Get(); ant && ant->kind() == AntTypeS::Quene) ++queens;
  return queens;
}

// Looks the manager up anew at each call. The scene load in the middle of the test makes new
// managers, so a reference taken before it must not be used after it.
frame::UserManager& Colony() {
  return frame::UserManager::Require();
}

std::vector<Row> Rows() {
  auto set = [](const char* key, std::string value) {
    return [key, value](engine::KeyValueStore& s, std::int64_t) { s.SetString(key, value); };
  };
  auto setInt = [](const char* key, std::int32_t value) {
    return [key, value](engine::KeyValueStore& s, std::int64_t) { s.SetInt(key, value); };
  };
  auto counters = [](int food, int level, int day, int star, int soil) {
    return [=] {
      EXPECT_EQ(Colony().foodCount(), food);
      EXPECT_EQ(Colony().foodLevel(), level);
      EXPECT_EQ(Colony().dayCount(), day);
      EXPECT_EQ(Colony().starCount(), star);
      EXPECT_EQ(Colony().soilCount(), soil);
    };
  };
  return {
      {"antIdCount", "2147483647", Outcome::kept, "", setInt("antIdCount", kTop),
       [] {
         auto& roster = ants::AntManager::Require();
         const std::int32_t first = roster.AddAnt(AntTypeS::Worker)->id;
         const std::int32_t second = roster.AddAnt(AntTypeS::Worker)->id;
         EXPECT_GT(first, 0) << "the ids never wrap";
         EXPECT_NE(first, second) << "nor repeat";
         EXPECT_EQ(roster.antIdCount, kTop);
       }},
      {"foodIdCount", "2147483647", Outcome::kept, "", setInt("foodIdCount", kTop),
       [] {
         auto& food = nest::FoodManager::Require();
         ASSERT_NE(food.AddFood(10, 23), nullptr);
         EXPECT_EQ(food.foodIdCount, kTop);
       }},
      {"enemyIdCount", "2147483647", Outcome::kept, "", setInt("enemyIdCount", kTop),
       [] {
         auto& enemies = nest::EnemyManager::Require();
         ASSERT_NE(enemies.AddEnemy(nest::EnemyType::caelifera), nullptr);
         EXPECT_EQ(enemies.enemyIdCount, kTop);
       }},
      {"antData", "no queen", Outcome::olderGeneration, "antData holds no queen",
       set("antData", "[" + Ant(2, 3, 30, 24) + "]"), [] { EXPECT_EQ(Queens(), 1); }},
      {"antData", "no queen, before saves were sealed", Outcome::newGameWithDataKept,
       "antData holds no queen", set("antData", "[]"), [] { EXPECT_EQ(Queens(), 1); }, false},
      {"antData", "two queens", Outcome::kept, "a second queen (id 7) is left out",
       set("antData", "[" + Ant(1, 0, 30, 24) + "," + Ant(7, 0, 31, 24) + "]"),
       [] {
         EXPECT_EQ(Queens(), 1);
         EXPECT_EQ(Queen()->id, 1);
       }},
      {"antData", "the queen inside solid rock", Outcome::kept, "the queen stands in soil",
       set("antData", "[" + Ant(1, 0, 30, 40) + "]"),
       [] {
         const ants::AntItem* queen = Queen();
         ASSERT_NE(queen, nullptr);
         EXPECT_TRUE(terrain::SoilManager::Require().map[queen->X][queen->Y])
             << queen->X << "," << queen->Y;
       }},
      {"UserManager", "food -5", Outcome::kept, "UserManager: foodCount -5 is outside",
       set("UserManager", User(-5, 2, 3, 4, 5)), counters(0, 2, 3, 4, 5), true,
       "changed to what the game can play: food."},
      {"UserManager", "stars -1, soil -7", Outcome::kept, "UserManager: starCount -1 is outside",
       set("UserManager", User(10, 2, 3, -1, -7)), counters(10, 2, 3, 0, 0), true,
       ": stars, soil."},
      {"UserManager", "day 0", Outcome::kept, "UserManager: dayCount 0 is outside",
       set("UserManager", User(10, 2, 0, 4, 5)), counters(10, 2, 1, 4, 5), true, ": day."},
      {"UserManager", "day -4", Outcome::kept, "UserManager: dayCount -4 is outside",
       set("UserManager", User(10, 2, -4, 4, 5)), counters(10, 2, 1, 4, 5), true, ": day."},
      {"UserManager", "food level -3", Outcome::kept, "UserManager: foodLevel -3 is outside",
       set("UserManager", User(10, -3, 3, 4, 5)), counters(10, 1, 3, 4, 5), true, ": food level."},
      {"UserManager", "food level 0", Outcome::kept, "UserManager: foodLevel 0 is outside",
       set("UserManager", User(10, 0, 3, 4, 5)), counters(10, 1, 3, 4, 5), true, ": food level."},
      {"UserManager", "food level 99", Outcome::kept, "", set("UserManager", User(10, 99, 3, 4, 5)),
       counters(10, 99, 3, 4, 5)},
      {"SoilManagerP", "cell 1 at -1e30", Outcome::kept, "the progress -1e+30 of cell 1",
       [](engine::KeyValueStore& s, std::int64_t) {
         std::string soil = s.GetString("SoilManagerP");
         s.SetString("SoilManagerP",
                     SoilProgressOfCellOne("-1e+30") + soil.substr(soil.find(",2,")));
       },
       [] { EXPECT_EQ(terrain::SoilManager::Require().getSoil(0, 0)->workProgress(), 0.0f); }},
      {"SoilManagerP", "cell 1 at 3e38", Outcome::kept, "the progress 3e+38 of cell 1",
       [](engine::KeyValueStore& s, std::int64_t) {
         std::string soil = s.GetString("SoilManagerP");
         s.SetString("SoilManagerP",
                     SoilProgressOfCellOne("3e+38") + soil.substr(soil.find(",2,")));
       },
       [] { EXPECT_EQ(terrain::SoilManager::Require().getSoil(0, 0)->workProgress(), 100.0f); }},
      {"DayManager", "lastDayTime 2147483647", Outcome::kept,
       "DayManager: lastDayTime 2147483647 is outside",
       set("DayManager", "a,lastDayTime,2147483647,i"),
       [] { EXPECT_EQ(nest::DayManager::Require().lastDayTime(), nest::DayManager::dayTime); },
       true, ": the day's time left."},
      {"enemyCropsData", "a raid started two years from now", Outcome::kept,
       "attackTime of colony 0",
       [](engine::KeyValueStore& s, std::int64_t now) {
         s.SetString("enemyCropsData", Colonies(1, true, now + 2 * 366 * 86400 * 1000LL));
         s.SetInt("enemyCropsIdCount", 1);
       },
       [] {
         const auto& list = map::EnemyCropsManager::Require().enemyCropsList;
         ASSERT_EQ(list.size(), 1u);
         EXPECT_LE(list[0].attackTime, engine::Runtime::Running()->wallClock().NowUtcMillis());
       },
       true, ": a raid under way."},
      {"enemyCropsLastCropsAddTime", "2099-01-01 00:00:00", Outcome::kept, "lies in the future",
       set("enemyCropsLastCropsAddTime", "2099-01-01 00:00:00"),
       [] {
         EXPECT_LE(map::EnemyCropsManager::Require().lastCropsAddTime,
                   engine::Runtime::Running()->wallClock().NowUtcMillis());
       }},
      {"enemyCropsData", "20,000 colonies", Outcome::kept,
       "20000 colonies are stored, the most is 10",
       [](engine::KeyValueStore& s, std::int64_t now) {
         s.SetString("enemyCropsData", Colonies(20000, false, now));
         s.SetInt("enemyCropsIdCount", 20000);
       },
       [] {
         const auto& list = map::EnemyCropsManager::Require().enemyCropsList;
         ASSERT_EQ(list.size(), 10u);
         EXPECT_EQ(list.front().cropsId, 19990) << "the newest are kept";
       },
       true, ": enemy colonies."},
      {"enemyCropsIdCount", "-3 with colonies 0 and 1", Outcome::kept,
       "enemyCropsIdCount: the id counter -3",
       [](engine::KeyValueStore& s, std::int64_t now) {
         s.SetString("enemyCropsData", Colonies(2, false, now));
         s.SetInt("enemyCropsIdCount", -3);
       },
       [] { EXPECT_EQ(map::EnemyCropsManager::Require().enemyCropsIdCount, 2); }},
      {"foodData", "21 foods", Outcome::kept, "21 foods are stored, the limit is 20",
       set("foodData", Foods(21)),
       [] {
         auto& food = nest::FoodManager::Require();
         EXPECT_EQ(food.foodCount, 20);
         EXPECT_EQ(food.GetFoodByID(1), nullptr) << "the oldest is left out";
         EXPECT_NE(food.GetFoodByID(21), nullptr);
       }},
      {"foodData", "10,000 foods", Outcome::kept, "10000 foods are stored",
       set("foodData", Foods(10000)),
       [] { EXPECT_EQ(nest::FoodManager::Require().foodCount, 20); }},
      {"buildingIdCount", "-5", Outcome::kept, "buildingIdCount: the id counter -5",
       setInt("buildingIdCount", -5),
       [] { EXPECT_EQ(nest::BuildingManager::Require().buildingIdCount, 1); }},
      {"buildingIdCount", "1 below a stored building's id 4", Outcome::kept,
       "buildingIdCount: the id counter 1 is not above the highest stored id 4",
       [](engine::KeyValueStore& s, std::int64_t) {
         s.SetString("buildingData", R"([{"ID":4,"X":10,"Y":30,"TYPE":1}])");
         s.SetInt("buildingIdCount", 1);
       },
       [] { EXPECT_EQ(nest::BuildingManager::Require().buildingIdCount, 5); }},
      {"buildingData", "a building with id -3", Outcome::kept,
       "a saved building cannot be restored",
       set("buildingData", R"([{"ID":-3,"X":10,"Y":30,"TYPE":1}])"),
       [] { EXPECT_TRUE(nest::BuildingManager::Require().buildings.empty()); }, true,
       ": buildings."},
  };
}

// Looks for the text anywhere in the recent log lines. It cannot tell when a line was written, so
// the caller clears the log first.
bool Logged(const std::string& part) {
  for (const auto& line : engine::Log::Recent())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(StoredValuesTable, EachBadValueIsHandledAndNamedInTheLog) {
  engine::Log::SetEcho(false);
  for (const Row& row : Rows()) {
    SCOPED_TRACE(fmt::format("{} = {} -> {}", row.key, row.value, Name(row.outcome)));
    testing_support::GameFixture game;
    game.BootInto("main");
    // The healthy save the game falls back to: day 2, 222 food.
    Colony().SetDayCount(2);
    Colony().SetFoodCount(222);
    ASSERT_EQ(frame::SaveLoadManager::Require().Save(), engine::StoreFailure::none);
    const std::int64_t now = game.runtime.wallClock().NowUtcMillis();
    row.write(game.store, now);
    if (row.sealed) {
      frame::CommitGeneration(game.store, frame::kNestTag, now);
    } else {
      frame::ForgetGenerations(game.store);
    }
    engine::Log::ClearRecent();
    game.store.SetInt("StarMode", 1);
    game.runtime.LoadSceneNow("main");
    game.Frames(12);

    ASSERT_EQ(game.runtime.SceneName(), "main");
    if (*row.log) {
      EXPECT_TRUE(Logged(row.log)) << "no log line with: " << row.log;
    }
    switch (row.outcome) {
      case Outcome::kept:
        if (*row.told) {
          // One line, in the player's words, as a repair is told.
          ASSERT_TRUE(game.WarningShown());
          EXPECT_NE(game.WarningText().find(row.told), std::string::npos) << game.WarningText();
          EXPECT_EQ(game.WarningText().find('\n'), std::string::npos) << game.WarningText();
        } else {
          EXPECT_FALSE(game.WarningShown()) << game.WarningText();
        }
        break;
      case Outcome::olderGeneration:
        EXPECT_EQ(Colony().foodCount(), 222);
        EXPECT_TRUE(game.WarningShown());
        EXPECT_NE(game.WarningText().find("back as of day 2"), std::string::npos)
            << game.WarningText();
        break;
      case Outcome::newGameWithDataKept:
        EXPECT_EQ(Colony().foodCount(), 1000);
        EXPECT_EQ(game.store.GetInt("StarMode", -1), 0);
        EXPECT_NE(game.WarningText().find("saveUnreadable"), std::string::npos)
            << game.WarningText();
        EXPECT_TRUE(game.store.HasKey("saveUnreadable"));
        break;
    }
    row.check();
  }
}

TEST(StoredValuesTable, ALanguageIdThatNamesNoLanguageFollowsTheDevice) {
  engine::Log::SetEcho(false);
  engine::Log::ClearRecent();
  testing_support::GameFixture game("ja");
  // Stored before Boot, because the boot is what reads the language. 99 is a readable number that
  // matches no language, so the device's "ja" decides and gives id 3.
  game.store.SetInt("Lang", 99);
  game.Boot();
  EXPECT_EQ(game.Language()->currentLanguageID, 3);
  EXPECT_TRUE(Logged("Lang: 99 is no language"));
  // An id alone could be set without any texts behind it; a text other than "Undefined" shows that
  // the language can be used.
  EXPECT_NE(game.Language()->GetText("CROPS_SUCCESS"), "Undefined");
}

}  // namespace
