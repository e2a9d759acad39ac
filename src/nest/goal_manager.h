#pragma once
// The first-hour goals in the nest: the line under the status bar that names the goal to do
// now, the short "done" line when one is done, the checklist panel, and the newcomer's hint
// over the first goals (a pulsing ring round the button or cell to tap next, with game time
// held until the first goal is done or the hint is closed). The chain itself lives in the
// store (frame/goal_chain.h); this component notes the goals that are states of the nest
// (the queen pinned underground, the first wave beaten, an aphid nest, the day reached).

#include <optional>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/object.h"
#include "frame/goal_chain.h"

namespace nest {

/// How long the "done" line stands before the next goal shows, in seconds of real time.
inline constexpr float kGoalDoneLineTime = 2.5f;

/// One row of the checklist: its tick (done), its mark (to do now) and its text.
struct GoalRow {
  engine::Ref<engine::GameObject> tick;
  engine::Ref<engine::GameObject> open;
  engine::Ref<engine::Label> text;
};

/// Runs the goals in the nest (one, on a shown object).
class GoalManager : public engine::Component {
 public:
  /// The line under the status bar, its text and the tick shown on a "done" line.
  engine::Ref<engine::GameObject> line;
  engine::Ref<engine::Label> lineText;
  engine::Ref<engine::GameObject> lineTick;
  /// The hint's close button, at the line's end while the hint is open.
  engine::Ref<engine::GameObject> hintClose;
  /// The button that opens the checklist, at the view row's end under the hint's close: it
  /// makes way while the close is shown (a newcomer's first goal needs no checklist).
  engine::Ref<engine::GameObject> goalsButton;
  /// The raid's return time under the speed row: the hint's close makes way for it.
  engine::Ref<engine::GameObject> raidTime;
  /// Shown while the hint holds game time (it carries the hold).
  engine::Ref<engine::GameObject> hold;
  /// The pulsing rings: one on the canvas round a button, one in the nest round a cell.
  engine::Ref<engine::GameObject> ring;
  engine::Ref<engine::GameObject> cellRing;
  /// The checklist panel and its rows in chain order.
  engine::Ref<engine::GameObject> panel;
  std::vector<GoalRow> rows;

  /// A new colony starts the chain again; a newcomer (one the how-to-play card teaches now)
  /// gets the hint.
  void Start() override;
  /// Notes the goals that are states of the nest, then shows the line, the hint and the rings.
  void Update() override;
  /// Opens and closes the checklist.
  void ShowGoals();
  void CloseGoals();
  /// Closes the hint: the rings go and game time runs.
  void CloseHint();
  /// A mark to dig was set on a cell by the player.
  void DigMarked();

  /// What the ring points at now: a button's binding, "cell X Y", or empty.
  const std::string& ringTarget() const { return ringTarget_; }
  /// Whether the line shows a goal just done.
  bool doneLineShown() const { return doneTime_ > 0; }

 private:
  void NoteNestStates(engine::KeyValueStore& store);
  void ShowLine(const engine::KeyValueStore& store);
  void ShowRing(const engine::KeyValueStore& store);
  void FillRows(const engine::KeyValueStore& store);
  std::string GoalText(frame::GoalId id, const engine::KeyValueStore& store) const;

  int shownDone_ = -1;
  float doneTime_ = 0;
  std::string doneText_;
  float pulse_ = 0;
  bool sawEnemies_ = false;
  std::string ringTarget_;
};

}  // namespace nest
