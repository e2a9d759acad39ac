// How each kind was found is kept apart from the colony's discovery list: kinds found by
// combining two ants, and kinds the library granted outright.

#include <gtest/gtest.h>

#include "ants/discovery_record.h"
#include "choice_fixture.h"
#include "engine/kvstore.h"

namespace {

using ants::DiscoveryCounts;
using ants_test::AntTypeS;

bool operator==(const DiscoveryCounts& a, const DiscoveryCounts& b) {
  return a.byCombining == b.byCombining && a.granted == b.granted;
}

TEST(DiscoveryRecord, EachKindCountsOnceAndCombiningOutranksAGrant) {
  struct Step {
    bool combined;
    AntTypeS kind;
    bool grows;
    DiscoveryCounts after;
  };
  const Step steps[] = {
      {false, AntTypeS::Crocodile, true, {0, 1}},
      {false, AntTypeS::Crocodile, false, {0, 1}},  // granted again in a later colony
      {true, AntTypeS::Army, true, {1, 1}},
      {true, AntTypeS::Army, false, {1, 1}},
      {false, AntTypeS::Army, false, {1, 1}},     // found by combining before: stays there
      {true, AntTypeS::Crocodile, true, {2, 0}},  // granted once, now combined: moves over
  };
  engine::MemoryStore store;
  EXPECT_TRUE(ants::DiscoveredKindCounts(store) == (DiscoveryCounts{0, 0}))
      << "a store from before the record counts none";
  for (const Step& s : steps) {
    const bool grew = s.combined ? ants::RecordCombinedDiscovery(store, s.kind)
                                 : ants::RecordGrantedDiscovery(store, s.kind);
    EXPECT_EQ(grew, s.grows);
    const DiscoveryCounts counts = ants::DiscoveredKindCounts(store);
    EXPECT_EQ(counts.byCombining, s.after.byCombining);
    EXPECT_EQ(counts.granted, s.after.granted);
  }
  // A damaged list reads as empty and is written over, never thrown at the player.
  store.SetString(ants::kGrantedKindsKey, "not a list");
  EXPECT_EQ(ants::DiscoveredKindCounts(store).granted, 0);
  EXPECT_TRUE(ants::RecordGrantedDiscovery(store, AntTypeS::Aphid));
  EXPECT_EQ(ants::DiscoveredKindCounts(store).granted, 1);
}

TEST(DiscoveryRecord, TheNestRecordsHowEachNewKindWasFound) {
  ants_test::PanelNest nest;
  engine::KeyValueStore& store = nest.runtime.Store();
  // Combining a pair whose kind the colony knows discovers nothing.
  nest.Select(nest.Add(AntTypeS::Worker));
  nest.Select(nest.Add(AntTypeS::Worker));
  nest.runtime.FindButton("ChoiceManager.CombinationAnt")->Tap();
  ASSERT_EQ(nest.roster().GetAntCountByType(AntTypeS::WorkerUp), 1);
  EXPECT_EQ(ants::DiscoveredKindCounts(store).byCombining, 0);

  nest.Select(nest.Add(AntTypeS::Ninja));
  nest.Select(nest.Add(AntTypeS::Soldier));
  nest.runtime.FindButton("ChoiceManager.CombinationAnt")->Tap();
  ASSERT_EQ(nest.roster().GetAntCountByType(AntTypeS::Army), 1);
  EXPECT_EQ(ants::DiscoveredKindCounts(store).byCombining, 1);

  nest.OpenLibrary();
  ASSERT_EQ(scenes::TapLibraryEntry(nest.runtime, AntTypeS::Crocodile), "");
  nest.runtime.FindButton("LibraryManager.BuyLibraryAnt")->Tap();
  ASSERT_EQ(nest.roster().GetAntCountByType(AntTypeS::Crocodile), 1);
  const DiscoveryCounts counts = ants::DiscoveredKindCounts(store);
  EXPECT_EQ(counts.byCombining, 1);
  EXPECT_EQ(counts.granted, 1);
}

}  // namespace
