// The nest's interface as the player sees it: buttons a finger can hit that never overlap,
// and labels that fit their boxes in every language, also with large numbers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/sdl/font_set.h"
#include "engine/sdl/text_layout.h"
#include "frame/nest_fixture.h"

namespace frame_test {
namespace {

// An object counts as inside itself, since the walk up the parents starts with the object.
bool Inside(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// Rectangles are held by their centres, so the doubled distance is compared with the summed sizes.
// Widths of 100 and 60 with centres 80 apart give 160 < 160, which is false: buttons that only
// touch do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return std::abs(a.x - b.x) * 2 < a.width + b.width &&
         std::abs(a.y - b.y) * 2 < a.height + b.height;
}

TEST(NestScreen, ShownButtonsNeverOverlapInAnyStateOfTheNest) {
  using Setup = std::function<void(NestGame&)>;
  // Each state is set up in a new game, so no panel left open by one can affect the next.
  const std::pair<const char*, Setup> states[] = {
      {"opening", [](NestGame&) {}},
      {"paused in focus mode",
       [](NestGame& g) {
         g.speed().StopTime();
         g.commands().FocusAnt();
       }},
      {"role", [](NestGame& g) { g.panels().ShowRole(); }},
      {"childbirth in focus mode",
       [](NestGame& g) {
         g.commands().FocusAnt();
         g.panels().ShowChildbirth();
       }},
      {"building detail",
       [](NestGame& g) {
         g.panels().ShowBuildingPanel();
         g.panels().ShowBuildingChildPanel();
       }},
      {"exit", [](NestGame& g) { g.panels().ShowExit(); }},
      {"ending", [](NestGame& g) { g.panels().ShowEnding(); }},
      {"raid result", [](NestGame& g) { g.panels().ShowResultCropsPanel(); }},
  };
  for (const auto& [name, setup] : states) {
    SCOPED_TRACE(name);
    NestGame game;
    setup(game);
    game.Frames(1);
    // A dialog shades the nest: only its own buttons can be pressed then.
    const engine::GameObject* dialog = nullptr;
    for (const auto* panel :
         {&game.panels().exitPanel, &game.panels().endingPanel, &game.panels().resultCropsPanel})
      if (NestGame::Shown(*panel)) dialog = panel->Get();
    std::vector<const engine::GameObject*> panels;  // shown panels with their rectangles
    // A marker without a sprite has no size to compare, so it is left out.
    for (const engine::PanelMarker* marker : game.runtime.FindObjectsOfType<engine::PanelMarker>())
      if (marker->gameObject().GetComponent<engine::SpriteRenderer>())
        panels.push_back(&marker->gameObject());
    auto rect = [](const engine::GameObject& panel) {
      const engine::Vec2 at = panel.WorldPosition();
      const engine::Vec2 size = panel.GetComponent<engine::SpriteRenderer>()->size;
      return engine::Rect{at.x, at.y, size.x, size.y};
    };
    auto inPanel = [&](const engine::Button& button) {
      for (const engine::GameObject* panel : panels)
        if (Inside(button.gameObject(), *panel)) return true;
      return false;
    };
    // A panel over another panel (the building detail over the building panel) hides the
    // buttons of the one below.
    auto covered = [&](const engine::Button& button) {
      // A button outside the panels is not treated as covered even when a panel lies over it. It
      // stays in the live list, and the check further down reports the overlap instead of silently
      // skipping the button.
      if (!inPanel(button)) return false;
      for (const engine::GameObject* panel : panels)
        if (!Inside(button.gameObject(), *panel) &&
            panel->WorldZ() < button.gameObject().WorldZ() &&
            Overlap(rect(*panel), button.CanvasRect()))
          return true;
      return false;
    };
    std::vector<engine::Button*> live;
    for (engine::Button* button : game.runtime.Buttons())
      if (button->gameObject().activeInHierarchy() &&
          (!dialog || Inside(button->gameObject(), *dialog)) && !covered(*button))
        live.push_back(button);
    // No open panel lies over the status bar's, the speed row's or the bottom band's buttons.
    for (const engine::GameObject* panel : panels) {
      for (engine::Button* button : live) {
        // With a dialog open, the live buttons are all inside it, and buttons in panels have
        // already been through covered(), so only the nest's own buttons are left to compare.
        if (dialog || inPanel(*button)) continue;
        EXPECT_FALSE(Overlap(rect(*panel), button->CanvasRect()))
            << panel->name << " over " << button->gameObject().name;
      }
    }
    // Guards against a pass with nothing to compare: without a minimum, an empty list would
    // satisfy the pair check below.
    EXPECT_GE(live.size(), dialog ? 1u : 16u);
    for (std::size_t i = 0; i < live.size(); ++i)
      for (std::size_t j = i + 1; j < live.size(); ++j)
        EXPECT_FALSE(Overlap(live[i]->CanvasRect(), live[j]->CanvasRect()))
            << live[i]->gameObject().name << " and " << live[j]->gameObject().name;
  }
}

// Every named label of the nest, with the counters at large values, in the four languages.
TEST(NestScreen, LabelsFitTheirBoxesInEveryLanguageWithLargeCounters) {
  // This set measures the labels outside the game, so it has to follow the game's language in the
  // loop; the faces differ between languages.
  engine::sdl::FontSet fonts;
  if (!fonts.Face()) GTEST_SKIP() << "no font with Hangul, Kana and Han is installed";
  // These counters must stay on a single line, while other labels may wrap as long as they fit
  // their box.
  const char* oneLine[] = {"foodText", "soilText", "starText", "foodLevelText", "dayText"};
  for (const char* language : {"ko", "zh-Hans", "ja", "en"}) {
    NestGame game(language);
    fonts.SetLanguage(language);
    frame::UserManager& user = game.user();
    user.SetFoodCount(999999);
    user.SetSoilCount(99999);
    user.SetStarCount(99999);
    user.SetFoodLevel(999);
    user.SetDayCount(999);
    // Pausing brings up the paused notice, so its text is measured too.
    game.speed().StopTime();
    game.Frames(1);
    int checked = 0;
    for (const engine::Label* label : game.runtime.FindObjectsOfType<engine::Label>(true)) {
      if (label->text.empty()) continue;
      const std::string& name = label->gameObject().name;
      SCOPED_TRACE(std::string(language) + " " + name + ": " + label->text);
      const auto layout =
          engine::sdl::LayoutText(fonts, label->text, static_cast<int>(label->fontSize),
                                  static_cast<int>(label->box.x), static_cast<int>(label->box.y));
      // LayoutText shrinks text that is too tall for its box, so fitting alone would also accept
      // tiny print. A label may lose at most about 15% of its size: one of 40 may go down to 34.
      EXPECT_GE(layout.pixelSize, static_cast<int>(label->fontSize * 0.85f));
      for (int width : layout.widths) EXPECT_LE(width, static_cast<int>(label->box.x));
      EXPECT_LE(layout.height, static_cast<int>(label->box.y));
      for (const char* counter : oneLine) {
        if (name == counter) {
          EXPECT_EQ(layout.lines.size(), 1u);
        }
      }
      ++checked;
    }
    // A search that found no labels would pass all the checks above, so a minimum number must have
    // been measured.
    EXPECT_GE(checked, 20);
  }
}

}  // namespace
}  // namespace frame_test
