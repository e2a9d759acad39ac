// The whole nest load: every stored key of a saved game at once, as the store hands them over.
// Whatever the keys hold, the nest opens (the save, an older generation or a new game), with
// exactly one queen out of the soil and every counter within its range.
//
// The nest scene is made once: each input is loaded into it as the nest's start loads a save
// (the newest generation that reads and passes every manager's checks, else a new game), with
// the colony put back to a new game's before each try. An input costs a few milliseconds
// instead of a whole scene.
//
// Input: pieces separated by a zero byte, in the order of frame::kGameKeys, then the seal, the
// three copies and the day-start copy. A piece starts with its kind: 'i' an integer in decimal
// (a text when it is none), 's' a text, '-' (or an empty piece) no key at all.

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ants/ant_manager.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "frame/save_generations.h"
#include "frame/save_load_manager.h"
#include "frame/save_parts.h"
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "nest/building_manager.h"
#include "nest/day_manager.h"
#include "nest/food_manager.h"
#include "scenes/game_scenes.h"
#include "terrain/soil_item.h"
#include "terrain/soil_manager.h"

// The benchmarks' backend: no drawing, no sound, so each input costs only the load.
#include "../bench/quiet_backend.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

struct Game {
  Game() : runtime(backend, &store, std::make_unique<engine::ManualWallClock>(1'798'000'000'000)) {
    engine::Log::SetEcho(false);
    runtime.SetAssetDir(FORMICARY_ASSET_DIR);
    scenes::RegisterGame(runtime);
    runtime.LoadSceneNow("setting");
    runtime.Frame(1.0 / 60);
    store.SetInt("StarMode", 0);
    runtime.LoadSceneNow("main");
    runtime.Frame(1.0 / 60);
    // A new game's keys, written by the nest itself: what every try starts from.
    for (const frame::SavePart& part : Parts()) part.save(fresh);
  }
  static const std::vector<frame::SavePart>& Parts() {
    return frame::SaveLoadManager::Require().parts().InOrder();
  }
  bench::QuietBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
  engine::MemoryStore fresh;
};

// Every manager reads its keys in the save order; false at the first that refuses them.
bool LoadParts(const engine::KeyValueStore& from) {
  for (const frame::SavePart& part : Game::Parts())
    if (!part.load(from)) return false;
  return true;
}

// Takes away what a load adds to rather than replaces: the ants and the buildings. Every other
// manager's load replaces what it holds.
void ClearColony() {
  auto& roster = ants::AntManager::Require();
  std::vector<engine::Ref<ants::AntItem>> ants = roster.ants;
  for (const auto& entry : ants)
    if (ants::AntItem* ant = entry.Get()) roster.RemoveAnt(*ant);
  auto& buildings = nest::BuildingManager::Require();
  std::vector<engine::Ref<nest::BuildingItem>> standing = buildings.buildings;
  for (const auto& entry : standing)
    if (nest::BuildingItem* building = entry.Get()) buildings.RemoveBuilding(*building);
}

std::vector<std::string> StoredKeys() {
  std::vector<std::string> keys(std::begin(frame::kGameKeys), std::end(frame::kGameKeys));
  keys.push_back(frame::kSealKey);
  for (const char* key : frame::kGenerationKeys) keys.push_back(key);
  keys.push_back(frame::kDayStartKey);
  return keys;
}

void Put(engine::KeyValueStore& store, const std::string& key, std::string_view piece) {
  if (piece.empty() || piece[0] == '-') return;
  const std::string_view value = piece.substr(1);
  std::int32_t number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (piece[0] == 'i' && ec == std::errc() && end == value.data() + value.size())
    store.SetInt(key, number);
  else
    store.SetString(key, std::string(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game;
  static const std::vector<std::string> keys = StoredKeys();
  for (const auto& [key, value] : game.store.Entries()) game.store.DeleteKey(key);

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t from = 0;
  for (const std::string& key : keys) {
    if (from > input.size()) break;
    const std::size_t end = std::min(input.find('\0', from), input.size());
    Put(game.store, key, input.substr(from, end - from));
    from = end + 1;
  }
  // The newest generation that every manager accepts, as the nest's start takes it; a new game
  // when none does.
  bool loaded = false;
  for (const frame::SaveCandidate& candidate : frame::FindSaveCandidates(game.store)) {
    engine::MemoryStore restored;
    frame::RestoreGeneration(restored, candidate.generation);
    ClearColony();
    if (LoadParts(restored)) {
      loaded = true;
      break;
    }
  }
  if (!loaded) {
    ClearColony();
    Check(LoadParts(game.fresh));
  }
  for (const frame::SavePart& part : Game::Parts())
    if (loaded && part.loaded) part.loaded();
  // The frames in which what the load started runs (routines, warnings, contacts).
  for (int frame = 0; frame < 2; ++frame) game.runtime.Frame(1.0 / 60);

  Check(game.runtime.SceneName() == "main");
  const auto* roster = ants::AntManager::Instance();
  const auto* soil = terrain::SoilManager::Instance();
  const auto* user = frame::UserManager::Instance();
  Check(roster && soil && user);
  int queens = 0;
  for (const auto& entry : roster->ants) {
    const ants::AntItem* ant = entry.Get();
    if (!ant || ant->kind() != ants::AntTypeS::Quene) continue;
    ++queens;
    // Soil never holds her (an open cell without footing may: play leaves her so).
    Check(ant->X >= 0 && ant->X < terrain::kSoilWidth && ant->Y >= 0 &&
          ant->Y < terrain::kSoilHeight &&
          !terrain::SoilItem::IsSolid(soil->getSoil(ant->X, ant->Y)->state));
  }
  Check(queens == 1);
  Check(user->foodCount() >= 0 && user->starCount() >= 0 && user->soilCount() >= 0);
  Check(user->foodLevel() >= 1 && user->dayCount() >= 1);
  Check(roster->antIdCount >= 1);
  for (int x = 0; x < terrain::kSoilWidth; ++x)
    for (int y = 0; y < terrain::kSoilHeight; ++y) {
      const float work = soil->getSoil(x, y)->workProgress();
      Check(work >= 0 && work <= 100);
    }
  if (const auto* food = nest::FoodManager::Instance())
    Check(food->foodCount <= food->foodMaxCount);
  if (const auto* colonies = map::EnemyCropsManager::Instance())
    Check(colonies->enemyCropsList.size() <= static_cast<std::size_t>(map::kMaxCrops));
  if (const auto* day = nest::DayManager::Instance())
    Check(day->lastDayTime() >= 0 && day->lastDayTime() <= nest::DayManager::kMostDayTime);
  return 0;
}
