/*
 * Checks the badge on cells that are marked for digging but that no ant can reach. NoteUnreachable
 * reports a cell, and the next frame turns the report into a badge object under that cell. The
 * badge goes once an ant holds the cell or the mark ends, and letting go of the cell does not
 * bring it back.
 */
#include <gtest/gtest.h>

#include "frame/nest_fixture.h"
#include "terrain/unreachable_badges.h"

namespace frame_test {
namespace {

// A nest without ants, so that nothing but the test takes or drops the marked cells.
class UnreachableNest : public NestGame {
 public:
  // Removing the front ant until none is left avoids walking the list while RemoveAnt changes it.
  // The dig status has to be chosen before the tap, which then marks the cell.
  UnreachableNest() {
    while (!roster().ants.empty()) roster().RemoveAnt(*roster().ants.front());
    Frames(1);
    user().ChangeStatus(ControlStatus::dig);
    Tap(cell());
  }
  terrain::SoilItem& cell() { return Cell(10, 40); }
  terrain::UnreachableBadges& badges() { return *terrain::UnreachableBadges::Live(); }
  engine::GameObject* Badge() { return cell().gameObject().Find("unreachableBadge"); }
};

TEST(UnreachableBadge, AMarkedCellWithNoWayShowsItsBadgeUntilAnAntTakesIt) {
  UnreachableNest nest;
  nest.Frames(1);
  EXPECT_FALSE(nest.badges().Shown(nest.cell()));
  terrain::NoteUnreachable(nest.cell());
  // A second report must not add a second badge: a leftover one would still be found once the cell
  // is taken below.
  terrain::NoteUnreachable(nest.cell());
  nest.Frames(1);
  EXPECT_TRUE(nest.badges().Shown(nest.cell()));
  ASSERT_NE(nest.Badge(), nullptr);
  EXPECT_TRUE(nest.Badge()->activeInHierarchy());
  nest.Frames(30);
  EXPECT_TRUE(nest.badges().Shown(nest.cell())) << "it stays while no ant holds the cell";

  nest.cell().workAnt = 7;
  nest.Frames(1);
  EXPECT_FALSE(nest.badges().Shown(nest.cell()));
  EXPECT_EQ(nest.Badge(), nullptr);
  // Let go again without a new failed try: no badge.
  nest.cell().workAnt = 0;
  nest.Frames(1);
  EXPECT_FALSE(nest.badges().Shown(nest.cell()));
}

TEST(UnreachableBadge, AWithdrawnOrFinishedMarkLosesItsBadge) {
  for (State end : {State::filled, State::diged}) {
    UnreachableNest nest;
    terrain::NoteUnreachable(nest.cell());
    nest.Frames(1);
    ASSERT_TRUE(nest.badges().Shown(nest.cell()));
    if (end == State::filled) {
      nest.user().ChangeStatus(ControlStatus::reset);
      nest.Tap(nest.cell());
    } else {
      nest.cell().SetState(State::diged);
    }
    nest.Frames(1);
    EXPECT_FALSE(nest.badges().Shown(nest.cell()));
    EXPECT_EQ(nest.Badge(), nullptr);
  }
}

TEST(UnreachableBadge, OnlyMarkedCellsTakeABadgeAndNoneIsSaved) {
  UnreachableNest nest;
  // Saving once beforehand puts the grid's own entries in the store, so a difference at the end
  // could only come from the reports and the badge.
  terrain::SoilManager::Require().Save();
  const auto before = nest.store.Entries();
  terrain::NoteUnreachable(nest.Cell(11, 40));  // solid, not marked
  terrain::NoteUnreachable(nest.cell());
  nest.Frames(1);
  EXPECT_FALSE(nest.badges().Shown(nest.Cell(11, 40)));
  EXPECT_TRUE(nest.badges().Shown(nest.cell()));
  terrain::SoilManager::Require().Save();
  EXPECT_EQ(nest.store.Entries(), before);
}

}  // namespace
}  // namespace frame_test
