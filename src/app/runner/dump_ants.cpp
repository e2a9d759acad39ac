/*
 * Reports the colony in the dump and gives scripts commands that act on it. Both sides find the
 * roster through the runtime at the moment they run, since it exists only in some scenes. The
 * commands answer with an empty string on success and with a message for the script otherwise.
 */
#include <charconv>
#include <string>

#include "ants/ant_manager.h"
#include "app/runner/game_hooks.h"
#include "engine/components.h"
#include "engine/json.h"
#include "scenes/nest_ant_panels.h"

namespace app {

namespace {}  // namespace

void DumpAnts(engine::Runtime& runtime, engine::Json& dump) {
  // Looked up without the manager's "is nothing" line: outside the nest there is no colony.
  const auto* roster = runtime.FindObjectOfType<ants::AntManager>();
  // Without a roster the keys "ants", "choice" and "discovered" are left out altogether, which
  // sets such a scene apart from a colony with empty lists.
  if (!roster) return;
  engine::Json list = engine::Json::array();
  for (const auto& entry : roster->ants) {
    const ants::AntItem* ant = entry.Get();
    // An entry may no longer point to a live ant; it is skipped, so the dumped list can be shorter
    // than the roster's.
    if (!ant) continue;
    engine::Json item = engine::Json::object();
    item["id"] = ant->id;
    item["type"] = Assets::GameScript::Items::AntType::ToInt(ant->kind());
    item["x"] = ant->X;
    item["y"] = ant->Y;
    item["hp"] = ant->hp();
    item["movePassivle"] = ant->movePassivle();
    item["working"] = ant->working;
    item["choiceFlag"] = ant->choiceFlag();
    list.push_back(std::move(item));
  }
  // Ids are listed in the order of the roster's selection list, so the first selected ant comes
  // first.
  engine::Json choice = engine::Json::array();
  for (const auto& entry : roster->choiceAnt)
    if (const ants::AntItem* ant = entry.Get()) choice.push_back(ant->id);
  engine::Json discovered = engine::Json::array();
  for (ants::AntTypeS type : roster->discoveryAnts)
    discovered.push_back(Assets::GameScript::Items::AntType::ToInt(type));
  dump["ants"] = std::move(list);
  dump["choice"] = std::move(choice);
  dump["discovered"] = std::move(discovered);
}

void AddAntCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  // The lambdas hold `runtime` by reference, so it must outlive the runner.
  runner.AddCommand("tap-ant", [&runtime](const std::vector<std::string>& args) -> std::string {
    int id = 0;
    if (args.size() != 1 || !ParseInt(args[0], id)) return "usage: tap-ant ID";
    const auto* roster = runtime.FindObjectOfType<ants::AntManager>();
    if (!roster) return "no colony in this scene";
    ants::AntItem* ant = roster->GetAntByID(id);
    if (!ant) return "no ant with id " + args[0];
    // The tap goes through the ant's own touch component instead of changing the selection
    // directly, and an ant that is inactive in the hierarchy is refused, as a player could not
    // touch it either.
    auto* touch = ant->gameObject().GetComponent<engine::TouchItem>();
    if (!touch || !ant->gameObject().activeInHierarchy()) return "ant " + args[0] + " is not shown";
    touch->Tap();
    return "";
  });
  // Sets an ant's hit points through its setter, as a blow would (0 kills it): a script's way
  // to a fight's outcome without waiting for one.
  runner.AddCommand("ant-hp", [&runtime](const std::vector<std::string>& args) -> std::string {
    int id = 0, hp = 0;
    if (args.size() != 2 || !ParseInt(args[0], id) || !ParseInt(args[1], hp))
      return "usage: ant-hp ID HP";
    const auto* roster = runtime.FindObjectOfType<ants::AntManager>();
    if (!roster) return "no colony in this scene";
    ants::AntItem* ant = roster->GetAntByID(id);
    if (!ant) return "no ant with id " + args[0];
    // After this call the ant may have died, so `ant` is not used again.
    ant->SetHp(static_cast<float>(hp));
    return "";
  });
  runner.AddCommand("tap-library", [&runtime](const std::vector<std::string>& args) -> std::string {
    int value = 0;
    if (args.size() != 1 || !ParseInt(args[0], value)) return "usage: tap-library TYPE";
    // Numbers that match no ant kind stop here, so the library lookup only receives a valid kind.
    const auto type = Assets::GameScript::Items::AntType::AntTypeFromInt(value);
    if (!type) return "no ant kind " + args[0];
    return scenes::TapLibraryEntry(runtime, *type);
  });
}

}  // namespace app
