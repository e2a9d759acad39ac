// The recipes: which pair of selected ants gives which kind, and which ants the library takes
// as the ingredients of a kind.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ants/combination.h"
#include "choice_fixture.h"

namespace {

using ants_test::AntItem;
using ants_test::AntTypeS;
using ants_test::PanelNest;
using Assets::GameScript::Items::AntType::AntTypeName;
using Assets::GameScript::Items::AntType::kAntTypeCount;
using Assets::GameScript::Items::AntType::ToInt;

AntTypeS Kind(int i) {
  return static_cast<AntTypeS>(i * 3);
}

// The recipes as the game's design lists them, written out independently of the game's table.
constexpr const char* kDesignRecipes = R"(
  Worker Worker WorkerUp        Soldier Soldier SoldierUp    WorkerUp SoldierUp White
  White Soldier Ninja           Ninja Soldier Army           White White Aphid
  Aphid Aphid Honey             Aphid Honey Alcohol          Army Alcohol Beggar
  Aphid White Ice               Soldier Alcohol Fire         Beggar Beggar Zombie
  Honey Fruit Rubber            Rubber Rubber Steel          Beggar Fire Afro
  Steel Ice Glasses             Fire Rubber Crocodile        Zombie Steel Fossil
  Glasses Afro Developer        Beggar Developer Millionaire Honey Honey Fruit
  Millionaire Alcohol Zorb      Developer Millionaire Bj     Steel Rubber Machine
  Machine Fossil Jedi           Zorb Bj Angel)";

std::vector<ants::Recipe> DesignRecipes() {
  std::map<std::string, AntTypeS> byName;
  for (int i = 0; i < kAntTypeCount; ++i) byName[AntTypeName(Kind(i))] = Kind(i);
  std::vector<ants::Recipe> recipes;
  std::istringstream in(kDesignRecipes);
  std::string a, b, r;
  while (in >> a >> b >> r) recipes.push_back({byName.at(a), byName.at(b), byName.at(r)});
  return recipes;
}

TEST(RecipeTable, IsTheDesignsTableInItsOrder) {
  const std::vector<ants::Recipe> design = DesignRecipes();
  ASSERT_EQ(design.size(), ants::kRecipes.size());
  for (std::size_t i = 0; i < design.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(ants::kRecipes[i].first, design[i].first);
    EXPECT_EQ(ants::kRecipes[i].second, design[i].second);
    EXPECT_EQ(ants::kRecipes[i].result, design[i].result);
  }
  // Every kind but the three that no recipe makes is made by exactly one.
  for (int i = 0; i < kAntTypeCount; ++i) {
    int makers = 0;
    for (const auto& recipe : ants::kRecipes) makers += recipe.result == Kind(i);
    const bool bred = i <= 2;  // queen, worker, soldier
    EXPECT_EQ(makers, bred ? 0 : 1) << AntTypeName(Kind(i));
    EXPECT_EQ(ants::RecipeFor(Kind(i)) == nullptr, bred) << AntTypeName(Kind(i));
  }
}

// Two ants of every kind, the founding queen aside, so that any ordered pair can be selected.
class CombinationTest : public ::testing::Test {
 protected:
  CombinationTest() {
    for (int i = 0; i < kAntTypeCount; ++i)
      pairs.push_back({&nest.Add(Kind(i)), &nest.Add(Kind(i))});
  }
  void Clear() {
    nest.choice().ChancelOne();
    nest.choice().ChancelOne();
  }
  PanelNest nest;
  std::vector<std::pair<AntItem*, AntItem*>> pairs;
};

// Every ordered pair of kinds: the first recipe in design order that the pair satisfies, or
// none. A mixed recipe takes its kinds in either order; a double one needs both ants of it.
TEST_F(CombinationTest, EveryPairInBothOrdersGivesItsRecipeOrNone) {
  const std::vector<ants::Recipe> design = DesignRecipes();
  int matched = 0;
  for (int a = 0; a < kAntTypeCount; ++a)
    for (int b = 0; b < kAntTypeCount; ++b) {
      int expected = -1;
      for (const ants::Recipe& r : design) {
        const bool fits = (r.first == Kind(a) && r.second == Kind(b)) ||
                          (r.first == Kind(b) && r.second == Kind(a));
        if (fits) {
          expected = ToInt(r.result);
          break;
        }
      }
      matched += expected != -1;
      SCOPED_TRACE(std::string(AntTypeName(Kind(a))) + " + " + AntTypeName(Kind(b)));
      nest.Select(*pairs[a].first);
      nest.Select(a == b ? *pairs[b].second : *pairs[b].first);
      ASSERT_EQ(nest.Chosen().size(), 2u);
      // Selecting the second ant already showed the result.
      EXPECT_EQ(nest.Slots(),
                (std::vector<int>{ToInt(Kind(a)), ToInt(Kind(b)),
                                  expected == -1 ? art::ant_sprite::kBlank : expected}));
      EXPECT_EQ(nest.choice().passibleCombination(), expected);
      Clear();
    }
  EXPECT_EQ(matched, 7 + 19 * 2);  // seven double recipes once, nineteen mixed in both orders
}

TEST_F(CombinationTest, ADoubleRecipeNeedsBothSelectedAntsOfItsKind) {
  auto& choice = nest.choice();
  nest.Select(*pairs[1].first);  // a worker alone
  EXPECT_TRUE(choice.haveAnt(AntTypeS::Worker));
  EXPECT_FALSE(choice.haveTwoAnt(AntTypeS::Worker));
  EXPECT_EQ(choice.passibleCombination(), -1);
  nest.Select(*pairs[2].first);  // and a soldier
  EXPECT_FALSE(choice.haveTwoAnt(AntTypeS::Worker));
  EXPECT_FALSE(choice.haveTwoAnt(AntTypeS::Soldier));
  EXPECT_EQ(choice.passibleCombination(), -1);
  choice.ChancelTwo();
  nest.Select(*pairs[1].second);  // and a second worker
  EXPECT_TRUE(choice.haveTwoAnt(AntTypeS::Worker));
  EXPECT_FALSE(choice.haveAnt(AntTypeS::Soldier));
  EXPECT_EQ(choice.passibleCombination(), ToInt(AntTypeS::WorkerUp));
}

// The library's ingredients: for every kind a recipe makes, the first ants of its ingredient
// kinds in roster order; without them, none.
TEST_F(CombinationTest, TheLibraryFindsTheFirstIngredientsOfEveryRecipe) {
  auto& choice = nest.choice();
  for (const ants::Recipe& recipe : DesignRecipes()) {
    SCOPED_TRACE(AntTypeName(recipe.result));
    ASSERT_EQ(choice.DiscoveryAntCombination(recipe.result), ToInt(recipe.result));
    const auto& first = pairs[ToInt(recipe.first) / 3];
    const auto& second = pairs[ToInt(recipe.second) / 3];
    const std::vector<AntItem*> expected = {first.first,
                                            recipe.IsDouble() ? first.second : second.first};
    std::vector<AntItem*> found;
    for (const auto& ant : choice.antForDiscoveryCreate) found.push_back(ant.Get());
    EXPECT_EQ(found, expected);
  }
  for (AntTypeS bred : {AntTypeS::Quene, AntTypeS::Worker, AntTypeS::Soldier}) {
    EXPECT_EQ(choice.DiscoveryAntCombination(bred), -1);
    EXPECT_TRUE(choice.antForDiscoveryCreate.empty());
  }
}

TEST_F(CombinationTest, AMissingIngredientGivesNone) {
  auto& choice = nest.choice();
  auto& roster = nest.roster();
  // One rubber left: no steel (two rubbers), and the one found stays noted.
  roster.RemoveAnt(*pairs[ToInt(AntTypeS::Rubber) / 3].second);
  EXPECT_EQ(choice.DiscoveryAntCombination(AntTypeS::Steel), -1);
  ASSERT_EQ(choice.antForDiscoveryCreate.size(), 1u);
  EXPECT_EQ(choice.antForDiscoveryCreate[0].Get(), pairs[ToInt(AntTypeS::Rubber) / 3].first);
  // No honey but a fruit: the first ingredient is missing, so the second is not looked for.
  for (AntItem* honey : roster.GetAntByType(AntTypeS::Honey)) roster.RemoveAnt(*honey);
  EXPECT_EQ(choice.DiscoveryAntCombination(AntTypeS::Rubber), -1);
  EXPECT_TRUE(choice.antForDiscoveryCreate.empty());
  // Aphid and honey: the aphid is found and stays noted, the honey is missing.
  EXPECT_EQ(choice.DiscoveryAntCombination(AntTypeS::Alcohol), -1);
  ASSERT_EQ(choice.antForDiscoveryCreate.size(), 1u);
  EXPECT_EQ(choice.antForDiscoveryCreate[0].Get(), pairs[ToInt(AntTypeS::Aphid) / 3].first);
}

}  // namespace
