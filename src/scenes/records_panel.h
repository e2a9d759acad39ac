#pragma once
// The Records page of the title: the best of every game on this device, and the days of the
// game that survived longest plotted as ants, food and kills a day.

#include "engine/components.h"
#include "engine/object.h"

namespace scenes {

/// Opens and closes the page; it reads the records each time it opens.
class RecordsPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> page;
  engine::Ref<engine::Label> daysText, colonyText, killsText;
  /// The kinds found by combining (granted ones counted apart), and today's colony's newest
  /// date with its best, hidden until one was played.
  engine::Ref<engine::Label> kindsText, todaysText;
  /// Where the longest game's days are plotted.
  engine::Ref<engine::GameObject> charts;

  void Open();
  void Close();
};

/// The page on the title's canvas, hidden, and the title's button that opens it.
RecordsPanel& BuildRecordsPanel(engine::GameObject& canvas);

}  // namespace scenes
