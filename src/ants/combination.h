#pragma once
// The recipes that combine two ants into one of a third kind.

#include <array>

#include "ants/ant_type.h"

namespace ants {

using Assets::GameScript::Items::AntType::AntTypeS;

/// Two ingredient kinds and the kind they make. The same kind twice needs two ants of it; two
/// different kinds need one of each, in either order.
struct Recipe {
  AntTypeS first;
  AntTypeS second;
  AntTypeS result;
  /// Whether both ingredients are of the same kind.
  constexpr bool IsDouble() const { return first == second; }
};

/// Every recipe, in the order they are tried. Every kind but the queen, the worker and the
/// soldier is made by exactly one of them.
inline constexpr std::array<Recipe, 26> kRecipes = {{
    {AntTypeS::Worker, AntTypeS::Worker, AntTypeS::WorkerUp},
    {AntTypeS::Soldier, AntTypeS::Soldier, AntTypeS::SoldierUp},
    {AntTypeS::WorkerUp, AntTypeS::SoldierUp, AntTypeS::White},
    {AntTypeS::White, AntTypeS::Soldier, AntTypeS::Ninja},
    {AntTypeS::Ninja, AntTypeS::Soldier, AntTypeS::Army},
    {AntTypeS::White, AntTypeS::White, AntTypeS::Aphid},
    {AntTypeS::Aphid, AntTypeS::Aphid, AntTypeS::Honey},
    {AntTypeS::Aphid, AntTypeS::Honey, AntTypeS::Alcohol},
    {AntTypeS::Army, AntTypeS::Alcohol, AntTypeS::Beggar},
    {AntTypeS::Aphid, AntTypeS::White, AntTypeS::Ice},
    {AntTypeS::Soldier, AntTypeS::Alcohol, AntTypeS::Fire},
    {AntTypeS::Beggar, AntTypeS::Beggar, AntTypeS::Zombie},
    {AntTypeS::Honey, AntTypeS::Fruit, AntTypeS::Rubber},
    {AntTypeS::Rubber, AntTypeS::Rubber, AntTypeS::Steel},
    {AntTypeS::Beggar, AntTypeS::Fire, AntTypeS::Afro},
    {AntTypeS::Steel, AntTypeS::Ice, AntTypeS::Glasses},
    {AntTypeS::Fire, AntTypeS::Rubber, AntTypeS::Crocodile},
    {AntTypeS::Zombie, AntTypeS::Steel, AntTypeS::Fossil},
    {AntTypeS::Glasses, AntTypeS::Afro, AntTypeS::Developer},
    {AntTypeS::Beggar, AntTypeS::Developer, AntTypeS::Millionaire},
    {AntTypeS::Honey, AntTypeS::Honey, AntTypeS::Fruit},
    {AntTypeS::Millionaire, AntTypeS::Alcohol, AntTypeS::Zorb},
    {AntTypeS::Developer, AntTypeS::Millionaire, AntTypeS::Bj},
    {AntTypeS::Steel, AntTypeS::Rubber, AntTypeS::Machine},
    {AntTypeS::Machine, AntTypeS::Fossil, AntTypeS::Jedi},
    {AntTypeS::Zorb, AntTypeS::Bj, AntTypeS::Angel},
}};

/// The recipe that makes `result`, or null for a kind no recipe makes.
constexpr const Recipe* RecipeFor(AntTypeS result) {
  for (const Recipe& recipe : kRecipes)
    if (recipe.result == result) return &recipe;
  return nullptr;
}

}  // namespace ants
