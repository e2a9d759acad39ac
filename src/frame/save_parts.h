#pragma once
// The parts of a saved game. Each manager that keeps something adds its own save and load steps
// to the save store of its scene when it wakes; the store runs them in the game's fixed order,
// whatever order the managers woke in, and is dropped with the scene.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {
class KeyValueStore;
}

namespace frame {

/// The name of each manager's part of a save: the manager joins under it, the orders below
/// place it, and the log lines about its data name it.
namespace part {
inline constexpr const char kUser[] = "UserManager";
inline constexpr const char kAnts[] = "AntManager";
inline constexpr const char kSoil[] = "SoilManager";
inline constexpr const char kEnemies[] = "EnemyManager";
inline constexpr const char kEnemyColonies[] = "EnemyCropsManager";
inline constexpr const char kFood[] = "FoodManager";
inline constexpr const char kBuildings[] = "BuildingManager";
inline constexpr const char kDay[] = "DayManager";
inline constexpr const char kMapEnemies[] = "MapEnemyManager";
inline constexpr const char kMapParty[] = "MapAntManager";
}  // namespace part

/// The nest's parts in the order the game saves and loads them: the colony's resources, the
/// ants, the soil (restored before food and enemies, which look at the cells around them when
/// they are recreated), the nest's enemies and right after them the enemy colonies, food,
/// buildings, the day.
inline constexpr const char* kNestSaveOrder[] = {
    part::kUser,          part::kAnts, part::kSoil,      part::kEnemies,
    part::kEnemyColonies, part::kFood, part::kBuildings, part::kDay};
/// The map's: the enemy colonies, then the party.
inline constexpr const char* kMapSaveOrder[] = {part::kMapEnemies, part::kMapParty};

/// One manager's part of the save.
struct SavePart {
  /// The manager's name, as the order names it (and the log lines about its data).
  std::string name;
  /// Writes the manager's keys into the store given.
  std::function<void(engine::KeyValueStore&)> save;
  /// Reads them back; false when a key is missing, does not decode or fails its checks.
  std::function<bool(const engine::KeyValueStore&)> load;
  /// Runs once every part of a continued nest has loaded (may be empty).
  std::function<void()> loaded;
  /// Runs once the nest has started, continued or new (may be empty).
  std::function<void()> started;
};

/// The part of `manager`, saved and loaded through its own `Save(store)` and `Load(store)`.
/// Once the manager is gone its part saves nothing and loads as done.
template <class T>
SavePart PartOf(T& manager, std::string name) {
  engine::Ref<T> self(manager);
  return {std::move(name),
          [self](engine::KeyValueStore& store) {
            if (T* live = self.Get()) live->Save(store);
          },
          [self](const engine::KeyValueStore& store) {
            T* live = self.Get();
            return !live || live->Load(store);
          },
          {},
          {}};
}

/// The parts of one scene's save, kept in the scene's order.
class SaveParts {
 public:
  /// `order` names every part the scene's save has, in save order.
  explicit SaveParts(std::span<const char* const> order) : order_(order) {}

  /// Adds a part in its place. Refused, with an error in the log, when the order has no place
  /// for its name or a part of that name is already there.
  bool Add(SavePart part);
  /// The parts that have joined, in save order.
  const std::vector<SavePart>& InOrder() const { return parts_; }
  /// The names in the order that no part has joined for.
  std::vector<std::string> Missing() const;
  /// Logs a warning naming the missing parts of `what` ("the nest's save"); true when none is
  /// missing.
  bool ReportMissing(std::string_view what) const;

 private:
  /// The place of `name` in the order; the order's size when it has none.
  std::size_t RankOf(std::string_view name) const;

  std::span<const char* const> order_;
  std::vector<SavePart> parts_;
};

}  // namespace frame
