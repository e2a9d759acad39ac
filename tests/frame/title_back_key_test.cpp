// The back key on the title: on the bare title it asks whether to quit (No and a second back
// close the question, Yes quits as the leave button does); with something on top it closes that.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/runtime.h"
#include "engine/scene_type.h"
#include "services/version_check.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

bool Shown(GameFixture& game, const char* name) {
  const engine::GameObject* object = game.runtime.FindByName(name);
  return object && object->activeInHierarchy();
}

void BackKey(GameFixture& game) {
  game.backend.queued.push_back({engine::InputEvent::Kind::Escape});
  game.Frames(1);
}

TEST(TitleBackKey, AsksToQuitAndNoOrASecondBackKeepsTheTitle) {
  GameFixture game;
  game.Boot();
  ASSERT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  EXPECT_FALSE(Shown(game, "exitPanel"));

  BackKey(game);
  EXPECT_TRUE(Shown(game, "exitPanel"));
  EXPECT_EQ(game.LabelText("exitQuestionText"), "Quit the game?");
  EXPECT_EQ(game.LabelText("exitYesText"), "Yes");
  EXPECT_EQ(game.LabelText("exitNoText"), "No");
  EXPECT_TRUE(game.runtime.clock().held());

  // A second back answers No, and so does the No button; the title goes on.
  BackKey(game);
  EXPECT_FALSE(Shown(game, "exitPanel"));
  EXPECT_FALSE(game.runtime.clock().held());
  BackKey(game);
  ASSERT_TRUE(Shown(game, "exitPanel"));
  ASSERT_TRUE(game.Click("StartSceneBtn.CloseExit"));
  EXPECT_FALSE(Shown(game, "exitPanel"));
  game.Frames(2);
  EXPECT_FALSE(game.runtime.QuitRequested());
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);

  // The question comes back each time, and Yes quits.
  BackKey(game);
  ASSERT_TRUE(Shown(game, "exitPanel"));
  ASSERT_TRUE(game.Click("StartSceneBtn.ConfirmExit"));
  EXPECT_TRUE(game.runtime.QuitRequested());
}

TEST(TitleBackKey, AsksInThePlayersLanguage) {
  GameFixture game("ko");
  game.Boot();
  BackKey(game);
  EXPECT_TRUE(Shown(game, "exitPanel"));
  EXPECT_EQ(game.LabelText("exitQuestionText"), "게임을 종료할까요?");
  EXPECT_EQ(game.LabelText("exitYesText"), "예");
}

// Whatever lies on top of the title is closed by the back key before it asks anything.
TEST(TitleBackKey, ClosesWhatLiesOnTopFirst) {
  struct Case {
    const char* what;
    std::function<void(GameFixture&)> open;
    const char* panel;
  };
  const auto click = [](const char* binding) {
    return [binding](GameFixture& game) { ASSERT_TRUE(game.Click(binding)); };
  };
  const Case cases[] = {
      {"settings", click("StartSceneBtn.SettingBtn"), "settingPopupPanel"},
      {"language",
       [](GameFixture& game) {
         ASSERT_TRUE(game.Click("StartSceneBtn.SettingBtn"));
         ASSERT_TRUE(game.Click("SettingPopup.ShowLanguage"));
       },
       "languagePopupPanel"},
      {"update",
       [](GameFixture& game) {
         auto* check = game.runtime.FindObjectOfType<services::VersionCheck>();
         ASSERT_NE(check, nullptr);
         check->popupVersionChecker->SetActive(true);
       },
       "popupVersionChecker"},
      {"new-game question",
       [](GameFixture& game) {
         game.store.SetString("antData", R"([{"ID":1,"X":30,"Y":24,"HP":50.0,"TYPE":0}])");
         ASSERT_TRUE(game.Click("StartSceneBtn.StartGame"));
       },
       "newGamePanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture game;
    game.Boot();
    c.open(game);
    game.Frames(1);
    ASSERT_TRUE(Shown(game, c.panel));
    BackKey(game);
    EXPECT_FALSE(Shown(game, c.panel));
    EXPECT_FALSE(Shown(game, "exitPanel"));
    // With the title bare again, the back key asks.
    BackKey(game);
    EXPECT_TRUE(Shown(game, "exitPanel"));
    EXPECT_FALSE(game.runtime.QuitRequested());
  }
}

}  // namespace
