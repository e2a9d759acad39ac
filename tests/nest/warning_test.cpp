/*
 * Checks the popup that shows warnings: a message sets its text at once, the box comes up 0.1 s
 * later, and it goes after a stay or on a tap. Messages are raised on behalf of a component, so
 * the fixture boots the title and borrows one there as the caller. The tests move time on with
 * Frames and Seconds, at 60 frames a second, which makes six frames the whole delay. The last two
 * tests build their own games, because they need other scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene_type.h"
#include "support/game_fixture.h"
#include "ui/ctrl_show_wng_msg.h"

namespace {

using testing_support::GameFixture;

// The title's popup, with the warnings shown on behalf of a component of the title.
class WarningTest : public ::testing::Test {
 protected:
  WarningTest() {
    game.Boot();
    // Which component is taken does not matter, as it only lends its object to the message. The
    // pointer belongs to the title scene, so a test that uses it must not load another.
    caller = game.runtime.FindByName("StartSceneBtn")->GetComponents<engine::Component>().front();
  }
  ui::CtrlShowWngMsg& popup() { return *game.Warning(); }
  GameFixture game;
  engine::Component* caller = nullptr;
};

TEST_F(WarningTest, BoxIsHiddenAtStartAndShowsItsText0Point1SecondsAfterTheMessage) {
  EXPECT_FALSE(game.WarningShown());
  ui::ShowMessage(*caller, "first");
  EXPECT_EQ(game.WarningText(), "first");
  EXPECT_FALSE(game.WarningShown());
  // Five frames are about 0.083 s, just short of the delay.
  game.Frames(5);
  EXPECT_FALSE(game.WarningShown());
  game.Frames(1);  // 6 frames of 1/60 s gather 0.1 s
  EXPECT_TRUE(game.WarningShown());
}

TEST_F(WarningTest, EachMessageHidesTheBoxFirstEvenWhenItIsUp) {
  ui::ShowMessage(*caller, "first");
  game.Frames(6);
  ASSERT_TRUE(game.WarningShown());
  ui::ShowMessage(*caller, "second");
  // Checked with no frame in between: the call itself hides the box and changes the text, and the
  // delay then starts over.
  EXPECT_FALSE(game.WarningShown());
  EXPECT_EQ(game.WarningText(), "second");
  game.Frames(6);
  EXPECT_TRUE(game.WarningShown());
}

// The second message does not cancel the first one's delay. After 3 + 2 frames the box is still
// hidden; the sixth shows it, though the second message is only three frames old. There is one
// text, so the later words are what appear.
TEST_F(WarningTest, TwoWarnings0Point05ApartShowTheSecondTextWhenTheFirstIsDue) {
  ui::ShowMessage(*caller, "first");
  game.Frames(3);
  ui::ShowMessage(*caller, "second");
  game.Frames(2);
  EXPECT_FALSE(game.WarningShown());
  game.Frames(1);  // 0.1 s after the first call
  EXPECT_TRUE(game.WarningShown());
  EXPECT_EQ(game.WarningText(), "second");
}

// The popup keeps the interface's time, not the nest's: a warning raised while the game stands
// still (a save refused while paused) shows as soon as it would while playing.
TEST_F(WarningTest, WhileTheGameStandsStillTheBoxShowsOnTheInterfacesTime) {
  const struct {
    const char* name;
    void (*stop)(engine::Clock&);
  } cases[] = {
      {"paused", [](engine::Clock& c) { c.timeScale = 0; }},
      {"held by a question", [](engine::Clock& c) { c.Hold(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Clock& clock = game.runtime.clock();
    // The clock is stopped before the message is raised, so the whole delay has to pass while the
    // game stands still.
    c.stop(clock);
    ui::ShowMessage(*caller, c.name);
    EXPECT_EQ(game.WarningText(), c.name);
    game.Frames(5);
    EXPECT_FALSE(game.WarningShown());
    game.Frames(1);
    EXPECT_TRUE(game.WarningShown());
    // It closes on the same time too.
    game.Seconds(ui::CtrlShowWngMsg::kShownSeconds + 0.1);
    EXPECT_FALSE(game.WarningShown());
    // One game serves both cases, so both kinds of stop are undone whichever was used, and the
    // next case starts with a running clock.
    clock.timeScale = 1;
    clock.Release();
  }
}

// The delay lives with the caller's object. Destroyed after three frames, it never reaches the
// sixth, so the box stays hidden, while the text remains because it was set at once.
TEST_F(WarningTest, MessageEndsWithTheObjectThatShowedIt) {
  engine::GameObject& shortLived = game.runtime.CreateObject("caller");
  auto& owner = shortLived.AddComponent<engine::Component>();
  ui::ShowMessage(owner, "orphan");
  game.Frames(3);
  game.runtime.Destroy(shortLived);
  game.Frames(30);
  EXPECT_FALSE(game.WarningShown());
  EXPECT_EQ(game.WarningText(), "orphan");
}

TEST_F(WarningTest, BoxClosesByItselfAfterAWhileOrWhenTapped) {
  ui::ShowMessage(*caller, "timed");
  game.Frames(6);
  ASSERT_TRUE(game.WarningShown());
  // Looks 0.1 s before the stay ends; the 0.2 s that follow lead to 0.1 s past it.
  game.Seconds(ui::CtrlShowWngMsg::kShownSeconds - 0.1);
  EXPECT_TRUE(game.WarningShown());
  game.Seconds(0.2);
  EXPECT_FALSE(game.WarningShown());

  ui::ShowMessage(*caller, "tapped");
  game.Frames(6);
  ASSERT_TRUE(game.WarningShown());
  auto* touch = popup().aMsgBox->GetComponent<engine::TouchItem>();
  ASSERT_NE(touch, nullptr);
  // The rectangle's x and y are its centre, so the hit test below asks about the middle of the
  // box.
  const engine::Rect box = touch->CanvasRect();
  EXPECT_EQ(game.runtime.HitTest({box.x, box.y}), touch);  // nothing lies over the box
  touch->Tap();
  EXPECT_FALSE(game.WarningShown());
  // A new message later starts a fresh stay.
  ui::ShowMessage(*caller, "again");
  game.Frames(6);
  game.Seconds(1);
  EXPECT_TRUE(game.WarningShown());
}

// The key is looked up in the language set at that moment, so switching it changes the next
// warning. Values fill the text's gaps, here 20, and an unknown key gives "Undefined" instead of
// failing.
TEST_F(WarningTest, WarningOfAKeyIsItsTextFilledWithTheCallersValues) {
  ui::ShowWarning(*caller, "MAX_FOOD_LIMIT", 20);
  EXPECT_EQ(game.WarningText(), "The nest can hold at most 20 pieces of food.");
  game.Language()->currentLanguageID = ui::kKorean;
  ui::ShowWarning(*caller, "NO_HAVE_STAR");
  EXPECT_EQ(game.WarningText(), "별이 부족해요.");
  ui::ShowWarning(*caller, "NO_SUCH_MESSAGE");
  EXPECT_EQ(game.WarningText(), "Undefined");
}

TEST(WarningWithoutPopup, IsALogLineAndNothingElse) {
  engine::Log::SetEcho(false);
  // The log is shared by the whole process, so lines left by earlier tests are dropped first; one
  // of them could otherwise satisfy the search below.
  engine::Log::ClearRecent();
  GameFixture game;
  game.Boot();
  // A scene that builds nothing, and so has no popup to show the warning.
  game.runtime.RegisterScene("bare", [](engine::Runtime&) {});
  game.runtime.LoadSceneNow("bare");
  engine::GameObject& holder = game.runtime.CreateObject("caller");
  auto& owner = holder.AddComponent<engine::Component>();
  EXPECT_NO_THROW(ui::ShowWarning(owner, "NOT_SAVE_DATA"));
  auto lines = engine::Log::Recent();
  // The word has to be spelled here exactly as the log line spells it.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
    return l.text.find("warnigmsg") != std::string::npos;
  }));
}

TEST(WarningInEveryScene, TheTitleTheNestAndTheMapEachCarryOnePopup) {
  for (const std::string& scene :
       {engine::SceneType::START, engine::SceneType::MAIN, engine::SceneType::MAP}) {
    SCOPED_TRACE(scene);
    GameFixture game;
    game.BootInto(scene);
    // Counts by tag, so a second popup in a scene fails as well as a missing one.
    EXPECT_EQ(game.runtime.FindAllWithTag(ui::kWarningTag).size(), 1u);
    ASSERT_NE(game.Warning(), nullptr);
    EXPECT_FALSE(game.WarningShown());
  }
}

}  // namespace
