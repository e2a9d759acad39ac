// Every template the game copies (ants, enemies, food, buildings, soil cells, library and party
// entries, colony markers, rising texts...) is copied here once, and the copy must hold no handle
// into its template: a handle left behind would make every copy drive the template's part.
// Nothing lists the handles: a handle shares its target's lifetime record, so a copy that still
// points into the template shows as one more holder of that template part's record.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "ants/ant_item.h"
#include "ants/library_item.h"
#include "engine/scene_type.h"
#include "map/enemy_crops_item.h"
#include "map/map_library_item.h"
#include "nest/building_item.h"
#include "nest/enemy_item.h"
#include "nest/food_item.h"
#include "support/game_fixture.h"
#include "terrain/soil_item.h"

namespace {

using engine::GameObject;
using engine::Lifetime;
using testing_support::GameFixture;

// Every lifetime record of an object's subtree (objects and components), with a name to report.
void Collect(const GameObject& object, const std::string& path,
             std::map<const Lifetime*, std::string>& out) {
  out[object.Token().get()] = path;
  for (const auto& c : object.components())
    out[c->Token().get()] = path + " [" + typeid(*c).name() + "]";
  for (const GameObject* child : object.children())
    if (child->IsAlive()) Collect(*child, path + "/" + child->name, out);
}

std::map<const Lifetime*, long> Holders(const GameObject& object) {
  std::map<const Lifetime*, long> counts;
  auto visit = [&](auto& self, const GameObject& o) -> void {
    counts[o.Token().get()] = o.Token().use_count();
    for (const auto& c : o.components()) counts[c->Token().get()] = c->Token().use_count();
    for (const GameObject* child : o.children())
      if (child->IsAlive()) self(self, *child);
  };
  visit(visit, object);
  return counts;
}

// Copies every template of the loaded scene into an inert holder (so nothing wakes) and fails
// for each template part that a copy still holds. Returns the kinds of component copied.
std::set<std::string> CopyEveryTemplate(engine::Runtime& runtime, const std::string& scene) {
  std::vector<const GameObject*> templates;
  for (const auto& object : runtime.Objects())
    if (object->IsAlive() && object->IsTemplate() &&
        (!object->parent() || !object->parent()->IsTemplate()))
      templates.push_back(object.get());
  EXPECT_FALSE(templates.empty()) << scene;
  GameObject& holder = runtime.CreateTemplate("copies");
  std::set<std::string> kinds;
  for (const GameObject* original : templates) {
    std::map<const Lifetime*, std::string> names;
    Collect(*original, original->name, names);
    const std::map<const Lifetime*, long> before = Holders(*original);
    GameObject& copy = runtime.Instantiate(*original, &holder);
    const std::map<const Lifetime*, long> after = Holders(*original);
    for (const auto& [part, count] : after)
      EXPECT_EQ(count, before.at(part))
          << scene << ": a copy of " << original->name << " still holds " << names[part];
    auto visit = [&](auto& self, const GameObject& o) -> void {
      for (const auto& c : o.components()) kinds.insert(typeid(*c).name());
      for (const GameObject* child : o.children()) self(self, *child);
    };
    visit(visit, copy);
  }
  return kinds;
}

TEST(TemplateCopies, NoCopyHoldsAHandleIntoItsTemplate) {
  std::set<std::string> kinds;
  for (const std::string& scene : {engine::SceneType::MAIN, engine::SceneType::MAP}) {
    GameFixture game;
    game.BootInto(scene);
    game.Frames(2);
    const std::set<std::string> copied = CopyEveryTemplate(game.runtime, scene);
    kinds.insert(copied.begin(), copied.end());
  }
  // The check reaches every kind of item the game makes by copying.
  for (const char* kind : {typeid(ants::AntItem).name(), typeid(ants::LibraryItem).name(),
                           typeid(nest::EnemyItem).name(), typeid(nest::FoodItem).name(),
                           typeid(nest::BuildingItem).name(), typeid(map::EnemyCropsItem).name(),
                           typeid(map::MapLibraryItem).name(), typeid(terrain::SoilItem).name()})
    EXPECT_TRUE(kinds.count(kind)) << kind << " was not copied";
}

}  // namespace
