// Buildings: prices, placing under the view's centre, the blueprint marker, the aphid nest's
// food, dismantling, and saving and loading.

#include <gtest/gtest.h>

#include "ants/status_btn.h"
#include "frame/panel_manager.h"
#include "nest/day_fixture.h"

namespace day_test {
namespace {

using nest::BuildingItem;
using nest::BuildingTypeS;

// A cell of the surface row, open with soil under it (the top 25 rows start dug out), a cell
// of the open sky above it, and a solid one.
constexpr int kOpenX = 30, kOpenY = 24;
constexpr int kSkyX = 10, kSkyY = 8;
constexpr int kSolidX = 30, kSolidY = 30;

// Reads the tint of the marker object itself; the picture of the kind being placed is a separate
// renderer, blueprintPicture.
engine::Color MarkerColor(DayNest& nest) {
  return nest.buildings().blueprintPlaceholder->GetComponent<engine::SpriteRenderer>()->color;
}
// Compares exactly, alpha included, so a marker of the right hue that is partly transparent does
// not pass.
bool SameColor(engine::Color a, engine::Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kRed{255, 0, 0, 255};

// Later tests build on these figures: 20 stars pay for exactly one aphid nest, and 25 for a trap
// and a sting together.
TEST(BuildingPrices, LabelsAndTableShowTheThreePrices) {
  DayNest nest;
  EXPECT_EQ(nest.buildings().aphidNestCreatePayText->text, "20 stars");
  EXPECT_EQ(nest.buildings().trapCreatePayText->text, "10 stars");
  EXPECT_EQ(nest.buildings().stingCreatePayText->text, "15 stars");
  EXPECT_EQ(nest.buildings().buildingPays.at(BuildingTypeS::sting), 15);
}

TEST(BuildingFix, PaysTheExactPriceAndRefusesOneStarShort) {
  // The two amounts sit on either side of the price of 20, and a fresh nest for each keeps the
  // first attempt from affecting the second.
  for (int stars : {19, 20}) {
    DayNest nest;
    nest.colony().SetStarCount(stars);
    nest.ViewCell(kOpenX, kOpenY);
    nest.panels().ShowBuildingPanel();
    ASSERT_TRUE(nest.Click("BuildingManager.BuildingAphidnestStatus"));
    EXPECT_FALSE(nest.Shown("buildingPanel"));  // the nest shows while placing
    ASSERT_TRUE(nest.Click("BuildingManager.BuildingFix"));
    nest.Frames(7);
    // After a refusal the placing panel stays open and nothing is built, so the player can try
    // again without choosing the kind anew.
    if (stars == 19) {
      EXPECT_EQ(nest.Warning(), nest.Text("NO_HAVE_STAR"));
      EXPECT_TRUE(nest.Shown("buildingStatusPanel"));
      EXPECT_TRUE(nest.buildings().buildings.empty());
    } else {
      // Having exactly the price is enough: 20 - 20 leaves 0.
      EXPECT_EQ(nest.colony().starCount(), 0);
      ASSERT_EQ(nest.buildings().buildings.size(), 1u);
      const BuildingItem& built = *nest.buildings().buildings[0];
      EXPECT_EQ(built.X, kOpenX);
      EXPECT_EQ(built.Y, kOpenY);
      EXPECT_EQ(built.id, 1);
      // A cell is 96 units wide and column 0 sits at -2880, so column 30 comes out at x = 0.
      EXPECT_EQ(built.gameObject().localPosition().x, kOpenX * 96 - 2880);
      EXPECT_FALSE(nest.Shown("buildingStatusPanel"));
      nest.Frames(13);  // the marker goes at its routine's next check
      EXPECT_FALSE(nest.Shown("blueprintPlaceholder"));
    }
  }
}

TEST(BuildingFix, TheStarTestComesBeforeTheCellTest) {
  struct Case {
    int stars;
    int x, y;
    const char* warning;
  };
  // An open cell of the sky, with no soil beside it, is no place to stand a building.
  const Case cases[] = {{5, kSolidX, kSolidY, "NO_HAVE_STAR"},
                        {50, kSolidX, kSolidY, "UNABLE_POSITION"},
                        {50, -3, kOpenY, "UNABLE_POSITION"},
                        {50, kSkyX, kSkyY, "UNABLE_POSITION"},
                        {50, 12, 3, "UNABLE_POSITION"}};
  for (const Case& c : cases) {
    DayNest nest;
    nest.colony().SetStarCount(c.stars);
    nest.ViewCell(c.x, c.y);
    nest.buildings().BuildingTrapStatus();
    nest.buildings().BuildingFix();
    nest.Frames(7);
    EXPECT_EQ(nest.Warning(), nest.Text(c.warning)) << c.stars << " " << c.x;
    EXPECT_EQ(nest.colony().starCount(), c.stars);
    EXPECT_TRUE(nest.buildings().buildings.empty());
  }
}

TEST(BuildingFix, ACellThatHoldsABuildingTakesNoSecond) {
  DayNest nest;
  nest.colony().SetStarCount(100);
  nest.ViewCell(kOpenX, kOpenY);
  nest.buildings().BuildingTrapStatus();
  nest.buildings().BuildingFix();
  nest.Frames(7);
  ASSERT_EQ(nest.buildings().buildings.size(), 1u);
  const std::int32_t left = nest.colony().starCount();
  nest.buildings().BuildingStingStatus();
  nest.buildings().BuildingFix();
  nest.Frames(7);
  EXPECT_EQ(nest.Warning(), nest.Text("UNABLE_POSITION"));
  EXPECT_EQ(nest.colony().starCount(), left);
  EXPECT_EQ(nest.buildings().buildings.size(), 1u);
}

TEST(BuildingView, TheCellUnderTheViewsCentre) {
  DayNest nest;
  // The centre of cell (30, 20) in world units: x = 2880 - 2880 = 0 and y = 1824 - 1920 = -96.
  // Rows count downwards while y grows upwards.
  const float cx = 30 * 96 - 2880, cy = 1824 - 20 * 96;
  struct Case {
    float dx, dy;
    int x, y;
  };
  // A cell reaches 48 units to each side of its centre, so 47 stays inside and 49 falls in the
  // next one. Moving up by 50 gives row 19, and moving down by 49 gives row 21. The exact edge at
  // 48 is left untested.
  const Case cases[] = {{0, 0, 30, 20},  {-40, 0, 30, 20}, {-50, 0, 29, 20},
                        {47, 0, 30, 20}, {49, 0, 31, 20},  {0, 40, 30, 20},
                        {0, 50, 30, 19}, {0, -47, 30, 20}, {0, -49, 30, 21}};
  for (const Case& c : cases) {
    nest.View(cx + c.dx, cy + c.dy);
    EXPECT_EQ(nest.buildings().CellUnderView(), std::make_pair(c.x, c.y)) << c.dx << " " << c.dy;
  }
}

TEST(BuildingBlueprint, WhiteWhereABuildingCanStandRedOverTheRestAndStillOutsideTheGrid) {
  DayNest nest;
  nest.Cell(10, 5).SetState(State::fill);
  nest.Cell(11, 30).SetState(State::dig);
  nest.ViewCell(kOpenX, kOpenY);
  nest.buildings().BuildingStingStatus();
  EXPECT_TRUE(nest.Shown("blueprintPlaceholder"));
  struct Case {
    int x, y;
    engine::Color color;
  };
  const Case cases[] = {{kOpenX, kOpenY, kWhite},
                        {kSolidX, kSolidY, kRed},
                        {10, 5, kRed},
                        {11, 30, kRed},
                        {12, 3, kRed},
                        {12, 24, kWhite}};
  for (const Case& c : cases) {
    nest.ViewCell(c.x, c.y);
    nest.Seconds(0.25);
    EXPECT_TRUE(SameColor(MarkerColor(nest), c.color)) << c.x << " " << c.y;
    const engine::Vec3 at = nest.buildings().blueprintPlaceholder->localPosition();
    EXPECT_EQ(at.x, c.x * 96 - 2880);
    EXPECT_EQ(at.y, 1824 - c.y * 96);
    EXPECT_EQ(at.z, -149);
  }
  const engine::Vec3 before = nest.buildings().blueprintPlaceholder->localPosition();
  nest.ViewCell(70, 20);
  nest.Seconds(0.25);
  EXPECT_EQ(nest.buildings().blueprintPlaceholder->localPosition().x, before.x);

  ASSERT_TRUE(nest.Click("BuildingManager.HideBlueprint"));
  nest.Seconds(0.25);
  EXPECT_FALSE(nest.Shown("blueprintPlaceholder"));
}

// The plan shows the kind being placed, turns red with its frame where it cannot stand, and
// a line says how to place it, or why not here.
TEST(BuildingBlueprint, ShowsTheKindsPictureAndSaysHowToPlaceIt) {
  DayNest nest;
  nest.ViewCell(kOpenX, kOpenY);
  nest.buildings().BuildingTrapStatus();
  engine::SpriteRenderer& picture = *nest.buildings().blueprintPicture;
  EXPECT_TRUE(picture.gameObject().activeInHierarchy()) << "shown at once";
  EXPECT_EQ(picture.index, 1);
  EXPECT_EQ(nest.buildings().blueprintHintText->text,
            "Drag the nest to move the plan onto an open tunnel, then press Build here.");
  EXPECT_TRUE(nest.Shown("blueprintHintText"));
  const engine::Color open = picture.color;
  EXPECT_LT(open.a, 255) << "the cell shows through the plan";

  nest.ViewCell(kSolidX, kSolidY);
  nest.Frames(1);
  EXPECT_GT(picture.color.r, picture.color.g + 100) << "red over soil";
  EXPECT_EQ(nest.buildings().blueprintHintText->text,
            "Only an open tunnel takes a building: drag the nest to move the plan.");

  nest.buildings().BuildingAphidnestStatus();
  EXPECT_EQ(picture.index, 0) << "another kind, its own picture";
  nest.buildings().HideBlueprint();
  nest.Seconds(0.25);
  EXPECT_FALSE(nest.Shown("blueprintHintText"));
}

// The plan follows the view at once, also while the game is paused, and Build puts the
// building on the cell where the plan is drawn.
TEST(BuildingBlueprint, FollowsTheViewAtOncePausedOrNotAndBuildLandsWhereItIsDrawn) {
  struct Case {
    float speed;
    bool frameBeforeBuild;  // the view moves and Build is pressed in one frame, or a frame later
  };
  const Case cases[] = {{0, true}, {0, false}, {1, true}, {2, true}};
  for (const Case& c : cases) {
    DayNest nest;
    nest.colony().SetStarCount(50);
    nest.ViewCell(kOpenX, kOpenY);
    nest.buildings().BuildingTrapStatus();
    nest.Frames(2);
    nest.runtime.clock().timeScale = c.speed;
    nest.ViewCell(kOpenX - 4, kOpenY);
    if (c.frameBeforeBuild) {
      nest.Frames(1);
      EXPECT_EQ(nest.buildings().blueprintPlaceholder->localPosition().x, (kOpenX - 4) * 96 - 2880)
          << "speed " << c.speed;
    }
    nest.buildings().BuildingFix();
    ASSERT_EQ(nest.buildings().buildings.size(), 1u) << "speed " << c.speed;
    const BuildingItem& built = *nest.buildings().buildings[0];
    EXPECT_EQ(built.X, kOpenX - 4);
    EXPECT_EQ(built.gameObject().localPosition().x,
              nest.buildings().blueprintPlaceholder->localPosition().x);
    nest.runtime.clock().timeScale = 1;
  }
}

TEST(BuildingBlueprint, ADragPastTheViewsSideLimitTakesThePlanOnToTheOuterColumns) {
  // The view stops at x = -2000 (column 9 at its centre); the plan goes on sideways, as far as
  // the view shows a column, so the entry columns at the far left take buildings too.
  struct Case {
    float zoom;
    float drag;   // world units, negative to the left
    int column;   // where the plan and the building stand
    float viewX;  // where the view's centre stays
  } cases[] = {
      {1, -9000, 6, -2000},     // at the default zoom the view shows columns 6 and on
      {0.4f, -9000, 0, -2000},  // zoomed out, the leftmost column
      {1, 9000, 54, 2000},      // the same at the right
      {1, -192, 27, -288},      // within the limits the plan stays at the centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    DayNest nest;
    nest.colony().SetStarCount(50);
    nest.Frames(1);  // the view opens on the queen first
    engine::Camera& camera = nest.runtime.camera();
    camera.zoom = c.zoom;
    camera.center = {-96, 1824 - 24 * 96};  // over column 29 of the surface row
    nest.grid().SoilMove(0, 0);
    nest.buildings().BuildingTrapStatus();
    nest.Frames(1);
    // A drag hands SoilMove five times the view's movement.
    nest.grid().SoilMove(c.drag * 5, 0);
    nest.Frames(1);
    EXPECT_EQ(camera.center.x, c.viewX) << "the view keeps its limits";
    EXPECT_EQ(nest.buildings().blueprintPlaceholder->localPosition().x, c.column * 96 - 2880);
    nest.buildings().BuildingFix();
    ASSERT_EQ(nest.buildings().buildings.size(), 1u);
    EXPECT_EQ(nest.buildings().buildings[0]->X, c.column);
    nest.Frames(1);
    EXPECT_EQ(nest.grid().AimBeyondView(), 0) << "placed, the aim is the view's centre again";
  }
}

TEST(BuildingBlueprint, ADragBackBringsThePlanInBeforeTheViewMoves) {
  DayNest nest;
  nest.colony().SetStarCount(50);
  nest.Frames(1);
  engine::Camera& camera = nest.runtime.camera();
  camera.zoom = 1;
  camera.center = {-96, 1824 - 24 * 96};
  nest.grid().SoilMove(0, 0);
  nest.buildings().BuildingTrapStatus();
  nest.Frames(1);
  nest.grid().SoilMove(-9000 * 5, 0);
  nest.grid().SoilMove(2 * 96 * 5, 0);  // two cells back to the right
  nest.Frames(1);
  EXPECT_EQ(camera.center.x, -2000);
  EXPECT_EQ(nest.buildings().blueprintPlaceholder->localPosition().x, 8 * 96 - 2880);
  // Built there, the next plan starts at the view's centre again.
  nest.buildings().BuildingFix();
  ASSERT_EQ(nest.buildings().buildings.size(), 1u);
  nest.Frames(1);
  nest.buildings().BuildingStingStatus();
  nest.Frames(1);
  EXPECT_EQ(nest.buildings().blueprintPlaceholder->localPosition().x, 9 * 96 - 2880);
  nest.grid().SoilMove(-96 * 5, 0);
  nest.Frames(1);
  EXPECT_EQ(nest.buildings().blueprintPlaceholder->localPosition().x, 8 * 96 - 2880);
  // Anything else that moves the view (a tap on an edge arrow, Find) brings the aim home.
  camera.center = {-96, 1824 - 24 * 96};
  nest.grid().SoilMove(0, 0);
  nest.Frames(1);
  EXPECT_EQ(nest.buildings().blueprintPlaceholder->localPosition().x, 29 * 96 - 2880);
}

// Seconds of real time until the colony's food first rises, at most `limit`; -1 if never.
double SecondsToPayment(DayNest& nest, double limit) {
  // Any change in food ends the wait, so the caller must make sure that nothing but the building
  // under test alters it.
  const int food = nest.colony().foodCount();
  const int frames = nest.FramesUntil([&] { return nest.colony().foodCount() != food; },
                                      static_cast<int>(limit * 60));
  // A result of -1 is passed on unscaled, so callers can tell a payment that never came from a
  // very early one.
  return frames < 0 ? -1 : frames / 60.0;
}

TEST(Aphidnest, PaysFiveFoodEveryFiveGameSeconds) {
  struct Case {
    float speed;
    // Real seconds to the first payment: the first once-a-second check by which 5 s of game
    // time have gathered (at double speed the sum of 150 float steps may fall just short of
    // 5, so the check after). -1 for never.
    double earliest, latest;
    int fewestIn30s, mostIn30s;  // payments in the first 30 real seconds
  };
  // Each 1 s wait ends on the 61st frame (float sums), so a payment comes every 5.08 s.
  const Case cases[] = {{1, 5.0, 5.1, 5, 5}, {2, 2.5, 3.0, 10, 12}, {0, -1, -1, 0, 0}};
  for (const Case& c : cases) {
    DayNest nest;
    // Set before the building is added, so that its whole waiting time runs at the speed under
    // test.
    nest.runtime.clock().timeScale = c.speed;
    const int food = nest.colony().foodCount();
    ASSERT_NE(nest.buildings().AddBuilding(BuildingTypeS::aphidnest, kOpenX, kOpenY, 0), nullptr);
    const double first = SecondsToPayment(nest, 20);
    if (c.earliest < 0) {
      EXPECT_EQ(first, -1);
      EXPECT_EQ(nest.colony().foodCount(), food);
    } else {
      // The slack of 0.02 s is a little more than one frame of 1/60 s, the finest step the
      // measurement can resolve.
      EXPECT_GE(first, c.earliest - 0.02) << c.speed;
      EXPECT_LE(first, c.latest + 0.02) << c.speed;
      EXPECT_EQ(nest.colony().foodCount(), food + 5);
      // The first payment already lies inside the 30 s, so only the rest is run, and the counts
      // below include it.
      nest.Seconds(30 - first);
      EXPECT_GE(nest.colony().foodCount(), food + 5 * c.fewestIn30s) << c.speed;
      EXPECT_LE(nest.colony().foodCount(), food + 5 * c.mostIn30s) << c.speed;
    }
    nest.runtime.clock().timeScale = 1;
  }
}

TEST(Aphidnest, EachPaymentRisesAPlusFive) {
  DayNest nest;
  BuildingItem* nestItem =
      nest.buildings().AddBuilding(BuildingTypeS::aphidnest, kOpenX, kOpenY, 0);
  ASSERT_NE(nestItem, nullptr);
  // The wait ends on the very frame in which the food changes, so the label is looked for while it
  // is still rising.
  ASSERT_GE(SecondsToPayment(nest, 10), 0);
  int rising = 0;
  // Labels without a parent are skipped before the parent's name is read. The name keeps any other
  // label that happens to say "+5" out of the count.
  for (auto* label : nest.runtime.FindObjectsOfType<engine::Label>())
    if (label->gameObject().parent() && label->gameObject().parent()->name == "buildingTextRoot" &&
        label->text == "+5")
      ++rising;
  EXPECT_EQ(rising, 1);
}

TEST(BuildingKinds, TrapsAndStingsTakeTheirPriceAndCellAndPayNoFood) {
  DayNest nest;
  nest.colony().SetStarCount(25);
  const int food = nest.colony().foodCount();
  nest.ViewCell(kOpenX, kOpenY);
  nest.buildings().BuildingTrapStatus();
  nest.buildings().BuildingFix();
  nest.ViewCell(kOpenX + 1, kOpenY);
  nest.buildings().BuildingStingStatus();
  nest.buildings().BuildingFix();
  EXPECT_EQ(nest.colony().starCount(), 0);
  nest.Seconds(12);
  EXPECT_EQ(nest.colony().foodCount(), food);
  ASSERT_EQ(nest.buildings().buildings.size(), 2u);
  EXPECT_EQ(nest.buildings().buildings[0]->buildingType->type, BuildingTypeS::trap);
  EXPECT_EQ(nest.buildings().buildings[0]->buildingType->progressTime, 0);
  EXPECT_EQ(nest.buildings().buildings[1]->buildingType->type, BuildingTypeS::sting);
  // Each kind shows its own picture.
  EXPECT_NE(nest.buildings().buildings[0]->picture->index,
            nest.buildings().buildings[1]->picture->index);
  // The fill command sees the buildings.
  const terrain::CommandTargets& commands = *ants::StatusBtn::Require().targets;
  EXPECT_TRUE(commands.BuildingAt(kOpenX + 1, kOpenY));
  EXPECT_FALSE(commands.BuildingAt(kOpenX + 2, kOpenY));
}

// Where a newcomer asks "what does this do", the panel says it under the name.
TEST(Descriptions, EachBuildingEachUpgradeAndMoreTimeSayWhatTheyDo) {
  DayNest nest;
  struct Case {
    void (frame::PanelManager::*open)();
    const char* label;
    const char* text;
  };
  const Case cases[] = {
      {&frame::PanelManager::ShowBuildingPanel, "aphidNestCreatePayTextNote", "+5 food every 5 s"},
      {&frame::PanelManager::ShowBuildingPanel, "trapCreatePayTextNote",
       "Holds the first enemy that steps in for 3 s, then is ready again 10 s later"},
      {&frame::PanelManager::ShowBuildingPanel, "stingCreatePayTextNote",
       "Stings every enemy on it and in the 8 cells around: 10 damage a second"},
      {&frame::PanelManager::ShowRole, "foodUpPayTextNote",
       "Food eaten counts \u00d7 the level. New kinds of food drop at levels 6, 11, 16 and 21."},
  };
  for (const Case& c : cases) {
    (nest.panels().*c.open)();
    nest.Frames(1);  // a label takes its language's text as it first shows
    engine::GameObject* line = nest.runtime.FindByName(c.label);
    ASSERT_NE(line, nullptr) << c.label;
    EXPECT_TRUE(line->activeInHierarchy()) << c.label;
    EXPECT_EQ(line->GetComponent<engine::Label>()->text, c.text);
    (nest.panels().*c.open)();
  }
  // The offer of more time says how much it gives and for what, once it shows.
  nest.day().SetLastDayTime(30);
  nest.Frames(1);
  ASSERT_TRUE(nest.ExtensionShown());
  EXPECT_TRUE(nest.Shown("timeExtensionNote"));
  EXPECT_EQ(nest.runtime.FindByName("timeExtensionNote")->GetComponent<engine::Label>()->text,
            "+3:00 (video)");
}

TEST(BuildingDismantle, DeletingStopsPaymentsAndGivesNothingBack) {
  DayNest nest;
  nest.colony().SetStarCount(20);
  nest.ViewCell(kOpenX, kOpenY);
  nest.buildings().BuildingAphidnestStatus();
  nest.buildings().BuildingFix();
  ASSERT_EQ(nest.buildings().buildings.size(), 1u);
  // The reference is good only until the building is deleted below; after that the test looks at
  // the manager alone.
  BuildingItem& built = *nest.buildings().buildings[0];
  EXPECT_FALSE(built.DeleteBtn->activeInHierarchy());

  nest.panels().ShowBuildingPanel();
  ASSERT_TRUE(nest.Click("BuildingManager.DismantlingStatus"));
  EXPECT_TRUE(nest.Shown("DismantingStatusPanel"));
  EXPECT_TRUE(built.DeleteBtn->activeInHierarchy());
  // Two seconds leave the aphid nest part of the way to its first payment, so the deletion has to
  // cancel one that is already gathering.
  nest.Seconds(2);
  const int food = nest.colony().foodCount();
  ASSERT_TRUE(nest.Click("BuildingItem.DeleteBuilding"));
  EXPECT_TRUE(nest.buildings().buildings.empty());
  EXPECT_EQ(nest.buildings().GetBuildingByXY(kOpenX, kOpenY), nullptr);
  // Long enough for two payments had the building lived on. The stars stay at 0 because the 20
  // paid for it are not returned.
  nest.Seconds(12);
  EXPECT_EQ(nest.colony().foodCount(), food);
  EXPECT_EQ(nest.colony().starCount(), 0);

  // Choosing a kind leaves dismantling.
  nest.buildings().BuildingTrapStatus();
  // The two modes exclude each other in both directions: choosing a kind closes dismantling, and
  // dismantling closes placing.
  EXPECT_FALSE(nest.Shown("DismantingStatusPanel"));
  EXPECT_TRUE(nest.Shown("buildingStatusPanel"));
  nest.buildings().DismantlingStatus();
  EXPECT_FALSE(nest.Shown("buildingStatusPanel"));
}

TEST(BuildingSave, KindsCellsAndIdsSurviveAndNewIdsContinue) {
  DayNest nest;
  auto& manager = nest.buildings();
  manager.AddBuilding(BuildingTypeS::aphidnest, 3, 4, 0);
  manager.AddBuilding(BuildingTypeS::trap, 5, 6, 0);
  manager.AddBuilding(BuildingTypeS::sting, 7, 8, 0);
  // Leaves a gap at ID 1. The saved list must keep 2 and 3 as they are, with the counter at 4, the
  // next ID to be given out.
  manager.buildings[0]->DeleteBuilding();
  manager.Save();
  EXPECT_EQ(nest.store.GetString(nest::kBuildingDataKey),
            R"([{"ID":2,"X":5,"Y":6,"TYPE":1},{"ID":3,"X":7,"Y":8,"TYPE":2}])");
  EXPECT_EQ(nest.store.GetInt(nest::kBuildingIdCountKey, 0), 4);

  nest.LoadNest();
  ASSERT_TRUE(nest.buildings().Load());
  // Fetched again because manager refers to the nest that LoadNest has replaced.
  auto& loaded = nest.buildings();
  ASSERT_EQ(loaded.buildings.size(), 2u);
  EXPECT_EQ(loaded.buildings[0]->id, 2);
  EXPECT_EQ(loaded.buildings[0]->buildingType->type, BuildingTypeS::trap);
  EXPECT_EQ(loaded.buildings[0]->X, 5);
  EXPECT_EQ(loaded.buildings[1]->buildingType->type, BuildingTypeS::sting);
  EXPECT_EQ(loaded.buildingIdCount, 4);
  // Numbering goes on from the stored counter. Counting the two loaded buildings instead would
  // give 3, an ID already in use.
  EXPECT_EQ(loaded.AddBuilding(BuildingTypeS::trap, 9, 9, 0)->id, 4);

  // Only the counter is removed and the building list stays stored. Load still returns false and
  // restores nothing, since it could not number new buildings.
  nest.store.DeleteKey(nest::kBuildingIdCountKey);
  nest.LoadNest();
  EXPECT_FALSE(nest.buildings().Load());
  EXPECT_TRUE(nest.buildings().buildings.empty());
}

TEST(BuildingSave, ARestoredAphidnestPaysFiveSecondsAfterTheLoad) {
  DayNest nest;
  nest.buildings().AddBuilding(BuildingTypeS::aphidnest, kOpenX, kOpenY, 0);
  nest.Seconds(4);
  nest.buildings().Save();
  nest.LoadNest();
  ASSERT_TRUE(nest.buildings().Load());
  // The 4 s gathered before saving are not kept, as the stored record holds just ID, cell and
  // kind. The full wait starts again, so the payment comes after about 5 s and not after 1.
  EXPECT_NEAR(SecondsToPayment(nest, 10), 5.0, 0.1);
}

}  // namespace
}  // namespace day_test
