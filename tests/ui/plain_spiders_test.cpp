// The "plain spiders" setting: spiders drawn as a beetle, switched for the spiders already in
// the nest, kept across runs, and never touching what the nest saves about them.

#include "ui/plain_spiders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "art/art.h"
#include "engine/components.h"
#include "engine/scene_type.h"
#include "frame/save_load_manager.h"
#include "nest/enemy_item.h"
#include "nest/enemy_manager.h"
#include "support/game_fixture.h"
#include "ui/how_to_play.h"
#include "ui/setting_popup.h"

namespace {

using nest::EnemyType;
using testing_support::GameFixture;

// A nest opened as a new game by a player who has seen the how-to-play card.
struct Nest : GameFixture {
  explicit Nest(bool plain = false, bool continued = false) {
    store.SetInt(ui::kHowToPlayKey, 1);
    if (plain) store.SetInt(ui::kPlainSpidersKey, 1);
    Open(continued);
  }
  void Open(bool continued) {
    Boot();
    EXPECT_TRUE(Click(continued ? "StartSceneBtn.Continue" : "StartSceneBtn.StartGame"));
    Frames(2);
    EXPECT_EQ(runtime.SceneName(), engine::SceneType::MAIN);
  }
  nest::EnemyItem& Add(EnemyType type) {
    nest::EnemyItem* enemy = nest::EnemyManager::Require().AddEnemy(type);
    if (!enemy) throw std::runtime_error("no enemy was added");
    Frames(1);
    return *enemy;
  }
  bool Toggle() {
    return Click("PanelManager.ShowSettingPanel") && Click("SettingPopup.OnOffPlainSpiders");
  }
  ui::SettingPopup& Popup() { return *runtime.FindObjectOfType<ui::SettingPopup>(); }
};

// What a figure draws: its sprite and its two clips' frames.
struct Look {
  int sprite;
  std::vector<int> idle, action;
  bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
  auto list = [&out](const std::vector<int>& frames) {
    for (int f : frames) out << f << ' ';
  };
  out << "sprite " << look.sprite << ", idle ";
  list(look.idle);
  out << ", action ";
  list(look.action);
  return out;
}

Look LookOf(const nest::EnemyItem& enemy) {
  const engine::GameObject& figure = *enemy.backImg;
  const auto* animator = figure.GetComponent<engine::SpriteAnimator>();
  return {figure.GetComponent<engine::SpriteRenderer>()->index, animator->clips.at("Idle").frames,
          animator->clips.at("Action").frames};
}

bool DrawsWithin(const nest::EnemyItem& enemy, int first) {
  const Look look = LookOf(enemy);
  auto in = [first](int f) { return f >= first && f < first + 3; };
  return in(look.sprite) && std::all_of(look.idle.begin(), look.idle.end(), in) &&
         std::all_of(look.action.begin(), look.action.end(), in);
}

TEST(PlainSpiders, TheSettingRedrawsSpidersAlreadyInTheNestAndBackLeavingOtherKinds) {
  Nest nest;
  nest::EnemyItem& spider = nest.Add(EnemyType::spider);
  nest::EnemyItem& grasshopper = nest.Add(EnemyType::caelifera);
  const Look grasshopperLook = LookOf(grasshopper);
  EXPECT_EQ(LookOf(spider), (Look{LookOf(spider).sprite, {6, 7}, {6, 8}}));
  EXPECT_TRUE(DrawsWithin(spider, ui::kSpiderSprite));
  EXPECT_EQ(nest.Popup().plainSpidersText->text, "OFF");

  ASSERT_TRUE(nest.Toggle());
  EXPECT_EQ(nest.store.GetInt(ui::kPlainSpidersKey), 1);
  EXPECT_EQ(nest.Popup().plainSpidersText->text, "ON");
  EXPECT_EQ(LookOf(spider), (Look{LookOf(spider).sprite, {9, 10}, {9, 11}}));
  EXPECT_TRUE(DrawsWithin(spider, ui::kPlainSpiderSprite));
  nest.Frames(30);  // the animation goes on with the beetle's frames
  EXPECT_TRUE(DrawsWithin(spider, ui::kPlainSpiderSprite));
  EXPECT_EQ(LookOf(grasshopper), grasshopperLook);
  EXPECT_EQ(spider.enemyType->type, EnemyType::spider);

  // A spider arriving while the setting is on comes as a beetle.
  nest::EnemyItem& late = nest.Add(EnemyType::spider);
  EXPECT_TRUE(DrawsWithin(late, ui::kPlainSpiderSprite));

  ASSERT_TRUE(nest.Click("SettingPopup.OnOffPlainSpiders"));
  EXPECT_EQ(nest.store.GetInt(ui::kPlainSpidersKey), 0);
  EXPECT_EQ(nest.Popup().plainSpidersText->text, "OFF");
  for (nest::EnemyItem* s : {&spider, &late}) {
    EXPECT_EQ(LookOf(*s).idle, (std::vector<int>{6, 7}));
    EXPECT_EQ(LookOf(*s).action, (std::vector<int>{6, 8}));
    EXPECT_TRUE(DrawsWithin(*s, ui::kSpiderSprite));
  }
}

TEST(PlainSpiders, TheSavedEnemiesAreTheSameWithTheSettingOnOrOff) {
  Nest nest;
  nest.Add(EnemyType::spider);
  nest.Add(EnemyType::larva);
  nest.runtime.clock().timeScale = 0;  // nobody moves between the two saves
  nest::EnemyManager::Require().Save();
  const std::string off = nest.store.GetString(nest::kEnemyDataKey);
  ASSERT_FALSE(off.empty());
  ASSERT_TRUE(nest.Toggle());
  nest::EnemyManager::Require().Save();
  EXPECT_EQ(nest.store.GetString(nest::kEnemyDataKey), off);
}

TEST(PlainSpiders, TheSettingIsKeptAcrossRunsAndDrawsLoadedSpidersAsBeetles) {
  // The first run switches it on in the title's settings and saves a nest with a spider.
  // What its store holds is all that the next run gets (the managers are one per process, so
  // the first run ends before the next starts).
  std::vector<std::pair<std::string, std::optional<std::int32_t>>> kept;
  std::vector<std::string> texts;
  {
    Nest first;
    first.Add(EnemyType::spider);
    frame::SaveLoadManager::Require().Save();
    first.runtime.LoadSceneNow(engine::SceneType::START);
    ASSERT_TRUE(first.Click("StartSceneBtn.SettingBtn"));
    ASSERT_TRUE(first.Click("SettingPopup.OnOffPlainSpiders"));
    EXPECT_EQ(first.Popup().plainSpiders(), 1);
    for (const auto& [key, value] : first.store.Entries()) {
      kept.emplace_back(key, first.store.GetInt(key));
      texts.push_back(value);
    }
  }
  GameFixture next;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].second)
      next.store.SetInt(kept[i].first, *kept[i].second);
    else
      next.store.SetString(kept[i].first, texts[i]);
  }
  next.Boot();
  next.Frames(1);
  ASSERT_EQ(next.runtime.SceneName(), engine::SceneType::START);
  ui::SettingPopup& title = *next.runtime.FindObjectOfType<ui::SettingPopup>();
  EXPECT_EQ(title.plainSpiders(), 1);
  EXPECT_EQ(title.plainSpidersText->text, "ON");
  ASSERT_TRUE(next.Click("StartSceneBtn.Continue"));
  next.Frames(2);
  const auto& enemies = nest::EnemyManager::Require().enemys;
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0]->enemyType->type, EnemyType::spider);
  EXPECT_TRUE(DrawsWithin(*enemies[0], ui::kPlainSpiderSprite));
}

TEST(PlainSpiders, TheBeetleHasThreeFramesOfTheSpidersSizeThatDifferFromEachOther) {
  const engine::SpriteCollection enemies = art::PaintEnemies();
  ASSERT_EQ(enemies.sprites.size(), static_cast<std::size_t>(ui::kPlainSpiderSprite + 3));
  auto opaque = [](const engine::Image& image) {
    int n = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) n += image.rgba[i] > 0 ? 1 : 0;
    return n;
  };
  for (int frame = 0; frame < 3; ++frame) {
    const engine::Image& spider = enemies.sprites[static_cast<std::size_t>(6 + frame)];
    const engine::Image& beetle =
        enemies.sprites[static_cast<std::size_t>(ui::kPlainSpiderSprite + frame)];
    EXPECT_EQ(beetle.width, spider.width);
    EXPECT_EQ(beetle.height, spider.height);
    EXPECT_NE(beetle.rgba, spider.rgba);
    // A figure of a size close to the spider's, not a speck or a full square.
    EXPECT_GT(opaque(beetle), opaque(spider) / 2) << frame;
    EXPECT_LT(opaque(beetle), beetle.width * beetle.height * 3 / 4) << frame;
  }
  const auto& base = enemies.sprites[ui::kPlainSpiderSprite];
  EXPECT_NE(enemies.sprites[ui::kPlainSpiderSprite + 1].rgba, base.rgba) << "the idle step";
  EXPECT_NE(enemies.sprites[ui::kPlainSpiderSprite + 2].rgba, base.rgba) << "the attack";
}

}  // namespace
