#include "app/runner/game_hooks.h"
#include "engine/json.h"
#include "frame/goal_chain.h"
#include "frame/user_manager.h"
#include "nest/goal_manager.h"
#include "ui/ctrl_show_wng_msg.h"

namespace app {

void DumpFrame(engine::Runtime& runtime, engine::Json& dump) {
  // Looked up without the manager's "is nothing" line: only the nest has the colony's resources.
  if (const auto* user = runtime.FindObjectOfType<frame::UserManager>()) {
    dump["user"] = {{"foodCount", user->foodCount()},
                    {"soilCount", user->soilCount()},
                    {"dayCount", user->dayCount()},
                    {"starCount", user->starCount()},
                    {"foodLevel", user->foodLevel()},
                    {"status", Assets::GameScript::types::ToInt(user->status)}};
    // Today's colony and the date whose waves and enemy colonies it meets (empty otherwise).
    dump["daily"] = {{"daily", user->isDaily()}, {"date", user->dailyDate()}};
  }

  bool shown = false;
  std::string text;
  if (engine::GameObject* holder = runtime.FindWithTag(ui::kWarningTag))
    if (auto* popup = holder->GetComponent<ui::CtrlShowWngMsg>()) {
      shown = popup->aMsgBox && popup->aMsgBox->activeInHierarchy();
      if (popup->aTxt) text = popup->aTxt->text;
    }
  dump["warning"] = {{"shown", shown}, {"text", text}};

  // The player's goals live in the store, so every scene has them.
  if (const engine::KeyValueStore* store = runtime.store()) {
    engine::Json goals = engine::Json::object();
    const auto current = frame::CurrentGoal(*store);
    goals["current"] = current ? engine::Json(frame::Goal(*current).name) : engine::Json();
    engine::Json done = engine::Json::array();
    for (int i = 0; i < frame::GoalsDone(*store); ++i)
      done.push_back(frame::GoalChain()[static_cast<std::size_t>(i)].name);
    goals["done"] = std::move(done);
    goals["step"] = frame::GoalStep(*store);
    goals["hint"] = frame::GoalHintOpen(*store);
    if (const auto* manager = runtime.FindObjectOfType<nest::GoalManager>()) {
      goals["ring"] = manager->ringTarget();
      goals["doneLine"] = manager->doneLineShown();
    }
    dump["goals"] = std::move(goals);
  }
}

void AddFrameCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  (void)runner;
  (void)runtime;
}

}  // namespace app
