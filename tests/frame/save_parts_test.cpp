// The parts of a save: every manager of the nest and of the map joins its scene's save when it
// wakes, the save runs them in the game's order whatever order they woke in, refuses a part it
// has no place for or has already, and says which parts a scene's save goes without.

#include "frame/save_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kvstore.h"
#include "engine/log.h"
#include "frame/map_save_load_manager.h"
#include "frame/save_load_manager.h"
#include "nest/food_manager.h"
#include "support/game_fixture.h"
#include "ui/how_to_play.h"

namespace {

bool Logged(engine::LogLevel level, const std::string& text) {
  const auto lines = engine::Log::Recent();
  return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
    return line.level == level && line.text == text;
  });
}

std::vector<std::string> Names(const frame::SaveParts& parts) {
  std::vector<std::string> names;
  for (const frame::SavePart& part : parts.InOrder()) names.push_back(part.name);
  return names;
}

// A part that notes in `trace` when it saves and loads.
frame::SavePart Tracing(std::string name, std::vector<std::string>& trace) {
  return {name,
          [&trace, name](engine::KeyValueStore&) { trace.push_back("save " + name); },
          [&trace, name](const engine::KeyValueStore&) {
            trace.push_back("load " + name);
            return true;
          },
          {},
          {}};
}

TEST(SaveParts, PartsRunInTheOrderOfTheSaveWhateverOrderTheyJoinIn) {
  constexpr const char* kOrder[] = {"First", "Second", "Third"};
  const std::vector<std::vector<std::string>> joinings = {
      {"First", "Second", "Third"}, {"Third", "Second", "First"}, {"Second", "Third", "First"}};
  for (const auto& joining : joinings) {
    std::vector<std::string> trace;
    frame::SaveParts parts(kOrder);
    for (const std::string& name : joining) EXPECT_TRUE(parts.Add(Tracing(name, trace)));
    engine::MemoryStore store;
    for (const frame::SavePart& part : parts.InOrder()) part.save(store);
    for (const frame::SavePart& part : parts.InOrder()) part.load(store);
    EXPECT_EQ(trace, (std::vector<std::string>{"save First", "save Second", "save Third",
                                               "load First", "load Second", "load Third"}))
        << "joined as " << joining[0] << ", " << joining[1] << ", " << joining[2];
    EXPECT_TRUE(parts.Missing().empty());
  }
}

TEST(SaveParts, APartWithoutAPlaceOrJoiningTwiceIsRefusedAndLogged) {
  engine::Log::SetEcho(false);
  constexpr const char* kOrder[] = {"First", "Second"};
  std::vector<std::string> trace;
  frame::SaveParts parts(kOrder);
  ASSERT_TRUE(parts.Add(Tracing("Second", trace)));
  engine::Log::ClearRecent();
  EXPECT_FALSE(parts.Add(Tracing("Stranger", trace)));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "the save has no place for a part named Stranger"));
  EXPECT_FALSE(parts.Add(Tracing("Second", trace)));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "the Second part has already joined the save"));
  EXPECT_EQ(Names(parts), std::vector<std::string>{"Second"});
}

TEST(SaveParts, TheMissingPartsAreNamedAndReported) {
  engine::Log::SetEcho(false);
  constexpr const char* kOrder[] = {"First", "Second", "Third"};
  std::vector<std::string> trace;
  frame::SaveParts parts(kOrder);
  parts.Add(Tracing("Second", trace));
  EXPECT_EQ(parts.Missing(), (std::vector<std::string>{"First", "Third"}));
  engine::Log::ClearRecent();
  EXPECT_FALSE(parts.ReportMissing("the test's save"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "the test's save has no part for First, Third"));
  parts.Add(Tracing("First", trace));
  parts.Add(Tracing("Third", trace));
  EXPECT_TRUE(parts.ReportMissing("the test's save"));
}

// The game's own scenes: the nest and the map each carry every part of their order, in it.
TEST(SaveParts, TheNestAndTheMapCarryEveryPartOfTheirOrder) {
  testing_support::GameFixture game;
  game.store.SetInt(ui::kHowToPlayKey, 1);
  game.BootInto("main");
  ASSERT_EQ(game.runtime.SceneName(), "main");
  const std::vector<std::string> nest(std::begin(frame::kNestSaveOrder),
                                      std::end(frame::kNestSaveOrder));
  EXPECT_EQ(Names(frame::SaveLoadManager::Require().parts()), nest);
  // A nest loaded again carries the new scene's parts only.
  game.runtime.LoadSceneNow("main");
  EXPECT_EQ(Names(frame::SaveLoadManager::Require().parts()), nest);

  frame::SaveLoadManager::Require().Save();
  game.runtime.LoadSceneNow("map");
  ASSERT_EQ(game.runtime.SceneName(), "map");
  const std::vector<std::string> map(std::begin(frame::kMapSaveOrder),
                                     std::end(frame::kMapSaveOrder));
  EXPECT_EQ(Names(frame::MapSaveLoadManager::Require().parts()), map);
}

// A part whose manager has gone saves nothing and does not hold the load up.
TEST(SaveParts, APartOfAManagerThatHasGoneDoesNothing) {
  testing_support::GameFixture game;
  game.store.SetInt(ui::kHowToPlayKey, 1);
  game.BootInto("main");
  frame::SaveLoadManager::Require().Save();
  game.store.SetString("foodData", "untouched");
  nest::FoodManager& food = nest::FoodManager::Require();
  game.runtime.DestroyComponent(food);
  frame::SaveLoadManager::Require().Save();
  EXPECT_EQ(game.store.GetString("foodData"), "untouched");
  EXPECT_TRUE(frame::SaveLoadManager::Require().Load());
}

}  // namespace
