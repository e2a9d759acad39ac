#pragma once
// The whole game over the fake backend: a runtime with an in-memory store, the game's scenes
// registered, texts read from the real language files. Tests boot it, click its buttons by
// their bindings, run frames and read what the screen shows.

#include <memory>
#include <string>

#include "engine/components.h"
#include "engine/kvstore.h"
#include "engine/runtime.h"
#include "support/fake_backend.h"
#include "ui/ctrl_show_wng_msg.h"
#include "ui/language_manager.h"

namespace testing_support {

/// The folder of the game's assets in the source tree.
std::string SourceAssetDir();

class GameFixture {
 public:
  /// A game on a device whose system language is `systemLanguage`; nothing is loaded yet.
  explicit GameFixture(std::string systemLanguage = "en");

  /// Starts the game as the program does: the boot scene "setting", which opens the title.
  void Boot();
  /// Boots, then loads `scene` (the way a button would, finished before returning).
  void BootInto(const std::string& scene);
  /// Runs n frames of 1/60 s.
  void Frames(int n);
  /// Runs frames of 1/60 s until at least `seconds` of real time have passed.
  void Seconds(double seconds);

  /// Taps the shown button bound to `binding`; false (with a test failure) when there is none.
  bool Click(const std::string& binding);
  /// The first shown-or-hidden label whose object has that name, or null.
  engine::Label* FindLabel(const std::string& name) const;
  /// That label's text, or "<no label NAME>".
  std::string LabelText(const std::string& name) const;

  /// The scene's warning popup, or null.
  ui::CtrlShowWngMsg* Warning() const;
  bool WarningShown() const;
  std::string WarningText() const;
  /// The live language manager, or null.
  ui::LanguageManager* Language() const;

  FakeBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
};

}  // namespace testing_support
