// Every scene makes its objects in the order it always has: that order decides which wake-up and
// start step runs first (the save manager's last), which of two touch items at the same depth
// takes a tap, and in which order contacts are told. The game is played through its real scene
// flow (the boot scene, the title, a new nest, the map, the nest continued) and each scene's
// objects are written down in creation order, with their parents, tags and components, once
// when its builder returns and again after its first frames (what waking and starting made), and
// compared with the record.
//
// To record again after a deliberate change of a scene: FORMICARY_RECORD_TREES=1.

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene_type.h"
#include "frame/map_save_load_manager.h"
#include "frame/save_load_manager.h"
#include "scenes/scene_builders.h"
#include "support/game_fixture.h"
#include "ui/how_to_play.h"

namespace {

std::string RecordPath() {
  return std::string(FORMICARY_SOURCE_DIR) + "/tests/scenes/scene_trees.txt";
}

// A component's kind by its class's own name: a class may move between folders, but a scene
// that makes a different kind, or its kinds in another order, shows.
std::string KindName(const engine::Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  static const std::regex qualifier(R"((\(anonymous namespace\)|[A-Za-z_][A-Za-z_0-9]*)::)");
  return std::regex_replace(name, qualifier, "");
}

// One object as written down: its name, its parent's place (or none), whether it is a template
// or gone, its tag and its components in order.
struct Entry {
  std::string name;
  long parent = -1;
  std::string rest;
};

// Block [at, at + size) written once, its parents within the block as distances back.
std::string Shape(const std::vector<Entry>& entries, std::size_t at, std::size_t size) {
  std::string shape;
  for (std::size_t i = at; i < at + size; ++i) {
    const Entry& e = entries[i];
    const bool inside = e.parent >= static_cast<long>(at);
    shape += e.name +
             (inside ? " ^" + std::to_string(static_cast<long>(i) - e.parent)
                     : " <" + std::to_string(e.parent)) +
             e.rest + "\n";
  }
  return shape;
}

// Every object the runtime holds, in creation order, one line each: its place in that order,
// its name, its parent's place, then the rest. A run of like subtrees laid one after another
// (the grid's cells, the sky's strips) is written once with its count.
std::string Tree(const engine::Runtime& runtime) {
  std::vector<const engine::GameObject*> objects;
  for (const auto& object : runtime.Objects()) objects.push_back(object.get());
  std::sort(objects.begin(), objects.end(),
            [](const auto* a, const auto* b) { return a->Serial() < b->Serial(); });
  std::map<const engine::GameObject*, long> place;
  for (std::size_t i = 0; i < objects.size(); ++i) place[objects[i]] = static_cast<long>(i);
  std::vector<Entry> entries;
  for (const engine::GameObject* object : objects) {
    Entry e;
    e.name = object->name;
    if (const engine::GameObject* parent = object->parent()) {
      const auto it = place.find(parent);
      e.parent = it == place.end() ? -2 : it->second;
    }
    if (object->IsTemplate()) e.rest += " template";
    if (!object->IsAlive()) e.rest += " gone";
    if (!object->tag.empty()) e.rest += " #" + object->tag;
    e.rest += " :";
    for (const auto& component : object->components()) e.rest += ' ' + KindName(*component);
    entries.push_back(std::move(e));
  }
  std::ostringstream out;
  std::size_t i = 0;
  while (i < entries.size()) {
    std::size_t bestSize = 1, bestCount = 1;
    for (std::size_t size = 1; size <= 8 && i + size <= entries.size(); ++size) {
      const std::string shape = Shape(entries, i, size);
      std::size_t count = 1;
      while (i + (count + 1) * size <= entries.size() &&
             Shape(entries, i + count * size, size) == shape)
        ++count;
      if (count >= 3 && count * size > bestCount * bestSize) bestSize = size, bestCount = count;
    }
    if (bestCount >= 3) {
      out << i << " x" << bestCount << " of\n" << Shape(entries, i, bestSize);
      i += bestCount * bestSize;
      continue;
    }
    const Entry& e = entries[i];
    out << i << ' ' << e.name;
    if (e.parent != -1)
      out << " <" << (e.parent == -2 ? std::string("?") : std::to_string(e.parent));
    out << e.rest << '\n';
    ++i;
  }
  return out.str();
}

std::string PlayAndRecord() {
  testing_support::GameFixture game;
  game.store.SetInt(ui::kHowToPlayKey, 1);
  std::string out;
  auto take = [&](const std::string& step) { out += "## " + step + "\n" + Tree(game.runtime); };
  // Each builder is wrapped so that its tree is taken the moment it returns, before anything
  // wakes; the boot scene moves on to the title within its own load.
  const std::vector<std::pair<std::string, void (*)(engine::Runtime&)>> builders = {
      {"setting", scenes::BuildSettingScene},
      {engine::SceneType::START, scenes::BuildStartScene},
      {engine::SceneType::MAIN, scenes::BuildMainScene},
      {engine::SceneType::MAP, scenes::BuildMapScene},
  };
  for (const auto& [name, build] : builders)
    game.runtime.RegisterScene(name, [&take, name = name, build = build](engine::Runtime& r) {
      build(r);
      take(name + " built");
    });

  game.Boot();
  game.Frames(2);
  take("the title's first frames");
  game.store.SetInt("StarMode", 0);
  game.runtime.LoadSceneNow(engine::SceneType::MAIN);
  game.Frames(2);
  take("a new colony's first frames");
  frame::SaveLoadManager::Require().Save();
  game.runtime.LoadSceneNow(engine::SceneType::MAP);
  game.Frames(2);
  take("the map's first frames");
  frame::MapSaveLoadManager::Require().Save();
  game.store.SetInt("StarMode", 1);
  game.runtime.LoadSceneNow(engine::SceneType::MAIN);
  game.Frames(2);
  take("the continued colony's first frames");
  // The boot scene entered again, with the texts already read, goes on to the title.
  game.runtime.LoadSceneNow("setting");
  game.Frames(2);
  take("the boot scene again");
  return out;
}

TEST(SceneAssembly, EveryScenesObjectsAreMadeInTheRecordedOrder) {
  engine::Log::SetEcho(false);
  const std::string trees = PlayAndRecord();
  if (std::getenv("FORMICARY_RECORD_TREES")) {
    std::ofstream(RecordPath(), std::ios::binary) << trees;
    GTEST_SKIP() << "recorded " << RecordPath();
  }
  std::ifstream in(RecordPath(), std::ios::binary);
  ASSERT_TRUE(in) << "no record at " << RecordPath();
  std::stringstream recorded;
  recorded << in.rdbuf();
  // Compared line by line, so that a failure names the first object made differently.
  std::istringstream want(recorded.str()), got(trees);
  std::string wantLine, gotLine, step;
  int line = 0;
  while (true) {
    const bool moreWanted = static_cast<bool>(std::getline(want, wantLine));
    const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
    ++line;
    if (!moreWanted && !moreGot) break;
    if (moreWanted && wantLine.rfind("## ", 0) == 0) step = wantLine;
    ASSERT_EQ(moreWanted ? wantLine : "<end>", moreGot ? gotLine : "<end>")
        << "line " << line << " in step " << step;
  }
}

}  // namespace
