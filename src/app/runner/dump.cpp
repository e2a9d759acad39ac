/*
 * Builds one JSON object from the running game and writes it out as text. `DumpState` fills in the
 * clock, labels, panels and buttons itself, then passes the same object through the section
 * functions, which add their own top-level keys, and finishes with the store's entries.
 * `WriteDump` takes that snapshot before it touches its output.
 */
#include "app/runner/dump.h"

#include "app/runner/game_hooks.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <map>

#include "engine/components.h"
#include "engine/json.h"
#include "engine/kvstore.h"

namespace app {

engine::Json DumpState(engine::Runtime& runtime) {
  using engine::Json;
  Json dump = Json::object();
  dump["scene"] = runtime.SceneName();
  dump["frame"] = static_cast<std::int64_t>(runtime.FrameCount());
  dump["gameTime"] = static_cast<float>(runtime.clock().gameTime());
  dump["realTime"] = static_cast<float>(runtime.clock().realTime());
  dump["timeScale"] = runtime.clock().timeScale;
  dump["timeHeld"] = runtime.clock().held();

  Json labels = Json::object();
  std::map<std::string, int> seen;
  engine::Renderer* renderer = runtime.backend().GetRenderer();
  for (auto* label : runtime.FindObjectsOfType<engine::Label>(true)) {
    const std::string& name = label->gameObject().name;
    if (name.empty()) continue;
    // The first label of a name keeps it bare and later ones get an index, so three labels named
    // "count" become "count", "count[1]" and "count[2]". Hidden labels take part in the numbering
    // too.
    const int n = seen[name]++;
    const std::string key = n > 0 ? fmt::format("{}[{}]", name, n) : name;
    const bool shown = label->gameObject().activeInHierarchy();
    Json entry = {{"text", label->text}, {"shown", shown}};
    // What a reader sees of a text on the canvas: the size it is drawn at once shrunk to fit.
    if (renderer && shown && label->enabled && !label->text.empty() &&
        label->gameObject().layer() == engine::Layer::Canvas)
      entry["drawnSize"] =
          renderer->DrawnTextSize(label->text, label->fontSize, label->box.x, label->box.y);
    labels[key] = std::move(entry);
  }
  dump["labels"] = std::move(labels);

  Json shown = Json::object();
  for (auto* panel : runtime.FindObjectsOfType<engine::PanelMarker>(true))
    shown[panel->gameObject().name] = panel->gameObject().activeInHierarchy();
  for (auto* button : runtime.Buttons()) {
    if (button->binding.empty()) continue;
    const bool on = button->gameObject().activeInHierarchy();
    // Panels are already in the map, so a button whose binding equals a panel's name shares its
    // entry: a hidden panel with a shown button gives true, while a hidden button leaves the entry
    // as it was.
    auto it = shown.find(button->binding);
    if (it == shown.end())
      shown[button->binding] = on;
    else if (on)
      *it = true;  // shown if any button with that binding is
  }
  dump["shown"] = std::move(shown);

  // Where the shown buttons are on the canvas, for tests that tap a real window.
  Json touch = Json::object();
  for (auto* button : runtime.Buttons()) {
    if (button->binding.empty() || !button->gameObject().activeInHierarchy()) continue;
    // Where several shown buttons share a binding, the first one in the runtime's order supplies
    // the rectangle.
    if (touch.contains(button->binding)) continue;
    const engine::Rect r = button->CanvasRect();
    touch[button->binding] = Json::array({r.x, r.y, r.width, r.height});
  }
  dump["touch"] = std::move(touch);

  // Each section writes straight into `dump`, so its keys must differ from those above, from the
  // other sections' and from "store"; an equal key would overwrite the earlier value.
  DumpFrame(runtime, dump);
  DumpTerrain(runtime, dump);
  DumpAnts(runtime, dump);
  DumpNest(runtime, dump);
  DumpMap(runtime, dump);
  DumpServices(runtime, dump);

  Json store = Json::object();
  if (engine::KeyValueStore* kv = runtime.store())
    for (auto& [key, value] : kv->Entries()) store[key] = value;
  dump["store"] = std::move(store);
  return dump;
}

bool WriteDump(engine::Runtime& runtime, const std::string& path, std::string* error) {
  const std::string text = engine::WriteJson(DumpState(runtime));
  if (path == "-") {
    std::cout << text << std::endl;
    return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text << '\n';
  // A file that could not be opened also leaves the stream failed, so this check reports that case
  // as well.
  if (!out) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace app
