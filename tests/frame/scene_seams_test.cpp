#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "frame/nest_fixture.h"
#include "scenes/nest_ants.h"
#include "scenes/nest_soil.h"

namespace frame_test {
namespace {

using Reached = std::map<std::string, int>;

// Answers to every seam the nest's managers hold, each noting that it was asked.
class NoteCellTaps : public terrain::CellTaps {
 public:
  explicit NoteCellTaps(Reached& reached) : reached(reached) {}
  void TouchSoilItem(terrain::SoilItem&) override { ++reached["cell tap"]; }
  Reached& reached;
};
class NoteTargets : public terrain::CommandTargets {
 public:
  explicit NoteTargets(Reached& reached) : reached(reached) {}
  bool BuildingAt(int, int) const override { return ++reached["building"], false; }
  void AddFood(int, int) override { ++reached["food drop"]; }
  Reached& reached;
};
class NoteChoiceMode : public ants::ChoiceMode {
 public:
  explicit NoteChoiceMode(Reached& reached) : reached(reached) {}
  bool InFocusMode() const override { return ++reached["ant tap"], false; }
  Reached& reached;
};
class NoteRaids : public frame::RaidWatch {
 public:
  explicit NoteRaids(Reached& reached) : reached(reached) {}
  bool RaidUnderWay() const override { return ++reached["raid"], true; }
  Reached& reached;
};
class NoteLibrary : public frame::LibraryList {
 public:
  explicit NoteLibrary(Reached& reached) : reached(reached) {}
  void SetLibraryItem() override { ++reached["library"]; }
  Reached& reached;
};

// What a player does that asks each seam once: a tap on a cell, a fill mark and a food drop, a
// tap on the queen, the library, the map.
void Play(NestGame& game) {
  game.Tap(game.Cell(12, 10));
  game.user().SetSoilCount(5);
  game.user().ChangeStatus(ControlStatus::fill);
  ants::TouchSoilByStatus(game.Cell(13, 10));
  game.user().ChangeStatus(ControlStatus::food);
  ants::TouchSoilByStatus(game.Cell(14, 10));
  game.roster().GetAntByID(1)->gameObject().GetComponent<engine::TouchItem>()->Tap();
  game.panels().ShowLibraryPanel();
  game.panels().GoMap();
}

TEST(SceneSeams, NothingOneNestAttachedIsReachedFromTheNext) {
  NestGame game;
  // The next nest holds the managers with their seams, and nothing that would attach to them.
  game.runtime.RegisterScene("bare nest", [](engine::Runtime& rt) {
    scenes::BuildSoil(rt);
    rt.CreateObject("UserManager").AddComponent<frame::UserManager>();
    rt.CreateObject("StatusBtn").AddComponent<ants::StatusBtn>();
    rt.CreateObject("PanelManager").AddComponent<frame::PanelManager>();
    scenes::BuildAnts(rt, rt.CreateObject("world"), nullptr, nullptr);
  });
  Reached reached;
  terrain::SoilManager::Require().cellTaps = std::make_shared<NoteCellTaps>(reached);
  game.commands().targets = std::make_shared<NoteTargets>(reached);
  game.roster().choiceMode = std::make_shared<NoteChoiceMode>(reached);
  game.panels().raidWatch = std::make_shared<NoteRaids>(reached);
  game.panels().libraryList = std::make_shared<NoteLibrary>(reached);
  Play(game);
  const Reached once = {{"cell tap", 1}, {"building", 1}, {"food drop", 1},
                        {"ant tap", 1},  {"library", 1},  {"raid", 1}};
  ASSERT_EQ(reached, once);
  EXPECT_FALSE(game.runtime.LoadPending()) << "the noted raid keeps the map closed";

  game.runtime.LoadSceneNow("bare nest");
  game.Frames(1);
  Play(game);
  EXPECT_EQ(reached, once);
  EXPECT_TRUE(game.runtime.LoadPending()) << "no raid of the last nest keeps this one's map shut";
}

}  // namespace
}  // namespace frame_test
