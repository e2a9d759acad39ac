// The game's sound: its files decode in SDL2_mixer, effects go to the tagged player, the music
// runs on across scenes, and buttons click.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/scene_type.h"
#include "engine/sdl/sdl_audio.h"
#include "scenes/settings_parts.h"
#include "support/game_fixture.h"
#include "ui/sound.h"

namespace {

using testing_support::GameFixture;

// Checks the sound from the files up to the buttons: clips are loaded through the real SDL audio
// class, while the other playback tests count plays on the fixture's fake backend. An effect is
// asked for by name, reaches the player found by its tag and is given to one of that player's four
// sources in turn. The music has a source of its own that outlives scene loads. Play counts are
// mostly compared with a count taken beforehand, since booting may already have played something.
ui::EffectPlayer* Effects(GameFixture& game) {
  engine::GameObject* holder = game.runtime.FindWithTag(ui::kEffectTag);
  return holder ? holder->GetComponent<ui::EffectPlayer>() : nullptr;
}

TEST(GameSound, EveryFileDecodesAndAllStaySmall) {
  // The dummy driver lets the test run on a machine without a sound device. The override priority
  // beats an SDL_AUDIODRIVER environment variable, and the hint has to be set before the audio is
  // opened.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  engine::Log::SetEcho(false);
  engine::Log::ClearRecent();
  std::uintmax_t bytes = 0;
  {
    // Lives in an inner block so that it is destroyed before the driver hint is reset and the log
    // is read.
    engine::sdl::SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    const std::string dir = testing_support::SourceAssetDir() + "/audio/";
    std::vector<std::string> files{ui::kMusicClip};
    for (std::string_view name : ui::EffectNames()) files.push_back(ui::EffectClip(name));
    for (const std::string& file : files) {
      SCOPED_TRACE(file);
      EXPECT_GE(audio.LoadClip(dir + file), 0);
      bytes += std::filesystem::file_size(dir + file);
    }
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  // The log was cleared at the start, so an error found here was logged during this test, even if
  // the clip's return value looked fine.
  for (const engine::LogLine& line : engine::Log::Recent())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  // The limit covers the music and all effects together: 2 MiB, or 2,097,152 bytes.
  EXPECT_LT(bytes, 2u * 1024 * 1024);
}

TEST(GameSound, EffectsHaveDistinctFilesAndUnknownNamesNone) {
  // A set drops duplicates, so equal sizes mean that no two effect names share a file.
  std::set<std::string> clips;
  for (std::string_view name : ui::EffectNames()) clips.insert(ui::EffectClip(name));
  EXPECT_EQ(clips.size(), ui::EffectNames().size());
  EXPECT_EQ(ui::EffectClip("dig"), "effect_dig.ogg");
  EXPECT_EQ(ui::EffectClip("Dig"), "");
}

TEST(GameSound, EffectsGoToTheTaggedPlayerInTurnAndOverlap) {
  GameFixture game;
  game.Boot();
  ui::EffectPlayer* player = Effects(game);
  ASSERT_NE(player, nullptr);
  const auto sources = ui::TaggedSources(game.runtime, ui::kEffectTag);
  ASSERT_EQ(sources.size(), 4u);
  const int before = game.backend.audio.plays;
  for (int i = 0; i < 5; ++i) ui::PlayEffect(game.runtime, ui::effect::kDig);
  EXPECT_EQ(game.backend.audio.plays, before + 5);
  EXPECT_EQ(player->last(), "dig");
  // Four voices in turn: the fifth effect goes back to the first.
  EXPECT_EQ(sources[0]->PlayCount(), 2);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(sources[i]->PlayCount(), 1);

  // Cleared so that the last line read below must come from the unknown name.
  engine::Log::ClearRecent();
  ui::PlayEffect(game.runtime, "trumpet");
  EXPECT_EQ(game.backend.audio.plays, before + 5) << "an unknown effect plays nothing";
  ASSERT_FALSE(engine::Log::Recent().empty());
  EXPECT_EQ(engine::Log::Recent().back().text, "no sound effect named trumpet");
}

TEST(GameSound, WithoutAnEffectPlayerNothingPlaysAndNothingBreaks) {
  GameFixture game;
  game.runtime.RegisterScene("silent", [](engine::Runtime&) {});
  // Loaded without Boot, so no music has started and the play count can be compared with exactly
  // 0.
  game.runtime.LoadSceneNow("silent");
  ui::PlayEffect(game.runtime, ui::effect::kWarning);
  EXPECT_EQ(game.backend.audio.plays, 0);
}

TEST(GameSound, TheMusicStartsOnceAndRunsOnThroughSceneChanges) {
  GameFixture game;
  game.Boot();
  const auto music = ui::TaggedSources(game.runtime, ui::kMusicTag);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_TRUE(music[0]->loop);
  EXPECT_EQ(music[0]->clipPath, ui::kMusicClip);
  EXPECT_EQ(music[0]->PlayCount(), 1);
  game.runtime.LoadSceneNow(engine::SceneType::MAP);
  game.runtime.LoadSceneNow(engine::SceneType::START);
  const auto after = ui::TaggedSources(game.runtime, ui::kMusicTag);
  ASSERT_EQ(after.size(), 1u) << "one player for the whole run";
  // Compares pointers: the source must be the same object, not a new one with the same clip.
  EXPECT_EQ(after[0], music[0]);
  EXPECT_EQ(after[0]->PlayCount(), 1) << "not restarted by the loads";
}

TEST(GameSound, ButtonsClickOnceEachAlsoWhenSoundIsAttachedTwice) {
  GameFixture game;
  game.Boot();
  ui::EffectPlayer* player = Effects(game);
  ASSERT_NE(player, nullptr);
  engine::GameObject* canvas = game.runtime.FindByName("Canvas");
  ASSERT_NE(canvas, nullptr);
  // The title's sound is already attached, so this is the second time for the same canvas. A
  // second click handler on a button would raise the count by 2 instead of 1.
  ui::AttachSound(game.runtime, *canvas);
  const int before = player->played();
  ASSERT_TRUE(game.Click("StartSceneBtn.SettingBtn"));
  EXPECT_EQ(player->played(), before + 1);
  EXPECT_EQ(player->last(), "button");
  EXPECT_TRUE(game.runtime.FindButton("SettingPopup.OnOffMusic")) << "and the button still works";
  engine::Button* off = game.runtime.FindButton("SettingPopup.OnOffEffect");
  ASSERT_NE(off, nullptr);
  off->interactable = false;
  // Tapped directly on the button, so it is the button itself that has to refuse.
  off->Tap();
  EXPECT_EQ(player->played(), before + 1) << "a button that cannot be pressed makes no sound";
}

}  // namespace
