// The settings popup: stored music and effects applied at scene start, the two switches, the
// popups, the language buttons and the boot guard, on the real title and on bare scenes.

#include <gtest/gtest.h>

#include "app/runner/dump.h"
#include "engine/json.h"
#include "engine/scene_type.h"
#include "scenes/settings_parts.h"
#include "support/game_fixture.h"
#include "ui/setting_popup.h"
#include "ui/sound.h"

namespace {

using testing_support::GameFixture;

// Boots the game in a fixture, presses buttons by binding name or calls the popup directly, and
// checks that the views of a setting agree: the popup's value, the stored integer, the label's
// word and the volumes of the tagged audio sources. Stored music and effect values read 0 for on
// and 1 for off. The popup reads the store when its scene starts, so tests write stored values
// before Boot or before loading the scene under test. The helpers look the popup up afresh,
// because a scene load replaces it.
ui::SettingPopup& Popup(GameFixture& game) {
  auto* popup = game.runtime.FindObjectOfType<ui::SettingPopup>();
  EXPECT_NE(popup, nullptr);
  return *popup;
}

// Gives one volume per tagged source, so comparing the whole vector also checks the number of
// sources: one for music, four for effects.
std::vector<float> Volumes(GameFixture& game, const char* tag) {
  std::vector<float> out;
  for (engine::AudioSource* source : ui::TaggedSources(game.runtime, tag))
    out.push_back(source->volume());
  return out;
}

// An empty reference counts as hidden, and so does a panel that is active itself but sits under an
// inactive parent.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

TEST(SettingPopup, FreshInstallHasMusicAndEffectsOnAtFullVolumeAndWritesNothing) {
  GameFixture game;
  game.Boot();
  ui::SettingPopup& popup = Popup(game);
  EXPECT_EQ(popup.music(), ui::kSoundOn);
  EXPECT_EQ(popup.effect(), ui::kSoundOn);
  EXPECT_EQ(game.LabelText("musicText"), "ON");
  EXPECT_EQ(game.LabelText("effectText"), "ON");
  EXPECT_EQ(Volumes(game, ui::kMusicTag), std::vector<float>{1.0f});
  // The parentheses make four elements of 1.0, one per effect source. Braces would make a list of
  // the two values 4 and 1.
  EXPECT_EQ(Volumes(game, ui::kEffectTag), std::vector<float>(4, 1.0f));
  // Having no value is different from having 0 here: the default of "on" is used without being
  // written to the store.
  EXPECT_FALSE(game.store.GetInt("music").has_value());
  EXPECT_FALSE(game.store.GetInt("effect").has_value());
  EXPECT_FALSE(Shown(popup.settingPopupPanel));
  EXPECT_FALSE(Shown(popup.languagePopupPanel));
}

TEST(SettingPopup, StoredOffIsAppliedAtSceneStartAndTheMusicNeverStartsLoud) {
  GameFixture game;
  // Written before Boot, because the popup of the first scene picks the values up as it starts.
  game.store.SetInt("music", 1);
  game.store.SetInt("effect", 1);
  game.Boot();
  ui::SettingPopup& popup = Popup(game);
  EXPECT_EQ(popup.music(), ui::kSoundOff);
  EXPECT_EQ(popup.effect(), ui::kSoundOff);
  EXPECT_EQ(game.LabelText("musicText"), "OFF");
  EXPECT_EQ(game.LabelText("effectText"), "OFF");
  EXPECT_EQ(Volumes(game, ui::kMusicTag), std::vector<float>{0.0f});
  EXPECT_EQ(Volumes(game, ui::kEffectTag), std::vector<float>(4, 0.0f));
}

TEST(SettingPopup, EachSwitchFlipsStoresAndFlushesAndTwoPressesComeBack) {
  struct Case {
    const char* binding;
    const char* key;
    const char* label;
    const char* tag;
  };
  // Each case gets its own fixture, so the effects switch is tried from a fresh install and not
  // from what the music case left in the store.
  for (const Case& c : {Case{"SettingPopup.OnOffMusic", "music", "musicText", ui::kMusicTag},
                        Case{"SettingPopup.OnOffEffect", "effect", "effectText", ui::kEffectTag}}) {
    SCOPED_TRACE(c.binding);
    GameFixture game;
    game.Boot();
    ASSERT_TRUE(game.Click("StartSceneBtn.SettingBtn"));
    // Counted after the panel is open, so the differences below belong to the switch alone: one
    // flush for each press.
    const int flushes = game.store.FlushCount();

    ASSERT_TRUE(game.Click(c.binding));
    EXPECT_EQ(game.store.GetInt(c.key), std::optional<std::int32_t>(1));
    EXPECT_EQ(game.store.FlushCount(), flushes + 1);
    EXPECT_EQ(game.LabelText(c.label), "OFF");
    for (float v : Volumes(game, c.tag)) EXPECT_EQ(v, 0.0f);

    ASSERT_TRUE(game.Click(c.binding));
    EXPECT_EQ(game.store.GetInt(c.key), std::optional<std::int32_t>(0));
    EXPECT_EQ(game.store.FlushCount(), flushes + 2);
    EXPECT_EQ(game.LabelText(c.label), "ON");
    for (float v : Volumes(game, c.tag)) EXPECT_EQ(v, 1.0f);
  }
}

// What an ON/OFF button shows of itself: its face and its word's colour.
struct SwitchLook {
  // Index of the button's sprite, or -1 when the button or its renderer is not found.
  int face;
  engine::Color ink;
  // Compares the red, green and blue of the ink and leaves alpha out, so a mere change in opacity
  // does not count as a different look.
  bool operator==(const SwitchLook& o) const {
    return face == o.face && ink.r == o.ink.r && ink.g == o.ink.g && ink.b == o.ink.b;
  }
};

// Starts from the word, because that is the object with a known name; the button's face is the
// sprite on its parent.
SwitchLook LookOf(GameFixture& game, const char* label) {
  engine::GameObject* word = game.runtime.FindByName(label);
  EXPECT_NE(word, nullptr) << label;
  if (!word || !word->parent()) return {-1, {}};
  const auto* face = word->parent()->GetComponent<engine::SpriteRenderer>();
  return {face ? face->index : -1, word->GetComponent<engine::Label>()->color};
}

// A player tells a switch that is on from one that is off by its look, not only by its word.
TEST(SettingPopup, OnAndOffLookDifferentOnEverySwitch) {
  struct Case {
    const char* binding;
    const char* label;
  };
  const Case cases[] = {{"SettingPopup.OnOffMusic", "musicText"},
                        {"SettingPopup.OnOffEffect", "effectText"},
                        {"SettingPopup.OnOffPlainSpiders", "plainSpidersText"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    GameFixture game;
    game.Boot();
    ASSERT_TRUE(game.Click("StartSceneBtn.SettingBtn"));
    // The starting word differs between cases: music and effects begin at ON, plain spiders at
    // OFF. It is kept to tell below which of the two looks is the "on" one.
    const std::string before = game.LabelText(c.label);
    const SwitchLook first = LookOf(game, c.label);
    ASSERT_TRUE(game.Click(c.binding));
    ASSERT_NE(game.LabelText(c.label), before);
    const SwitchLook flipped = LookOf(game, c.label);
    EXPECT_FALSE(first == flipped);
    ASSERT_TRUE(game.Click(c.binding));
    EXPECT_TRUE(LookOf(game, c.label) == first) << "flipped back, it looks as before";
    // Every switch that is on looks alike, and every one that is off.
    const SwitchLook on = before == "ON" ? first : flipped;
    // For plainSpidersText, before is "OFF", so the first look is the off one and the flipped look
    // the on one. For musicText it is the other way round.
    const SwitchLook off = before == "ON" ? flipped : first;
    // In the music case the second press has already put the switch back to ON, so this is the on
    // look in all three cases.
    const SwitchLook music = LookOf(game, "musicText");  // on after a fresh install
    EXPECT_TRUE(on == music);
    EXPECT_FALSE(off == music);
  }
}

TEST(SettingPopup, TheTwoPopupsShowOneAtATimeAndToggle) {
  GameFixture game;
  game.Boot();
  ui::SettingPopup& popup = Popup(game);
  popup.ShowSetting();
  EXPECT_TRUE(Shown(popup.settingPopupPanel));
  popup.ShowSetting();
  EXPECT_FALSE(Shown(popup.settingPopupPanel)) << "a second press closes it";

  // The panel was just closed by the second press, so it has to be opened again before its
  // language button can be clicked.
  popup.ShowSetting();
  ASSERT_TRUE(game.Click("SettingPopup.ShowLanguage"));
  EXPECT_FALSE(Shown(popup.settingPopupPanel));
  EXPECT_TRUE(Shown(popup.languagePopupPanel));
  // Called while the language popup is open, this swaps the two instead of stacking them.
  popup.ShowSetting();
  EXPECT_TRUE(Shown(popup.settingPopupPanel));
  EXPECT_FALSE(Shown(popup.languagePopupPanel));

  ASSERT_TRUE(game.Click("SettingPopup.CloseSetting"));
  EXPECT_FALSE(Shown(popup.settingPopupPanel));
  popup.ShowLanguage();
  ASSERT_TRUE(game.Click("SettingPopup.CloseLanguage"));
  EXPECT_FALSE(Shown(popup.languagePopupPanel));
  // While a popup is open the title's buttons below it take no tap.
  popup.ShowSetting();
  const engine::TouchItem* startGame = game.runtime.FindButton("StartSceneBtn.StartGame");
  ASSERT_NE(startGame, nullptr);
  EXPECT_NE(game.runtime.HitTest({0, -130}), startGame);
}

// The click has immediate and delayed effects: the id is stored, flushed and made current at once,
// while the scene load stays pending until the next frame. The checks before and after Frames(1)
// keep these two stages apart.
TEST(SettingPopup, ALanguageButtonStoresFlushesSwitchesAndReloadsTheScene) {
  struct Case {
    const char* binding;
    std::int32_t id;
    const char* marker;
    const char* newGame;
  };
  // The ids run from 1 to 4 and are the values kept under "Lang". Where newGame is null, the
  // title's label is not compared for that language.
  const Case cases[] = {
      {"SettingPopup.ChangeLanguageKR", 1, "krOn", "\xEC\x83\x88 \xEA\xB2\x8C\xEC\x9E\x84"},
      {"SettingPopup.ChangeLanguageCH", 2, "chOn", nullptr},
      {"SettingPopup.ChangeLanguageJP", 3, "jpOn", nullptr},
      {"SettingPopup.ChangeLanguageEN", 4, "enOn", "New game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    // The device language is Korean, so the first case picks the language already in use. It must
    // still store, flush and reload like the others.
    GameFixture game("ko");
    game.Boot();
    const int flushes = game.store.FlushCount();
    ui::SettingPopup& popup = Popup(game);
    // Held by handle and serial: the allocator may give the new popup the old one's address.
    const engine::Ref<ui::SettingPopup> before(&popup);
    const std::uint64_t beforeSerial = popup.Serial();
    popup.ShowLanguage();
    ASSERT_TRUE(game.Click(c.binding));
    EXPECT_EQ(game.store.GetInt("Lang"), std::optional<std::int32_t>(c.id));
    EXPECT_EQ(game.store.FlushCount(), flushes + 1);
    EXPECT_EQ(game.Language()->currentLanguageID, c.id);
    EXPECT_TRUE(game.runtime.LoadPending()) << "the scene is loaded afresh";
    game.Frames(1);
    EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
    // The reference named popup belongs to the old scene and must not be used from here on, hence
    // the new lookup.
    ui::SettingPopup& fresh = Popup(game);
    EXPECT_EQ(before.Get(), nullptr) << "the old scene's popup is gone";
    EXPECT_NE(fresh.Serial(), beforeSerial);
    EXPECT_FALSE(Shown(fresh.languagePopupPanel)) << "the new scene opens with its popups shut";
    if (c.newGame) {
      EXPECT_EQ(game.LabelText("startGameText"), c.newGame);
    }
    // Exactly the chosen language's marker is on.
    for (const char* marker : {"krOn", "chOn", "jpOn", "enOn"}) {
      engine::GameObject* object = nullptr;
      // Goes through the object list itself, so that markers switched off are found too, and
      // passes over objects that are no longer alive.
      for (auto& o : game.runtime.Objects())
        if (o->IsAlive() && o->name == marker) object = o.get();
      ASSERT_NE(object, nullptr) << marker;
      // Reads the marker's own flag, which does not depend on whether the panels around it are
      // shown; they are shut at this point.
      EXPECT_EQ(object->activeSelf(), std::string(marker) == c.marker) << marker;
    }
  }
}

// A stored language id that names no language is not taken: the device's language is used
// (so no label reads "Undefined") and its button is marked.
TEST(SettingPopup, AStoredLanguageIdWithoutAButtonFollowsTheDevice) {
  GameFixture game;
  // The valid ids end at 4, so 9 matches no button. The fixture's default device language then
  // gives 4, English.
  game.store.SetInt("Lang", 9);
  game.Boot();
  ui::SettingPopup& popup = Popup(game);
  EXPECT_EQ(ui::LanguageManager::Require().currentLanguageID, 4);
  EXPECT_FALSE(popup.krOn->activeSelf());
  EXPECT_TRUE(popup.enOn->activeSelf());
}

// A scene with nothing but the component and the two players: no labels, no language popup.
void BareScene(engine::Runtime& runtime) {
  engine::GameObject& root = runtime.CreateObject("root");
  runtime.CreateObject("SettingPopup").AddComponent<ui::SettingPopup>();
  ui::AttachSound(runtime, root);
}

TEST(SettingPopup, ASceneWithoutLabelsOrLanguagePopupStillSetsBothVolumes) {
  GameFixture game;
  game.runtime.RegisterScene("bare", BareScene);
  game.store.SetInt("Lang", 4);
  // Booting first creates the language manager. A bare scene loaded without it would be sent on to
  // the title, as the next test shows.
  game.Boot();
  // Changed after Boot, so the title's popup has already read its settings. The muted music below
  // can therefore only come from the bare scene's popup applying the store at its own start.
  game.store.SetInt("music", 1);
  game.store.SetInt("effect", 0);
  game.runtime.LoadSceneNow("bare");
  ASSERT_EQ(game.runtime.SceneName(), "bare");
  ui::SettingPopup& popup = Popup(game);
  EXPECT_EQ(popup.music(), ui::kSoundOff);
  EXPECT_EQ(Volumes(game, ui::kMusicTag), std::vector<float>{0.0f});
  EXPECT_EQ(Volumes(game, ui::kEffectTag), std::vector<float>(4, 1.0f));
  popup.OnOffMusic();  // no label to write to: only the volume and the store change
  EXPECT_EQ(Volumes(game, ui::kMusicTag), std::vector<float>{1.0f});
  EXPECT_EQ(game.store.GetInt("music"), std::optional<std::int32_t>(0));
  popup.ShowSetting();  // no panels: nothing to show, nothing thrown
  popup.ShowLanguage();
}

TEST(SettingPopup, ASceneStartedWithoutTheBootSceneGoesThroughItToTheTitle) {
  GameFixture game;
  game.runtime.RegisterScene("bare", BareScene);
  // No Boot came before, so this one call must run the whole detour: leave the bare scene, pass
  // through the boot scene and end on the title with a language manager in place.
  game.runtime.LoadSceneNow("bare");
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  EXPECT_NE(game.Language(), nullptr);
  EXPECT_EQ(game.LabelText("startGameText"), "New game");
}

TEST(SettingPopup, TheMapOffersMusicAndEffectsButNoLanguage) {
  GameFixture game;
  game.BootInto(engine::SceneType::MAP);
  ui::SettingPopup& popup = Popup(game);
  // The map's popup has an empty reference here, which is what the missing ShowLanguage button
  // below goes with.
  EXPECT_FALSE(popup.languagePopupPanel);
  ASSERT_TRUE(game.Click("SettingPopup.ShowSetting"));
  EXPECT_TRUE(Shown(popup.settingPopupPanel));
  EXPECT_EQ(game.runtime.FindButton("SettingPopup.ShowLanguage"), nullptr);
  ASSERT_TRUE(game.Click("SettingPopup.OnOffEffect"));
  EXPECT_EQ(game.store.GetInt("effect"), std::optional<std::int32_t>(1));
}

TEST(SettingPopup, APanelFilledForTheNestServesTheSwitches) {
  GameFixture game;
  game.runtime.RegisterScene("nestlike", [](engine::Runtime& runtime) {
    engine::GameObject& canvas = runtime.CreateObject("Canvas");
    canvas.SetLayer(engine::Layer::Canvas);
    engine::GameObject& panel = runtime.CreateObject("settingPanel", &canvas);
    scenes::FillSettingPanel(panel, {560, 520}, true);
    // Hidden before the scene starts, so the test covers a popup whose panel is inactive when the
    // stored values are applied.
    panel.SetActive(false);
    ui::AttachSound(runtime, canvas);
  });
  game.Boot();
  // The title has already started with effects on, so the OFF label below shows that this scene
  // read the store anew.
  game.store.SetInt("effect", 1);
  game.runtime.LoadSceneNow("nestlike");
  ui::SettingPopup& popup = Popup(game);
  EXPECT_EQ(game.LabelText("effectText"), "OFF") << "applied although the panel is hidden";
  popup.ShowSetting();
  ASSERT_TRUE(game.Click("SettingPopup.OnOffMusic"));
  EXPECT_EQ(game.LabelText("musicText"), "OFF");
  ASSERT_TRUE(game.Click("SettingPopup.CloseSetting"));
  EXPECT_FALSE(Shown(popup.settingPopupPanel));
}

TEST(SettingPopup, TheDumpReportsTheSettingsAsTheGameHoldsThem) {
  GameFixture game("ja");
  game.Boot();
  // Called directly on the popup, so no panel has to be opened first.
  Popup(game).OnOffMusic();
  Popup(game).OnOffPlainSpiders();
  const engine::Json dump = app::DumpState(game.runtime);
  ASSERT_TRUE(dump.contains("settings"));
  const engine::Json& settings = dump["settings"];
  // The two kinds of switch count in opposite ways: music at 1 is off, which is why musicVolume is
  // 0, while plainSpiders at 1 is on.
  EXPECT_EQ(settings["music"], 1);
  EXPECT_EQ(settings["effect"], 0);
  EXPECT_EQ(settings["Lang"], 3) << "the language in use, chosen from the device";
  EXPECT_EQ(settings["musicVolume"], 0.0f);
  EXPECT_EQ(settings["effectVolume"], 1.0f);
  EXPECT_EQ(settings["debugOverlays"], false);
  EXPECT_EQ(settings["plainSpiders"], 1);
}

}  // namespace
