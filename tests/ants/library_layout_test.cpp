// Every text of the ant panels fits its label in all four languages: the kinds' names and
// explanations, the figures, the counts and the captions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_fixture.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/text_layout.h"
#include "ui/localization_text.h"

namespace {

using ants_test::AntTypeS;
using ants_test::PanelNest;
using Assets::GameScript::Items::AntType::kAntTypeCount;

// Checks the label's current text: no line wider than its box, the lines no taller than it, at
// full size, or for long texts (explanations) at no less than `leastScale` of it.
void ExpectFits(engine::sdl::FontSet& fonts, const engine::Label& label, float leastScale = 1) {
  SCOPED_TRACE(label.gameObject().name + ": " + label.text);
  const auto layout =
      engine::sdl::LayoutText(fonts, label.text, static_cast<int>(label.fontSize),
                              static_cast<int>(label.box.x), static_cast<int>(label.box.y));
  EXPECT_GE(layout.pixelSize, static_cast<int>(label.fontSize * leastScale));
  for (int width : layout.widths) EXPECT_LE(width, static_cast<int>(label.box.x));
  EXPECT_LE(layout.height, static_cast<int>(label.box.y));
}

TEST(AntPanelTexts, FitTheirLabelsInEveryLanguage) {
  engine::sdl::FontSet fonts;
  if (!fonts.Face()) GTEST_SKIP() << "no font with Hangul, Kana and Han is installed";
  PanelNest nest;
  auto& library = nest.library();
  auto& roster = nest.roster();
  nest.OpenLibrary();
  ui::LanguageManager& language = ui::LanguageManager::Require();
  for (int id = 1; id <= 4; ++id) {
    SCOPED_TRACE("language " + std::to_string(id));
    language.currentLanguageID = id;
    fonts.SetLanguage(ui::TextLanguageTag(id, "en"));
    // The fixed captions: titles and buttons.
    for (ui::LocalizationText* text : nest.runtime.FindObjectsOfType<ui::LocalizationText>(true)) {
      auto* label = text->gameObject().GetComponent<engine::Label>();
      if (label->gameObject().name == "warningText") continue;
      label->text = language.GetText(text->key);
      ExpectFits(fonts, *label);
    }
    // Every kind undiscovered, then discovered, in the detail view and the discovery panel.
    roster.discoveryAnts.clear();
    for (int i = 0; i < kAntTypeCount; ++i) {
      const auto kind = static_cast<AntTypeS>(i * 3);
      library.ChangeLibraryItem(kind);
      ExpectFits(fonts, *library.libraryExplanationText, 0.85f);
      roster.discoveryAnts.push_back(kind);
      library.ChangeLibraryItem(kind);
      for (const auto* label : {&*library.libraryNameText, &*library.moveAbilityText,
                                &*library.attackAbilityText, &*library.workingAbilityText})
        ExpectFits(fonts, *label);
      ExpectFits(fonts, *library.libraryExplanationText, 0.85f);
      library.ShowDiscoveryAntPanel(kind);
      ExpectFits(fonts, *library.discoveryText);
      ExpectFits(fonts, *library.discoveryExplanationText, 0.85f);
    }
    library.SetLibraryItem();
    ExpectFits(fonts, *library.discoveredCountText);
    roster.AddAnt(AntTypeS::Worker);  // refreshes the price labels in this language
    ExpectFits(fonts, *roster.workerPayText);
    ExpectFits(fonts, *roster.soldierPayText);
  }
}

}  // namespace
