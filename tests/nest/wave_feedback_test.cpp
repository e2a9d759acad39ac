// What the nest shows as things happen: the wave's banner and marked columns, arrows to what is
// out of view, the news of deaths, cleared waves and combinations, the light of a new ant, the
// move command's flag, hit-point bars kept apart, and food refused with a reason.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "ants/childbirth_btn.h"
#include "ants/choice_manager.h"
#include "engine/scene_type.h"
#include "frame/nest_fixture.h"
#include "frame/save_load_manager.h"
#include "nest/day_manager.h"
#include "nest/edge_arrows.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "nest/hp_bar_layout.h"
#include "nest/move_flag.h"
#include "nest/nest_news.h"
#include "nest/wave_banner.h"
#include "scenes/nest_feedback.h"
#include "terrain/soil_manager.h"
#include "ui/ctrl_show_wng_msg.h"

namespace {

using ants::AntTypeS;
using engine::Rect;
using engine::Vec2;
using frame_test::NestGame;
using frame_test::State;
using nest::EnemyType;

// ---------------------------------------------------------------- rules without a scene

TEST(EdgeArrowRule, AnArrowStandsOnTheInsetBorderWhereTheLineToTheTargetLeavesTheView) {
  // With the inset of 44 used below, arrows stand on x -316..316 and y -356..396. Whether a target
  // is inside is judged by the full view instead, so the corner (360, 440) gets no arrow although
  // it lies beyond the inset border.
  const Rect view{0, 20, 720, 840};  // x -360..360, y -400..440
  struct Case {
    const char* name;
    Vec2 target;
    bool arrow;
    Vec2 at;
    float degrees;
  };
  // Angles run counter-clockwise from the right. In the last case the line from the view's centre
  // (0, 20) goes 3160 right and 1440 up. It meets the right side at a tenth of its length, at y 20
  // + 144 = 164, before it could reach the top, and its angle is atan(1440 / 3160), about 24.5
  // degrees.
  const Case cases[] = {
      {"inside", {100, 100}, false, {}, 0},
      {"on the border counts as inside", {360, 440}, false, {}, 0},
      {"far right", {2000, 20}, true, {316, 20}, 0},
      {"far left", {-900, 20}, true, {-316, 20}, 180},
      {"straight up", {0, 3000}, true, {0, 396}, 90},
      {"straight down", {0, -5000}, true, {0, -356}, -90},
      {"up and right, leaves through the right side", {3160, 1460}, true, {316, 164}, 24.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto place = nest::PlaceEdgeArrow(c.target, view, 44);
    ASSERT_EQ(place.has_value(), c.arrow);
    // No place means no arrow, and the line above has already checked that this was expected, so
    // there is nothing left to compare.
    if (!place) continue;
    EXPECT_NEAR(place->at.x, c.at.x, 0.5f);
    EXPECT_NEAR(place->at.y, c.at.y, 0.5f);
    EXPECT_NEAR(place->degrees, c.degrees, 0.05f);
  }
}

bool BarsOverlap(Vec2 a, Vec2 b) {
  // The points are taken as the bars' centres, so two bars of equal size overlap when they are
  // closer than one full box on both axes. The comparison is strict: bars that just touch do not
  // count as overlapping.
  return std::abs(a.x - b.x) < nest::kBarBox.x && std::abs(a.y - b.y) < nest::kBarBox.y;
}

TEST(HpBarRule, BarsOfFightersInOneCellNeverOverlap) {
  const Vec2 cell{96, -480};
  struct Case {
    const char* name;
    std::vector<nest::BarSlot> bars;
  };
  // A slot holds the owner's position, the offset the bar would like, and the direction it gives
  // way in: 1 for upwards, -1 for downwards.
  const Case cases[] = {
      {"an enemy and an ant", {{cell, nest::kEnemyBarOffset, 1}, {cell, nest::kAntBarOffset, -1}}},
      {"an enemy and three ants, one a little aside",
       {{cell, nest::kEnemyBarOffset, 1},
        {cell, nest::kAntBarOffset, -1},
        {cell, nest::kAntBarOffset, -1},
        {{cell.x + 30, cell.y}, nest::kAntBarOffset, -1}}},
      {"two enemies on one ant",
       {{cell, nest::kEnemyBarOffset, 1},
        {{cell.x + 10, cell.y}, nest::kEnemyBarOffset, 1},
        {cell, nest::kAntBarOffset, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> offsets = nest::StackBars(c.bars);
    // Offsets come back one for each bar and in the order of the input, which is what lets the
    // loop pair them by index.
    ASSERT_EQ(offsets.size(), c.bars.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      const Vec2 a{c.bars[i].owner.x, c.bars[i].owner.y + offsets[i]};
      // A bar gives way only outwards: an enemy's stays over the figure, an ant's under it.
      EXPECT_GE(offsets[i] * c.bars[i].away, c.bars[i].baseOffset * c.bars[i].away);
      // Looking only at earlier bars still covers each pair once.
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(BarsOverlap(a, {c.bars[j].owner.x, c.bars[j].owner.y + offsets[j]}))
            << "bars " << j << " and " << i;
    }
  }
}

TEST(HpBarRule, BarsApartKeepTheirPlace) {
  // The two ants stand 96 apart, enough to keep their bars clear of each other, and the enemy's
  // bar lies above the point where the first ant's lies below. Nothing collides, so the base
  // offsets must come back unchanged.
  const std::vector<nest::BarSlot> bars{{{0, 0}, nest::kAntBarOffset, -1},
                                        {{96, 0}, nest::kAntBarOffset, -1},
                                        {{0, 0}, nest::kEnemyBarOffset, 1}};
  EXPECT_EQ(nest::StackBars(bars),
            (std::vector<float>{nest::kAntBarOffset, nest::kAntBarOffset, nest::kEnemyBarOffset}));
}

// The stacking rule read plainly: each bar tries outwards from its base offset and takes the
// first place that touches no bar placed before it, looking at every one of them.
std::vector<float> StackBarsLookingAtAll(const std::vector<nest::BarSlot>& bars) {
  std::vector<float> offsets;
  std::vector<Vec2> placed;
  for (const nest::BarSlot& bar : bars) {
    float offset = bar.baseOffset;
    // Ends because each try moves the bar further out and only a finite number of bars are in the
    // way. That needs a direction other than 0; with 0 a blocked bar would be tried at the same
    // place for ever.
    for (;;) {
      const Vec2 at{bar.owner.x, bar.owner.y + offset};
      bool free = true;
      for (const Vec2 other : placed) free = free && !BarsOverlap(at, other);
      if (free) {
        placed.push_back(at);
        break;
      }
      // One box height plus 3 clears a bar that had the same place and leaves a gap of 3. The
      // offset grows by repeated addition, and the crowd test compares floats exactly, so a
      // stacker that multiplied the step out could differ in the last bits.
      offset += bar.away * (nest::kBarBox.y + 3);
    }
    offsets.push_back(offset);
  }
  return offsets;
}

TEST(HpBarRule, CrowdsStackAsIfEveryBarWereLookedAt) {
  // Crowds on and across cell edges (negative places too), fighters a few pixels apart, and one
  // stacker used frame after frame, as the nest uses it.
  std::mt19937 random(7);
  nest::BarStacker stacker;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::uniform_real_distribution<float> spread(-150, 150);
    std::uniform_int_distribution<int> cell(-3, 3), kind(0, 2);
    std::vector<nest::BarSlot> bars;
    const int count = 1 + round * 5;
    for (int i = 0; i < count; ++i) {
      const Vec2 at{static_cast<float>(cell(random)) * 96 + spread(random) / 8,
                    static_cast<float>(cell(random)) * 96 + spread(random) / 8};
      const int k = kind(random);
      bars.push_back(
          {at,
           k == 0 ? nest::kEnemyBarOffset : (k == 1 ? nest::kAntBarOffset : nest::kFoodBarOffset),
           k == 0 ? 1.0f : -1.0f});
    }
    const std::vector<float> expected = StackBarsLookingAtAll(bars);
    EXPECT_EQ(stacker.Stack(bars), expected);
    EXPECT_EQ(nest::StackBars(bars), expected);
    // The next frame: the same bars keep their places; one fighter a step aside moves the
    // stack as a fresh look would.
    EXPECT_EQ(stacker.Stack(bars), expected);
    bars.front().owner.x += 40;
    EXPECT_EQ(stacker.Stack(bars), StackBarsLookingAtAll(bars));
  }
}

// ---------------------------------------------------------------- the nest

class WaveNest : public NestGame {
 public:
  nest::DayManager& day() { return nest::DayManager::Require(); }
  nest::EnemyManager& enemies() { return nest::EnemyManager::Require(); }
  terrain::SoilManager& grid() { return terrain::SoilManager::Require(); }
  nest::WaveBanner& banner() { return *runtime.FindObjectOfType<nest::WaveBanner>(); }
  nest::NestNews& news() { return *runtime.FindObjectOfType<nest::NestNews>(); }
  nest::EdgeArrows& arrows() { return *runtime.FindObjectOfType<nest::EdgeArrows>(); }
  nest::MoveFlag& flag() { return *runtime.FindObjectOfType<nest::MoveFlag>(); }
  bool BannerShown() { return Shown(banner().banner); }
  int EnemyCount() {
    int n = 0;
    // The entries are references that may be empty, so the size of the list alone would not tell
    // how many enemies there are.
    for (const auto& enemy : enemies().enemys) n += enemy ? 1 : 0;
    return n;
  }
  std::string BannerText() { return banner().countText ? banner().countText->text : ""; }
  std::string Text(const std::string& key) { return ui::LanguageManager::Require().GetText(key); }
  std::string Name(AntTypeS type) {
    // Names are looked up by the kind's number: a kind whose number is 3 has the key "3_NAME".
    return Text(std::to_string(Assets::GameScript::Items::AntType::ToInt(type)) + "_NAME");
  }
  /// Runs the clock from `secondsLeft` to the day's end.
  void EndDayFrom(int secondsLeft) {
    day().SetLastDayTime(secondsLeft);
    // A day can end in two ways, and the loop stops at either: the day count goes up, or the clock
    // is set back to a full day because the same day is tried again. The frame limit, (2 + 2) * 70
    // = 280 for two seconds left, keeps a day that does not end from hanging the test.
    const std::int32_t dayNumber = user().dayCount();
    for (int i = 0; i < (secondsLeft + 2) * 70 && user().dayCount() == dayNumber &&
                    day().lastDayTime() != nest::DayManager::dayTime;
         ++i)
      Frames(1);
  }
  /// Puts the view's centre on a world point.
  void Look(Vec2 world) { runtime.camera().center = world; }
  Vec2 Seen(Vec2 world) { return runtime.camera().WorldToCanvas(world); }
  bool InView(Vec2 world) {
    // The comparison is made in canvas units, where the view has a fixed centre and size. As in
    // the arrow rule, a point on the border counts as in view.
    const Vec2 p = Seen(world);
    const Rect v = scenes::kNestView;
    return std::abs(p.x - v.x) <= v.width / 2 && std::abs(p.y - v.y) <= v.height / 2;
  }
};

TEST(WaveBanner, ShowsTheLastTenSecondsOfADayWithTheDaysCount) {
  WaveNest game;
  game.user().SetDayCount(3);
  game.day().SetLastDayTime(11);
  game.Frames(1);
  EXPECT_FALSE(game.BannerShown());
  EXPECT_TRUE(game.day().wavePlan().empty()) << "nothing is drawn before the banner time";

  game.day().SetLastDayTime(10);
  game.Frames(1);
  EXPECT_TRUE(game.BannerShown());
  // The wave has as many enemies as the day's number: three on day 3 here, four on day 4 in the
  // next test.
  EXPECT_EQ(game.day().wavePlan().size(), 3u);
  EXPECT_EQ(game.BannerText(), "Enemies coming: 3, in 10 s");
  EXPECT_EQ(game.banner().hintText->text, game.Text("WAVE_WHERE"));

  // Every enemy of the wave is in one of the marked columns, and so are they all.
  int marked = 0;
  // Enemies that share a column are told by one mark with a count, so the counts are added up
  // rather than the marks.
  for (const nest::WaveDrop& drop : game.banner().drops()) {
    EXPECT_GE(drop.column, 0);
    EXPECT_LT(drop.column, nest::kEnemyEntryColumns);
    EXPECT_EQ(drop.landingRow, 24) << "a new nest's floor is row 24";
    marked += drop.count;
  }
  EXPECT_EQ(marked, 3);

  // A second look at the same day draws nothing new.
  const std::vector<nest::WaveEntry> first = game.day().wavePlan();
  // Moving the clock from 10 to 4 stays within the banner time of the same day, so the text counts
  // down while the plan must keep its types and columns.
  game.day().SetLastDayTime(4);
  game.Frames(1);
  ASSERT_EQ(game.day().wavePlan().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(game.day().wavePlan()[i].type, first[i].type);
    EXPECT_EQ(game.day().wavePlan()[i].column, first[i].column);
  }
  EXPECT_EQ(game.BannerText(), "Enemies coming: 3, in 4 s");
}

TEST(WaveBanner, TheWaveDropsExactlyWhereAndAsItWasAnnounced) {
  WaveNest game;
  game.user().SetDayCount(4);
  game.day().SetLastDayTime(10);
  // No frame has run since the clock was set, yet the plan can already be read. It is copied
  // because the nest's own plan is empty once the wave has dropped, and the enemies are compared
  // with it after that.
  const std::vector<nest::WaveEntry> plan = game.day().wavePlan();
  ASSERT_EQ(plan.size(), 4u);
  // Closing the top of the first planned column moves its enemy by the entry rule, as the
  // marks show it.
  game.grid().getSoil(plan[0].column, 0)->SetState(State::filled);
  game.Frames(1);
  // The plan keeps the column that was drawn, and the entry rule turns it into the column really
  // used for the grid as it is now. Marks and enemies therefore both have to be compared through
  // this rule, not with the plan directly.
  const int moved = nest::EnemyEntryColumn(game.grid(), plan[0].column);
  // If the rule gave the same column again, the check of the marks would prove nothing about the
  // move.
  ASSERT_NE(moved, plan[0].column);
  bool markedThere = false;
  for (const nest::WaveDrop& drop : game.banner().drops())
    markedThere = markedThere || drop.column == moved;
  EXPECT_TRUE(markedThere);

  game.EndDayFrom(2);
  EXPECT_EQ(game.user().dayCount(), 5);
  game.Frames(1);
  EXPECT_FALSE(game.BannerShown());
  ASSERT_EQ(game.EnemyCount(), 4);
  for (std::size_t i = 0; i < plan.size(); ++i) {
    // Enemies are listed in the order of the plan, so entry i can be compared with enemy i.
    const nest::EnemyItem* enemy = game.enemies().enemys[i].Get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->enemyType->type, plan[i].type);
    EXPECT_EQ(enemy->X, nest::EnemyEntryColumn(game.grid(), plan[i].column)) << "enemy " << i;
  }
  // A plan is used up by its drop; left standing, it would be taken for the next day's wave.
  EXPECT_TRUE(game.day().wavePlan().empty());
}

TEST(WaveBanner, WithEnemiesLeftNothingIsDrawnTheBannerCountsThemAndTheWaveComesIfTheyGo) {
  WaveNest game;
  game.user().SetDayCount(2);
  game.enemies().AddEnemyAt(EnemyType::spider, 5);
  game.enemies().AddEnemyAt(EnemyType::larva, 12);
  game.day().SetLastDayTime(10);
  game.Frames(1);
  EXPECT_TRUE(game.BannerShown());
  EXPECT_TRUE(game.day().wavePlan().empty()) << "no wave is drawn while enemies are left";
  EXPECT_TRUE(game.banner().drops().empty());
  EXPECT_EQ(game.BannerText(), ui::LanguageManager::Require().Format("WAVE_REMAINING", 2, 10));
  EXPECT_EQ(game.banner().hintText->text, game.Text("WAVE_BLOCKED_FIND"));
  // The arrows lead to both, below the banner, where nothing covers them.
  game.Look(terrain::CellPosition(55, 60).xy());
  game.Frames(1);
  const engine::GameObject& box = *game.banner().banner;
  const float bannerBottom =
      box.WorldPosition().y - box.GetComponent<engine::SpriteRenderer>()->size.y / 2;
  ASSERT_EQ(game.arrows().ShownArrows().size(), 2u);
  for (const engine::GameObject* arrow : game.arrows().ShownArrows())
    EXPECT_LT(arrow->localPosition().y + game.arrows().size / 2, bannerBottom);

  // Beaten during the banner: the banner says the wave comes, with no columns to show yet.
  for (int i = 0; i < 2; ++i) game.enemies().enemys.front()->SetHp(0);
  game.Frames(1);
  EXPECT_TRUE(game.day().wavePlan().empty()) << "nothing is drawn before the day's end";
  EXPECT_EQ(game.BannerText(), "Enemies coming: 2, in 10 s");
  EXPECT_EQ(game.banner().hintText->text, game.Text("WAVE_UNMARKED"));

  // The day's end draws the wave as it always did.
  game.EndDayFrom(2);
  EXPECT_EQ(game.user().dayCount(), 3);
  EXPECT_EQ(game.EnemyCount(), 2);
}

TEST(WaveBanner, ARetriedDayDrawsItsWaveAfreshAtItsOwnBanner) {
  WaveNest game;
  game.user().SetDayCount(3);
  nest::EnemyItem* left = game.enemies().AddEnemyAt(EnemyType::spider, 5);
  game.EndDayFrom(2);
  ASSERT_EQ(game.user().dayCount(), 3);
  ASSERT_EQ(game.EnemyCount(), 1);
  EXPECT_TRUE(game.day().wavePlan().empty());
  left->SetHp(0);
  game.day().SetLastDayTime(10);
  game.Frames(1);
  EXPECT_EQ(game.day().wavePlan().size(), 3u) << "the banner of the retried day draws it";
  EXPECT_EQ(game.BannerText(), "Enemies coming: 3, in 10 s");
}

TEST(WaveBanner, WhenTheQueenStandsWhereTheWaveLandsTheBannerSaysSoAndPointsAtHer) {
  WaveNest game;
  game.user().SetDayCount(1);
  game.day().SetLastDayTime(10);
  game.Frames(1);
  ASSERT_EQ(game.banner().drops().size(), 1u);
  const nest::WaveDrop drop = game.banner().drops().front();
  ants::AntItem& queen = *game.roster().GetAntByID(1);
  struct Case {
    const char* name;
    int dx, y;
    bool warned;
  };
  const Case cases[] = {
      {"on the landing cell", 0, drop.landingRow, true},
      {"beside it", 1, drop.landingRow, true},
      {"two columns off", 2, drop.landingRow, false},
      {"below the floor, pinned in a chamber", 0, drop.landingRow + 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int x = drop.column + (drop.column + c.dx < terrain::kSoilWidth ? c.dx : -c.dx);
    queen.StopAction();
    queen.X = x;
    queen.Y = c.y;
    queen.gameObject().SetLocalPosition(terrain::CellPosition(x, c.y));
    game.Look(terrain::CellPosition(40, 40).xy());  // she is out of view
    game.Frames(1);
    EXPECT_EQ(game.banner().queenWarned(), c.warned);
    EXPECT_EQ(game.banner().hintText->text, game.Text(c.warned ? "WAVE_QUEEN" : "WAVE_WHERE"));
    // Her mark over her, and an arrow to her at the view's edge.
    const engine::GameObject* mark = game.runtime.FindByName("waveQueenMark");
    EXPECT_EQ(mark && mark->activeInHierarchy(), c.warned);
    bool arrowToHer = false;
    for (const engine::GameObject* arrow : game.arrows().ShownArrows())
      if (const auto* picture = arrow->GetComponent<engine::SpriteRenderer>())
        arrowToHer = arrowToHer || picture->color == game.arrows().queenTint;
    EXPECT_EQ(arrowToHer, c.warned);
  }
}

TEST(WaveBanner, ASaveInTheBannersSecondsHoldsTheAnnouncedWaveAndTheNextDaysSaveDoesNot) {
  WaveNest game;
  game.user().SetDayCount(4);
  game.day().SetLastDayTime(10);
  const std::vector<nest::WaveEntry> plan = game.day().wavePlan();
  ASSERT_EQ(plan.size(), 4u);
  ASSERT_EQ(frame::SaveLoadManager::Require().Save(), engine::StoreFailure::none);

  // Back from the map: the nest comes up afresh from the save, whose clock is in the banner's
  // seconds, and no new wave is drawn.
  game.store.SetInt("StarMode", 1);
  game.runtime.LoadSceneNow(engine::SceneType::MAIN);
  game.Frames(1);
  ASSERT_EQ(game.user().dayCount(), 4);
  ASSERT_EQ(game.day().lastDayTime(), 10);
  ASSERT_EQ(game.day().wavePlan().size(), plan.size());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(game.day().wavePlan()[i].type, plan[i].type);
    EXPECT_EQ(game.day().wavePlan()[i].column, plan[i].column);
  }
  game.EndDayFrom(2);
  ASSERT_EQ(game.EnemyCount(), 4);
  for (std::size_t i = 0; i < plan.size(); ++i)
    EXPECT_EQ(game.enemies().enemys[i]->enemyType->type, plan[i].type) << "enemy " << i;

  // The next day's saves carry no wave until its own banner.
  game.day().Save(game.store);
  EXPECT_EQ(game.store.GetString(nest::kDayManagerKey), "a,lastDayTime,180,i");
}

TEST(WaveNews, AClearedWaveSaysSoWithTheStarsItPaid) {
  WaveNest game;
  for (int column : {2, 9, 15}) game.enemies().AddEnemyAt(EnemyType::larva, column);
  game.Frames(1);
  const std::int32_t stars = game.user().starCount();
  // front() names a different enemy each time because a dead one leaves the list at once. Two
  // rounds therefore kill two of the three.
  for (int i = 0; i < 2; ++i) game.enemies().enemys.front()->SetHp(0);
  game.Frames(1);
  EXPECT_TRUE(game.news().Lines().empty()) << "one enemy is left";
  // Hit points below zero count as death just as exactly zero does.
  game.enemies().enemys.front()->SetHp(-5);
  game.Frames(1);
  // The stars were noted before the first death, so the 9 cover the three larvae together, and the
  // news line has to name that same sum.
  EXPECT_EQ(game.user().starCount(), stars + 9);
  ASSERT_FALSE(game.news().Lines().empty());
  EXPECT_EQ(game.news().Lines().front(), "Wave cleared! +9 stars");
  // The line goes after a while.
  game.Seconds(nest::kNewsLineLife + 0.1);
  EXPECT_TRUE(game.news().Lines().empty());
  EXPECT_FALSE(game.Shown(game.news().lineSlots.front()));
}

TEST(WaveNews, AnAntsDeathSaysWhichKindAndLeavesAGraveWhereItDied) {
  WaveNest game;
  ants::AntItem* soldier = game.roster().AddAnt(AntTypeS::Soldier);
  ASSERT_NE(soldier, nullptr);
  game.Frames(2);
  const Vec2 where = soldier->gameObject().WorldPosition();
  soldier->SetHp(0);
  game.Frames(1);
  ASSERT_FALSE(game.news().Lines().empty());
  EXPECT_EQ(game.news().Lines().front(), game.Name(AntTypeS::Soldier) + " died");
  ASSERT_EQ(game.news().GravesShown().size(), 1u);
  // The grave stands on the floor of the cell where the ant fell.
  const Vec2 grave = game.news().GravesShown().front();
  EXPECT_EQ(grave.x, where.x);
  EXPECT_LT(std::abs(grave.y - where.y), 48);

  // Out of view, the grave gets an arrow at the view's edge.
  game.Look({where.x + 3000, where.y});
  game.Frames(1);
  EXPECT_EQ(game.arrows().ShownArrows().size(), 1u);
  game.Seconds(nest::kGraveLife + 0.1);
  EXPECT_TRUE(game.news().GravesShown().empty());
  EXPECT_TRUE(game.arrows().ShownArrows().empty());
}

struct Rgb {
  float r = 0, g = 0, b = 0;
};

float Apart(Rgb a, Rgb b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

// The death line reads at phone size: no smaller than a warning, on a backing that hides what
// lies behind it; the grave stands out from the sky of every hour and from the soil and the
// tunnels at every depth, and its name is on a plate of its own.
TEST(WaveNews, TheDeathLineReadsAtPhoneSizeAndTheGraveStandsOutOnEveryGround) {
  WaveNest game;
  ants::AntItem* soldier = game.roster().AddAnt(AntTypeS::Soldier);
  ASSERT_NE(soldier, nullptr);
  game.Frames(2);
  soldier->SetHp(0);
  game.Frames(1);
  const float warningSize =
      game.runtime.FindWithTag(ui::kWarningTag)->GetComponent<ui::CtrlShowWngMsg>()->aTxt->fontSize;
  const engine::GameObject& line = *game.news().lineSlots.front().Get();
  ASSERT_TRUE(line.activeInHierarchy());
  const auto* text = line.GetComponentInChildren<engine::Label>();
  ASSERT_NE(text, nullptr);
  EXPECT_GE(text->fontSize, warningSize);
  const auto* backing = line.GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(backing, nullptr);
  EXPECT_GE(backing->size.x, text->box.x);
  EXPECT_GE(backing->size.y, text->box.y);

  // The grave as drawn, and the grounds it may stand on.
  const engine::GameObject* grave = nullptr;
  for (const engine::GameObject* effect : game.news().effectsRoot->children())
    if (effect->name == "newsEffect" && !effect->children().empty()) grave = effect;
  ASSERT_NE(grave, nullptr);
  const auto* stone = grave->GetComponent<engine::SpriteRenderer>();
  const engine::Image& picture = game.runtime.Collection(stone->collection)
                                     ->sprites.at(static_cast<std::size_t>(stone->index));
  const auto mean = [&](terrain::SoilItem& cell) {
    const auto* sprite = cell.gameObject().GetComponent<engine::SpriteRenderer>();
    const engine::Image& image = game.runtime.Collection(sprite->collection)
                                     ->sprites.at(static_cast<std::size_t>(sprite->index));
    Rgb sum;
    const std::size_t n = image.rgba.size() / 4;
    for (std::size_t i = 0; i < n; ++i) {
      sum.r += image.rgba[i * 4] * sprite->color.r / 255.0f;
      sum.g += image.rgba[i * 4 + 1] * sprite->color.g / 255.0f;
      sum.b += image.rgba[i * 4 + 2] * sprite->color.b / 255.0f;
    }
    return Rgb{sum.r / n, sum.g / n, sum.b / n};
  };
  struct Ground {
    std::string name;
    Rgb colour;
  };
  std::vector<Ground> grounds = {{"day sky", {132, 190, 236}},
                                 {"dusk sky", {226, 150, 104}},
                                 {"evening sky", {92, 64, 110}},
                                 {"night sky", {22, 28, 64}}};
  for (int row : {26, 45, 69}) {
    terrain::SoilItem& soil = game.Cell(10, row);
    grounds.push_back({"soil at row " + std::to_string(row), mean(soil)});
    soil.SetState(State::diged);
    grounds.push_back({"tunnel at row " + std::to_string(row), mean(soil)});
  }
  for (const Ground& ground : grounds) {
    SCOPED_TRACE(ground.name);
    int drawn = 0, apart = 0;
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
      if (picture.rgba[i + 3] < 200) continue;
      ++drawn;
      apart += Apart({static_cast<float>(picture.rgba[i]), static_cast<float>(picture.rgba[i + 1]),
                      static_cast<float>(picture.rgba[i + 2])},
                     ground.colour) > 110;
    }
    ASSERT_GT(drawn, 0);
    // A good part of the stone, its rim or its mound stands clearly apart from the ground.
    EXPECT_GT(static_cast<float>(apart) / static_cast<float>(drawn), 0.3f);
  }
  // The name rides on a dark plate of its own, as large as the grave is wide or more.
  const engine::GameObject& plate = *grave->children().front();
  const auto* plateBack = plate.GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(plateBack, nullptr);
  EXPECT_GE(plateBack->size.x, stone->size.x);
  const auto* name = plate.GetComponentInChildren<engine::Label>();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text, game.Name(AntTypeS::Soldier));
  EXPECT_GE(name->fontSize, 30);
}

TEST(EdgeArrows, EveryEnemyOutOfViewHasAnArrowAndNoneInView) {
  WaveNest game;
  nest::EnemyItem* near = game.enemies().AddEnemyAt(EnemyType::caelifera, 0);
  nest::EnemyItem* far = game.enemies().AddEnemyAt(EnemyType::spider, 19);
  ASSERT_TRUE(near && far);
  game.Frames(5);  // they have dropped to the top row and fall on, a few units a frame
  const Vec2 nearAt = near->gameObject().WorldPosition();
  game.Look(nearAt);
  game.Frames(1);
  // Nineteen columns apart: looking at one leaves the other out of view.
  ASSERT_FALSE(game.InView(far->gameObject().WorldPosition()));
  ASSERT_TRUE(game.InView(near->gameObject().WorldPosition()));
  EXPECT_EQ(game.arrows().ShownArrows().size(), 1u);
  // The view moves 5000 right and 5000 down, which puts both enemies up and to the left of it. For
  // the near one the two distances are about equal, so its arrow points at about 135 degrees, in
  // the middle of the range checked below.
  game.Look({nearAt.x + 5000, nearAt.y - 5000});
  game.Frames(1);
  ASSERT_EQ(game.arrows().ShownArrows().size(), 2u);
  for (const engine::GameObject* arrow : game.arrows().ShownArrows()) {
    // Up and to the left of the view, on its border.
    EXPECT_LT(arrow->localPosition().x, 0);
    EXPECT_GT(arrow->localRotation(), 90);
    EXPECT_LT(arrow->localRotation(), 180);
  }
}

TEST(EdgeArrows, ATapOnAnEnemysArrowBringsThatEnemyIntoView) {
  WaveNest game;
  nest::EnemyItem* left = game.enemies().AddEnemyAt(EnemyType::caelifera, 0);
  ASSERT_NE(left, nullptr);
  game.Frames(5);
  game.Look(terrain::CellPosition(50, 40).xy());
  game.Frames(1);
  ASSERT_FALSE(game.InView(left->gameObject().WorldPosition()));
  const auto shown = game.arrows().ShownArrows();
  ASSERT_EQ(shown.size(), 1u);
  const auto* touch = shown.front()->GetComponent<engine::TouchItem>();
  ASSERT_NE(touch, nullptr);
  // A player's tap, through the hit test at the arrow's place on the canvas.
  const Rect r = touch->CanvasRect();
  game.runtime.HandleInput({engine::InputEvent::Kind::Press, r.x, r.y, 1});
  game.runtime.HandleInput({engine::InputEvent::Kind::Release, r.x, r.y, 1});
  game.Frames(1);
  EXPECT_TRUE(game.InView(left->gameObject().WorldPosition()));
  EXPECT_TRUE(game.arrows().ShownArrows().empty());
}

// Hatching keeps the view where the player left it (they often hatch from afar, many at a
// time); a new ant out of view is pointed at from the view's edge for a while.
TEST(NewAnts, AHatchedAntLightsUpWhereItIsAndTheViewStays) {
  struct Case {
    const char* button;
    AntTypeS kind;
    bool lookAway;
  };
  const Case cases[] = {{"ChildbirthBtn.CreateWorker", AntTypeS::Worker, true},
                        {"ChildbirthBtn.CreateSolider", AntTypeS::Soldier, true},
                        {"ChildbirthBtn.CreateWorker", AntTypeS::Worker, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.lookAway ? " from afar" : " in view"));
    WaveNest game;
    game.Frames(1);
    const Vec2 birth = game.roster().GetAntByID(1)->gameObject().WorldPosition();
    if (c.lookAway) game.Look({2000, -4000});
    game.Frames(1);
    const Vec2 before = game.runtime.camera().center;
    game.panels().ShowChildbirth();
    ASSERT_TRUE(game.Click(c.button));
    const ants::AntItem* ant = game.roster().GetAntByID(2);
    ASSERT_NE(ant, nullptr);
    game.Frames(1);
    EXPECT_EQ(game.runtime.camera().center, before) << "the view stays";
    EXPECT_EQ(game.InView(ant->gameObject().WorldPosition()), !c.lookAway);
    EXPECT_NE(game.InView(birth), c.lookAway);
    EXPECT_EQ(game.arrows().ShownArrows().size(), c.lookAway ? 1u : 0u);
    // Its light and name show over it.
    const engine::GameObject* effects = game.news().effectsRoot.Get();
    ASSERT_NE(effects, nullptr);
    bool named = false;
    for (const engine::GameObject* child : effects->children())
      if (const auto* label = child->GetComponent<engine::Label>())
        named = named || label->text == game.Name(c.kind);
    EXPECT_TRUE(named);
    game.Seconds(3);
    EXPECT_TRUE(game.news().effectsRoot->children().empty()) << "the effects pass";
    game.Seconds(nest::kArrivalLife);
    EXPECT_TRUE(game.arrows().ShownArrows().empty()) << "the arrow goes in time";
  }
}

TEST(NewAnts, CombiningShowsTheTwoAntsMergingIntoTheNamedKind) {
  WaveNest game;
  ants::AntItem* a = game.roster().AddAnt(AntTypeS::Worker);
  ants::AntItem* b = game.roster().AddAnt(AntTypeS::Worker);
  ASSERT_TRUE(a && b);
  // Choosing ants comes after FocusAnt, as in the move tests; the combination then works on the
  // two that were chosen.
  game.commands().FocusAnt();
  a->ChoiceAnt();
  b->ChoiceAnt();
  ASSERT_TRUE(game.Click("ChoiceManager.CombinationAnt"));
  ASSERT_FALSE(game.news().Lines().empty());
  EXPECT_EQ(game.news().Lines().front(), game.Name(AntTypeS::Worker) + " + " +
                                             game.Name(AntTypeS::Worker) + " = " +
                                             game.Name(AntTypeS::WorkerUp));
  // The ants are searched by kind because the new one's ID is not known here. Finding exactly one
  // shows that two workers make a single ant.
  std::vector<ants::AntItem*> made;
  for (const auto& ant : game.roster().ants)
    if (ant && ant->kind() == AntTypeS::WorkerUp) made.push_back(ant.Get());
  ASSERT_EQ(made.size(), 1u);
  // The new ant's figure shows once the two have met in it.
  EXPECT_FALSE(made[0]->backImg->activeSelf());
  // The wait goes 0.1 s beyond the merge, so the figure must be back whatever the last frame's
  // rounding.
  game.Seconds(nest::kMergeTime + 0.1);
  EXPECT_TRUE(made[0]->backImg->activeSelf());
}

TEST(MoveFlag, StandsOnTheTargetUntilTheAntsArrive) {
  WaveNest game;
  ants::AntItem* queen = game.roster().GetAntByID(1);
  ASSERT_NE(queen, nullptr);
  game.Frames(2);
  game.commands().FocusAnt();
  queen->ChoiceAnt();
  // The command only starts the choice of a target; the tap on a cell gives it. The ant has to be
  // chosen before that, or nobody would be there to walk.
  game.commands().QueneMove();
  // The target is worked out before the tap, since the queen's X changes as she walks.
  const int x = queen->X + 3, y = queen->Y;
  game.Tap(game.Cell(x, y));
  game.Frames(1);
  ASSERT_TRUE(game.flag().shown());
  EXPECT_EQ(game.flag().x(), x);
  EXPECT_EQ(game.flag().y(), y);
  // The flag's foot is on the target cell.
  const engine::GameObject* flag = game.flag().flag.Get();
  const engine::Vec3 cell = terrain::CellPosition(x, y);
  // Cells are 96 wide, so less than 48 on each axis means that the flag's foot is inside the
  // target cell and not in a neighbour.
  EXPECT_LT(std::abs(flag->localPosition().x - cell.x), 48);
  EXPECT_LT(std::abs(flag->localPosition().y - cell.y), 48);

  // The loop ends as soon as the flag is down. Its limit of 600 frames turns a flag that stays up
  // into a failed check instead of an endless test.
  for (int i = 0; i < 600 && game.flag().shown(); ++i) game.Frames(1);
  EXPECT_FALSE(game.flag().shown());
  EXPECT_EQ(queen->X, x) << "the flag goes when the ant has arrived";
}

TEST(MoveFlag, ARefusedCommandPutsUpNoFlagAndSaysWhy) {
  WaveNest game;
  ants::AntItem* queen = game.roster().GetAntByID(1);
  game.Frames(2);
  game.commands().FocusAnt();
  queen->ChoiceAnt();
  game.commands().QueneMove();
  game.Tap(game.Cell(10, 60));  // solid soil: no walk can end there
  game.Frames(1);
  EXPECT_FALSE(game.flag().shown());
  // A refused target leaves two traces to check: the flag stays down and the popup gives the
  // reason for the walk, not a general one.
  EXPECT_EQ(game.WarningText(), game.Text("MOVE_NO_WAY"));
}

TEST(FoodCommand, FoodTappedWhereItCannotGoSaysWhy) {
  WaveNest game;
  // Given once for the three cases: a refused tap does not end the food command, so the next tap
  // is again taken as an attempt to place food.
  game.commands().Food();
  struct Case {
    const char* name;
    State state;
    const char* key;
  };
  const Case cases[] = {{"soil", State::filled, "FOOD_IN_SOIL"},
                        {"soil marked for digging", State::dig, "FOOD_IN_SOIL"},
                        {"a tunnel marked for filling", State::fill, "FOOD_ON_FILL_MARK"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same cell serves each case. Its state is overwritten before the tap, so nothing of the
    // case before decides the outcome.
    terrain::SoilItem& cell = game.Cell(40, 40);
    cell.SetState(c.state);
    game.Tap(cell);
    game.Seconds(0.2);
    EXPECT_EQ(game.WarningText(), game.Text(c.key));
    // Telling the reason is not enough; the refused piece must not have been added to the nest
    // either.
    EXPECT_TRUE(nest::FoodManager::Require().foods.empty());
  }
}

TEST(HpBars, AFightingAntsAndEnemysBarsDoNotOverlapInTheNest) {
  WaveNest game;
  ants::AntItem* soldier = game.roster().AddAnt(AntTypeS::Soldier);
  nest::EnemyItem* spider = game.enemies().AddEnemyAt(EnemyType::spider, 0);
  ASSERT_TRUE(soldier && spider);
  // Side by side in one cell, both hurt.
  spider->gameObject().SetLocalPosition(soldier->gameObject().localPosition());
  // Both must be below full strength, because the bar of an unhurt figure is hidden and would not
  // be placed.
  soldier->SetHp(30);
  spider->SetHp(40);
  game.Frames(1);
  // Each bar hangs under its own figure, so local positions could not be compared with one
  // another; world positions can.
  auto barAt = [](const engine::GameObject& back) {
    return Vec2{back.WorldPosition().x, back.WorldPosition().y};
  };
  EXPECT_FALSE(BarsOverlap(barAt(*soldier->hpBackImg), barAt(*spider->hpBackImg)));
  // Clearing the overlap must not carry a bar to the other side of its figure: the spider's stays
  // above, the soldier's below.
  EXPECT_GT(spider->hpBackImg->WorldPosition().y, spider->gameObject().WorldPosition().y);
  EXPECT_LT(soldier->hpBackImg->WorldPosition().y, soldier->gameObject().WorldPosition().y);
}

TEST(HpBars, AntsInOneCellStackInRosterOrderWhateverOrderTheyWereHurtIn) {
  WaveNest game;
  ants::AntItem* first = game.roster().AddAnt(AntTypeS::Worker);
  ants::AntItem* second = game.roster().AddAnt(AntTypeS::Worker);
  ASSERT_TRUE(first && second);
  // In one spot both bars want the same place, so one of them has to give way.
  second->gameObject().SetLocalPosition(first->gameObject().localPosition());
  // The bar is a child of its ant, so its local height is the offset that the stacking gave it.
  auto offset = [](const ants::AntItem* ant) { return ant->hpBackImg->localPosition().y; };
  // The later ant is hurt first: the earlier one still takes the place under the figures.
  second->SetHp(20);
  first->SetHp(20);
  game.Frames(1);
  EXPECT_EQ(offset(first), nest::kAntBarOffset);
  // Ants' bars give way downwards, so the displaced one has the smaller offset.
  EXPECT_LT(offset(second), nest::kAntBarOffset);
  // Healed, the earlier ant's bar goes and gives its place up; hurt again, it takes it back.
  first->SetHp(first->antType->maxHp);
  // Places are given out anew in a frame, so one frame is enough for the second bar to move back
  // up.
  game.Frames(1);
  EXPECT_FALSE(first->hpBackImg->activeSelf());
  EXPECT_EQ(offset(second), nest::kAntBarOffset);
  first->SetHp(10);
  game.Frames(1);
  // The first ant has come back into the stacking after the second, yet it gets the base place
  // again. Order in the roster decides, not the time a bar appeared.
  EXPECT_TRUE(first->hpBackImg->activeSelf());
  EXPECT_EQ(offset(first), nest::kAntBarOffset);
  EXPECT_LT(offset(second), nest::kAntBarOffset);
}

}  // namespace
