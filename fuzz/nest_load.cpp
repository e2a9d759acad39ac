// The whole nest load: every stored key of a saved game at once, as the store hands them over,
// into the real nest scene. Whatever the keys hold, the nest opens (the save, an older one or a
// new game), with exactly one queen out of the soil and every counter within its range.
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
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "nest/day_manager.h"
#include "nest/food_manager.h"
#include "scenes/game_scenes.h"
#include "terrain/soil_item.h"
#include "terrain/soil_manager.h"

// The benchmarks' backend: no drawing, no sound, so each input costs only the load.
#include "../bench/quiet_backend.h"

namespace {

struct Game {
  Game() : runtime(backend, &store, std::make_unique<engine::ManualWallClock>(1'798'000'000'000)) {
    engine::Log::SetEcho(false);
    runtime.SetAssetDir(FORMICARY_ASSET_DIR);
    scenes::RegisterGame(runtime);
    runtime.LoadSceneNow("setting");
    runtime.Frame(1.0 / 60);
  }
  bench::QuietBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
};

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

void Check(bool holds) {
  if (!holds) std::abort();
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
  game.store.SetInt("StarMode", 1);
  game.runtime.LoadSceneNow("main");
  // Each damaged generation costs one reload of the nest; there are at most five of them.
  for (int frame = 0; frame < 8; ++frame) game.runtime.Frame(1.0 / 60);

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
