/*
 * Reports the enemy colonies in the state dump, from the nest's manager or from the map's, and
 * lets scripts tap colony markers and party entries on the map. Both scenes write the same two
 * keys, crops and cropsInfo, but with different fields in cropsInfo. The commands press the real
 * buttons, so a script takes the same path as a player.
 */
#include <charconv>
#include <string>

#include "app/runner/game_hooks.h"
#include "engine/components.h"
#include "engine/json.h"
#include "map/enemy_crops_item.h"
#include "map/enemy_crops_manager.h"
#include "map/map_ant_manager.h"
#include "map/map_enemy_manager.h"
#include "map/map_library_item.h"

namespace app {

namespace {

// Starts from the record's own JSON form, so a field added to that form shows up here by itself;
// just the party is replaced.
engine::Json CropsList(const std::vector<map::EnemyCrops>& list) {
  engine::Json out = engine::Json::array();
  for (const map::EnemyCrops& crops : list) {
    engine::Json item = map::ToJson(crops);
    // The party as records rather than the text it is saved as just before a save.
    item.erase("attackAntsS");
    engine::Json party = engine::Json::array();
    for (const auto& ant : crops.attackAnts)
      party.push_back(Assets::GameScript::Items::AntType::ToJson(ant));
    item["attackAnts"] = std::move(party);
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace

// The nest's manager is tried first and the map's only when there is none. With neither in the
// scene, both keys are left out.
void DumpMap(engine::Runtime& runtime, engine::Json& dump) {
  // Looked up without the managers' "is nothing" line: each scene has one of the two.
  if (const auto* nest = runtime.FindObjectOfType<map::EnemyCropsManager>()) {
    dump["crops"] = CropsList(nest->enemyCropsList);
    engine::Json info = engine::Json::object();
    info["enemyCropsIdCount"] = nest->enemyCropsIdCount;
    info["lastCropsAddTime"] = map::FormatLocalTime(nest->lastCropsAddTime);
    info["cropCreateTime"] = nest->cropCreateTime();
    dump["cropsInfo"] = std::move(info);
  } else if (const auto* onMap = runtime.FindObjectOfType<map::MapEnemyManager>()) {
    dump["crops"] = CropsList(onMap->enemyCropsList);
    engine::Json info = engine::Json::object();
    info["enemyCropsIdCount"] = onMap->enemyCropsIdCount;
    info["lastCropsAddTime"] = map::FormatLocalTime(onMap->lastCropsAddTime);
    info["selectEnemyId"] = onMap->selectEnemyId;
    // The party fields are added only when the map's ant manager is found; the colony fields above
    // don't depend on it.
    if (const auto* party = runtime.FindObjectOfType<map::MapAntManager>()) {
      info["addAntCount"] = party->addAntCount;
      info["totalDamage"] = party->totalDamage();
      info["librayChoiceAnt"] = Assets::GameScript::Items::AntType::ToInt(party->librayChoiceAnt);
      engine::Json entries = engine::Json::array();
      // An entry is skipped when its object is gone or carries no MapLibraryItem, so the dumped
      // list can be shorter than libraryItems.
      for (const auto& entry : party->libraryItems)
        if (const engine::GameObject* live = entry.Get())
          if (const auto* item = live->GetComponent<map::MapLibraryItem>())
            entries.push_back(engine::Json{{"antType", item->antType},
                                           {"count", item->count()},
                                           {"choiceCount", item->choiceCount()}});
      info["libraryItems"] = std::move(entries);
    }
    dump["cropsInfo"] = std::move(info);
  }
}

// As with the other command sets, the lambdas hold the runtime by reference and return an empty
// string on success, otherwise the message for the script.
void AddMapCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  runner.AddCommand("tap-crops", [&runtime](const std::vector<std::string>& args) -> std::string {
    int id = 0;
    if (args.size() != 1 || !ParseInt(args[0], id)) return "usage: tap-crops ID";
    const auto* colonies = runtime.FindObjectOfType<map::MapEnemyManager>();
    if (!colonies) return "no colony markers in this scene";
    for (const auto& marker : colonies->enemyCropsObjectList) {
      engine::GameObject* live = marker.Get();
      const auto* item = live ? live->GetComponent<map::EnemyCropsItem>() : nullptr;
      // The id is compared on the marker's own property, and markers that are gone or have no item
      // are passed over, so a stale list entry can't stop the search.
      if (!item || item->property.cropsId != id) continue;
      auto* button = live->GetComponent<engine::Button>();
      // The search ends at the first marker with the id: if that one is hidden or has no button,
      // the command fails without looking further.
      if (!button || !live->activeInHierarchy()) return "marker " + args[0] + " is not shown";
      button->Tap();
      return "";
    }
    return "no colony with id " + args[0];
  });
  runner.AddCommand("tap-map-library",
                    [&runtime](const std::vector<std::string>& args) -> std::string {
                      int type = 0;
                      if (args.size() != 1 || !ParseInt(args[0], type))
                        return "usage: tap-map-library TYPE";
                      // Searches without the flag that the dump passes for its labels and panels,
                      // and the failure message below accordingly speaks of shown entries.
                      for (auto* item : runtime.FindObjectsOfType<map::MapLibraryItem>()) {
                        if (item->antType != type) continue;
                        auto* button = item->gameObject().GetComponent<engine::Button>();
                        // Leaves the loop for the message below, so an entry without a button gets
                        // the same answer as a missing one.
                        if (!button) break;
                        button->Tap();
                        return "";
                      }
                      return "no shown party entry of kind " + args[0];
                    });
}

}  // namespace app
