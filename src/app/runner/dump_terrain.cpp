/*
 * Writes the soil grid into the automation dump as strings of characters, along with the dig and
 * fill queues, and lets scripts tap or press a cell by its grid position. DumpTerrain reads the
 * soil manager and, if there is one, the working manager. Both commands go through CellTouch,
 * which turns two words into a touch item or an error text; they differ in how they then deliver
 * the touch.
 */
#include <charconv>
#include <string>
#include <variant>

#include "app/runner/game_hooks.h"
#include "engine/components.h"
#include "engine/json.h"
#include "terrain/soil_manager.h"
#include "terrain/working_manager.h"

namespace app {

namespace {

// Ids keep the queue's order; entries with no cell behind them are left out.
engine::Json QueueIds(const terrain::WorkQueue& queue) {
  engine::Json ids = engine::Json::array();
  for (const auto& entry : queue)
    if (const terrain::SoilItem* cell = entry.Get()) ids.push_back(cell->id);
  return ids;
}

}  // namespace

void DumpTerrain(engine::Runtime& runtime, engine::Json& dump) {
  // Looked up without the managers' "is nothing" line: outside the nest there is no grid.
  const auto* grid = runtime.FindObjectOfType<terrain::SoilManager>();
  if (!grid) return;
  engine::Json states = engine::Json::array();
  engine::Json walkable = engine::Json::array();
  for (int x = 0; x < terrain::kSoilWidth; ++x) {
    // One string per x, indexed by y: states[3][5] is the cell at x 3, y 5. A '?' stays where the
    // grid has no cell.
    std::string column(terrain::kSoilHeight, '?');
    std::string open(terrain::kSoilHeight, '0');
    for (int y = 0; y < terrain::kSoilHeight; ++y) {
      if (const terrain::SoilItem* cell = grid->getSoil(x, y))
        column[static_cast<std::size_t>(y)] =
            static_cast<char>('0' + static_cast<int>(cell->state));
      // Read from the map, not from the cell, so this is filled in even where the state stays '?'.
      if (grid->map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)])
        open[static_cast<std::size_t>(y)] = '1';
    }
    states.push_back(std::move(column));
    walkable.push_back(std::move(open));
  }
  engine::Json soil = engine::Json::object();
  soil["states"] = std::move(states);
  const auto* working = runtime.FindObjectOfType<terrain::WorkingManager>();
  // Without a working manager the queues are empty arrays, so both keys exist whenever soil does.
  soil["digQueue"] = working ? QueueIds(working->DigWorkings) : engine::Json::array();
  soil["fillQueue"] = working ? QueueIds(working->FillWorkings) : engine::Json::array();
  dump["soil"] = std::move(soil);
  dump["walkable"] = std::move(walkable);
}

namespace {

// The touch item of the cell a script names ("X Y"), or why there is none.
std::variant<engine::TouchItem*, std::string> CellTouch(engine::Runtime& runtime,
                                                        const std::vector<std::string>& args,
                                                        const char* usage) {
  int x = 0, y = 0;
  if (args.size() != 2 || !ParseInt(args[0], x) || !ParseInt(args[1], y)) return std::string(usage);
  const auto* grid = runtime.FindObjectOfType<terrain::SoilManager>();
  if (!grid) return std::string("no soil grid in this scene");
  terrain::SoilItem* cell = grid->getSoil(x, y);
  if (!cell) return "no cell at " + args[0] + " " + args[1];
  auto* touch = cell->gameObject().GetComponent<engine::TouchItem>();
  if (!touch || !cell->gameObject().activeInHierarchy())
    return std::string("the cell takes no tap");
  return touch;
}

}  // namespace

void AddTerrainCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  runner.AddCommand("tap-cell", [&runtime](const std::vector<std::string>& args) -> std::string {
    auto touch = CellTouch(runtime, args, "usage: tap-cell X Y");
    if (auto* why = std::get_if<std::string>(&touch)) return *why;
    // Calls the item directly, so the tap reaches it even when something covers the cell;
    // press-cell needs a point that is on screen and uncovered.
    std::get<engine::TouchItem*>(touch)->Tap();
    return "";
  });
  runner.AddCommand("press-cell", [&runtime](const std::vector<std::string>& args) -> std::string {
    auto touch = CellTouch(runtime, args, "usage: press-cell X Y");
    if (auto* why = std::get_if<std::string>(&touch)) return *why;
    return PressItem(runtime, *std::get<engine::TouchItem*>(touch),
                     "cell " + args[0] + " " + args[1]);
  });
}

}  // namespace app
