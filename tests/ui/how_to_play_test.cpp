// The how-to-play card: it opens by itself on the first new game only, is remembered once
// closed, opens from the settings of the title and of the nest, and speaks every language.

#include "ui/how_to_play.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/scene_type.h"
#include "frame/panel_manager.h"
#include "frame/save_load_manager.h"
#include "support/game_fixture.h"
#include "ui/localization_text.h"
#include "ui/ui_kit.h"

namespace {

using testing_support::GameFixture;

ui::HowToPlay& Card(GameFixture& game) {
  ui::HowToPlay* card = game.runtime.FindObjectOfType<ui::HowToPlay>();
  if (!card) throw std::runtime_error("the scene has no how-to-play card");
  return *card;
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

bool Inside(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

void NewGame(GameFixture& game) {
  game.runtime.LoadSceneNow(engine::SceneType::START);
  ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
  // A saved colony is replaced only after the title asks.
  if (game.runtime.FindByName("newGamePanel")) {
    ASSERT_TRUE(game.Click("StartSceneBtn.ConfirmNewGame"));
  }
  game.Frames(2);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
}

TEST(HowToPlay, OpensOnTheFirstNewGameUntilClosedAndNeverOnAContinuedColony) {
  GameFixture game;
  game.Boot();
  EXPECT_FALSE(Card(game).shown()) << "the title does not open it by itself";

  NewGame(game);
  ASSERT_TRUE(Card(game).shown());
  EXPECT_EQ(Card(game).page(), 0);
  EXPECT_FALSE(game.store.GetInt(ui::kHowToPlayKey)) << "nothing is stored before it is closed";

  // Leaving the nest with the card still open keeps it coming, but not for the same colony:
  // its continuation is no new game.
  frame::SaveLoadManager::Require().Save();
  game.runtime.LoadSceneNow(engine::SceneType::START);
  ASSERT_TRUE(game.Click("StartSceneBtn.Continue"));
  game.Frames(2);
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_FALSE(Card(game).shown());

  // A new colony still gets it, since the player never closed it. The back key closes it
  // first; only the next one reaches the nest (its exit question).
  NewGame(game);
  ASSERT_TRUE(Card(game).shown());
  game.backend.queued.push_back({engine::InputEvent::Kind::Escape});
  game.Frames(1);
  EXPECT_FALSE(Card(game).shown());
  EXPECT_EQ(game.store.GetInt(ui::kHowToPlayKey), 1);
  EXPECT_GE(game.store.FlushCount(), 1);
  game.backend.queued.push_back({engine::InputEvent::Kind::Escape});
  game.Frames(1);
  EXPECT_TRUE(Shown(frame::PanelManager::Require().exitPanel));

  // Closed once, it stays closed: on the next new game and after a new game resets the nest.
  NewGame(game);
  EXPECT_FALSE(Card(game).shown());
  EXPECT_EQ(game.store.GetInt(ui::kHowToPlayKey), 1);
}

TEST(HowToPlay, PagesStepWithinTheirEndsAndTheLastOneCloses) {
  GameFixture game;
  game.Boot();
  ui::HowToPlay& card = Card(game);
  ASSERT_TRUE(game.Click("StartSceneBtn.SettingBtn"));
  ASSERT_TRUE(game.Click("HowToPlay.Show"));
  ASSERT_TRUE(card.shown());
  ASSERT_GE(card.pages.size(), 2u);
  const int last = static_cast<int>(card.pages.size()) - 1;
  EXPECT_FALSE(Shown(card.backButton));
  EXPECT_EQ(card.pageText->text, "1 / " + std::to_string(last + 1));
  for (int page = 1; page <= last; ++page) {
    ASSERT_TRUE(game.Click("HowToPlay.Next"));
    EXPECT_EQ(card.page(), page);
    for (int i = 0; i <= last; ++i)
      EXPECT_EQ(Shown(card.pages[static_cast<std::size_t>(i)]), i == page) << page << " " << i;
  }
  EXPECT_FALSE(Shown(card.nextButton));
  EXPECT_TRUE(Shown(card.doneButton));
  card.Next();
  EXPECT_EQ(card.page(), last) << "no page past the last";
  ASSERT_TRUE(game.Click("HowToPlay.Back"));
  EXPECT_EQ(card.page(), last - 1);
  EXPECT_FALSE(Shown(card.doneButton));

  // Opened again, it starts over from the first page; the last page's button closes it.
  card.Close();
  ASSERT_TRUE(game.Click("HowToPlay.Show"));
  EXPECT_EQ(card.page(), 0);
  for (int page = 1; page <= last; ++page) ASSERT_TRUE(game.Click("HowToPlay.Next"));
  ASSERT_TRUE(game.Click("HowToPlay.Finish"));
  EXPECT_FALSE(card.shown());
  EXPECT_EQ(game.store.GetInt(ui::kHowToPlayKey), 1);
  // However it closes, the screen gets its own back key again.
  int screenBacks = 0;
  game.runtime.onEscape = [&screenBacks] { ++screenBacks; };
  for (const char* close : {"HowToPlay.Close", "back key"}) {
    SCOPED_TRACE(close);
    ASSERT_TRUE(game.Click("HowToPlay.Show"));
    ASSERT_TRUE(game.Click("HowToPlay.Show")) << "opened again while open";
    if (close == std::string("back key")) {
      game.backend.queued.push_back({engine::InputEvent::Kind::Escape});
      game.Frames(1);
    } else {
      ASSERT_TRUE(game.Click(close));
    }
    EXPECT_FALSE(card.shown());
    EXPECT_EQ(screenBacks, 0);
    game.backend.queued.push_back({engine::InputEvent::Kind::Escape});
    game.Frames(1);
    EXPECT_EQ(screenBacks, 1);
    screenBacks = 0;
  }
}

TEST(HowToPlay, OpensFromTheSettingsOfTheTitleAndOfTheNestOverWhatIsShown) {
  GameFixture game;
  game.store.SetInt(ui::kHowToPlayKey, 1);
  game.Boot();
  ASSERT_TRUE(game.Click("StartSceneBtn.SettingBtn"));
  ASSERT_TRUE(game.Click("HowToPlay.Show"));
  EXPECT_TRUE(Card(game).shown());

  NewGame(game);
  ui::HowToPlay& card = Card(game);
  EXPECT_FALSE(card.shown());
  ASSERT_TRUE(game.Click("PanelManager.ShowSettingPanel"));
  ASSERT_TRUE(game.Click("HowToPlay.Show"));
  ASSERT_TRUE(card.shown());

  // Listed among the panels; nearer than every panel and button shown with it, the settings
  // it was opened from included; its own buttons big enough for a finger.
  const engine::GameObject& root = *card.panel;
  bool listed = false;
  for (const engine::PanelMarker* marker :
       game.runtime.FindObjectsOfType<engine::PanelMarker>(true)) {
    const engine::GameObject& panel = marker->gameObject();
    if (Inside(panel, root)) {
      listed = listed || panel.name == "howToPlayPanel";
      continue;
    }
    if (panel.activeInHierarchy()) {
      EXPECT_GT(panel.WorldZ(), root.WorldZ()) << panel.name;
    }
  }
  EXPECT_TRUE(listed);
  int own = 0, under = 0;
  for (const engine::Button* button : game.runtime.Buttons()) {
    if (!Inside(button->gameObject(), root)) {
      if (!button->gameObject().activeInHierarchy()) continue;
      ++under;
      EXPECT_GT(button->gameObject().WorldZ(), root.WorldZ()) << button->binding;
      continue;
    }
    ++own;
    EXPECT_GE(button->size.x, ui::kMinButtonSize) << button->binding;
    EXPECT_GE(button->size.y, ui::kMinButtonSize) << button->binding;
  }
  EXPECT_GE(under, 10) << "the nest's bands and the settings panel";
  EXPECT_EQ(own, 4) << "close, back, next and the last page's button";
}

TEST(HowToPlay, EveryTextOfTheCardIsThereInEveryLanguage) {
  GameFixture game;
  game.Boot();
  const engine::GameObject& root = *Card(game).panel;
  int texts = 0;
  for (const ui::LocalizationText* text :
       game.runtime.FindObjectsOfType<ui::LocalizationText>(true)) {
    if (!Inside(text->gameObject(), root)) continue;
    ++texts;
    for (int id = 1; id <= 4; ++id) {
      game.Language()->currentLanguageID = id;
      const std::string shown = game.Language()->GetText(text->key);
      EXPECT_NE(shown, "Undefined") << text->key << " in language " << id;
    }
  }
  // The title, a heading and a text for each of the ten entries, three page buttons.
  EXPECT_EQ(texts, 1 + 10 * 2 + 3);
}

}  // namespace
