/*
 * Checks how a colony survives a round trip through a key-value store under three keys: antData
 * holds a JSON array of ants, antIdCount the next id to hand out, and DiscoveryDate a JSON array
 * of kind numbers. Tests save a live roster or plant raw text with Store, call Reload, and compare
 * by-value snapshots from Colony. Bad input has two outcomes: a bad list entry is dropped with a
 * log line and the load still succeeds, while a missing key or unreadable text refuses the whole
 * load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ant_fixture.h"
#include "ants/ant_serial_property.h"

namespace {

using ants_test::AntItem;
using ants_test::AntNest;
using ants_test::AntTypeS;

class AntStoreTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no stored keys carry over between tests.
  // Within one test the store outlives Reload, which is what makes a restore possible.
  AntNest nest;

  // What a continued game does: the nest starts anew, then the roster loads over it.
  bool Reload() {
    // The scene is built anew here, so the tests look up the roster and its ants again afterwards
    // instead of using references taken earlier.
    nest.runtime.LoadSceneNow("nest");
    return nest.roster().Load();
  }
  // Bypasses Save, so a test can plant text that Save would not write. It sets all three keys
  // because a load with one of them missing is refused.
  void Store(const std::string& antData, int count, const std::string& discovery) {
    nest.store.SetString("antData", antData);
    nest.store.SetInt("antIdCount", count);
    nest.store.SetString("DiscoveryDate", discovery);
  }
  // Matches a fragment, so the tests do not depend on the full wording. An older line matches too,
  // which is why looping tests clear the log before each case.
  bool Logged(const std::string& part) {
    for (const engine::LogLine& line : engine::Log::Recent())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  // A plain copy of an ant's stored state, still valid after the scene that held the ant is gone.
  // The defaulted comparison covers every member and compares hp exactly, without tolerance.
  struct Ant {
    int id, type, x, y;
    float hp;
    bool movePassivle;
    friend bool operator==(const Ant&, const Ant&) = default;
  };
  // Keeps roster order, so comparing two snapshots also checks the order of the ants.
  std::vector<Ant> Colony() {
    std::vector<Ant> out;
    for (const auto& entry : nest.roster().ants) {
      const AntItem& a = *entry;
      out.push_back({a.id, static_cast<int>(a.kind()), a.X, a.Y, a.hp(), a.movePassivle()});
    }
    return out;
  }
};

TEST_F(AntStoreTest, ANewColonyIsWrittenInTheStoredForm) {
  nest.roster().Save();
  // Comparing the raw text pins the member order, the upper-case names and the decimal in 50.0,
  // which parsing it back would not show.
  EXPECT_EQ(nest.store.GetString("antData"),
            R"([{"ID":1,"X":30,"Y":24,"HP":50.0,"TYPE":0,"MOVE_PASSIVLE":true}])");
  // The counter is the next free id: the founding queen took 1, so 2 is stored.
  EXPECT_EQ(nest.store.GetInt("antIdCount"), 2);
  EXPECT_EQ(nest.store.GetString("DiscoveryDate"), "[0,3,6,9,12,15,18]");
}

TEST_F(AntStoreTest, SaveAndLoadKeepEveryAntTheCounterAndTheDiscoveries) {
  auto& roster = nest.roster();
  roster.AddAnt(AntTypeS::Worker);
  AntItem& fire = *roster.AddAnt(AntTypeS::Fire);
  roster.AddAnt(AntTypeS::Soldier);
  // The queen is 1, the first worker 2, the fire ant 3 and the soldier 4, so the counter stands at
  // 5 and stays there when 2 is removed.
  roster.RemoveAnt(*roster.GetAntByID(2));                   // ids keep rising past a removed ant
  // The arguments after the kind are X, Y, id, hit points and movePassivle. Passing an explicit id
  // of 2 leaves the counter at 5.
  roster.AddAnt(AntTypeS::Worker, 5, 24, 2, 12.25f, false);  // a freed id may come back
  // This value has no short decimal form, so it comes back equal only if enough digits are
  // written.
  fire.SetHp(33.333332f);
  fire.SetMovePassivle(false);
  roster.GetAntByID(1)->SetHp(37.5f);
  const std::vector<Ant> before = Colony();
  roster.Save();
  // Only 39, the fire ant, is appended; worker (3) and soldier (6) are among the seven kinds known
  // from the start.
  EXPECT_EQ(nest.store.GetString("DiscoveryDate"), "[0,3,6,9,12,15,18,39]");

  ASSERT_TRUE(Reload());
  EXPECT_EQ(Colony(), before);
  EXPECT_EQ(nest.roster().antIdCount, 5);
  EXPECT_EQ(nest.roster().discoveryAnts.back(), AntTypeS::Fire);
  EXPECT_EQ(nest.roster().discoveryAnts.size(), 8u);
  // The restored ants show what they were stored with.
  const AntItem& restored = *nest.roster().GetAntByID(3);
  EXPECT_TRUE(restored.hpBackImg->activeSelf());
  // The bar scales with the kind's maximum, 200 for a fire ant: 64 * 33.333332 / 200 is about
  // 10.67.
  EXPECT_EQ(restored.hpImg->size.x, 64 * 33.333332f / 200);
  EXPECT_TRUE(restored.moveNonPassivleIcon->activeSelf());
  EXPECT_EQ(restored.gameObject().localPosition(), terrain::CellPosition(30, 24));
  EXPECT_EQ(nest.roster().GetAntByID(2)->gameObject().localPosition(),
            terrain::CellPosition(5, 24));
  // A new ant continues from the stored counter.
  EXPECT_EQ(nest.roster().AddAnt(AntTypeS::Worker)->id, 5);
}

TEST_F(AntStoreTest, LoadReplacesTheFoundingQueenAndReadsNamesInAnyCase) {
  Store(R"([{"id":9,"x":3,"y":24,"hp":20,"type":0,"move_passivle":false},)"
        R"({"ID":10,"X":4,"Y":24,"HP":100.0,"TYPE":3,"MOVE_PASSIVLE":true}])",
        11, "[0,3]");
  ASSERT_TRUE(Reload());
  // No ant with id 1 is left, so loading replaces the founding queen and does not merge with her.
  EXPECT_EQ(Colony(), (std::vector<Ant>{{9, 0, 3, 24, 20, false}, {10, 3, 4, 24, 100, true}}));
  EXPECT_EQ(nest.roster().antIdCount, 11);
  EXPECT_EQ(nest.roster().discoveryAnts,
            (std::vector<AntTypeS>{AntTypeS::Quene, AntTypeS::Worker}));
}

TEST_F(AntStoreTest, AStoredAntThatCannotLiveIsLeftOutWithALogLine) {
  struct Case {
    const char* record;
    const char* logged;
  };
  // Kind 4 lies between the valid 3 and 6, and 87 is one step of three past the last kind, 84. The
  // last record is well formed and fails only because its id is taken by the ant before it.
  const Case cases[] = {
      {R"({"ID":5,"X":30,"Y":24,"HP":100.0,"TYPE":4,"MOVE_PASSIVLE":true})", "no ant kind"},
      {R"({"ID":5,"X":30,"Y":24,"HP":100.0,"TYPE":87,"MOVE_PASSIVLE":true})", "no ant kind"},
      {R"({"ID":5,"X":61,"Y":24,"HP":100.0,"TYPE":3,"MOVE_PASSIVLE":true})", "outside the grid"},
      {R"({"ID":5,"X":30,"Y":-1,"HP":100.0,"TYPE":3,"MOVE_PASSIVLE":true})", "outside the grid"},
      {R"({"ID":5,"X":30,"Y":70,"HP":100.0,"TYPE":3,"MOVE_PASSIVLE":true})", "outside the grid"},
      {R"({"ID":5,"X":30,"Y":24,"HP":0.0,"TYPE":3,"MOVE_PASSIVLE":true})", "not above 0"},
      {R"({"ID":5,"X":30,"Y":24,"HP":-4.5,"TYPE":3,"MOVE_PASSIVLE":true})", "not above 0"},
      {R"({"ID":0,"X":30,"Y":24,"HP":100.0,"TYPE":3,"MOVE_PASSIVLE":true})", "below 1"},
      {R"({"ID":5.5,"X":30,"Y":24,"HP":100.0,"TYPE":3,"MOVE_PASSIVLE":true})", "ID"},
      {R"({"ID":5,"X":30,"Y":24,"HP":"100","TYPE":3,"MOVE_PASSIVLE":true})", "HP"},
      {R"({"ID":5,"X":30,"Y":24,"HP":100.0,"TYPE":3})", "MOVE_PASSIVLE"},
      {R"({"ID":5,"X":30,"Y":24,"HP":100.0,"TYPE":3,"MOVE_PASSIVLE":1})", "MOVE_PASSIVLE"},
      {R"([5,30,24])", "not an object"},
      {R"(null)", "not an object"},
      {R"({"ID":1,"X":2,"Y":24,"HP":100.0,"TYPE":6,"MOVE_PASSIVLE":true})", "second ant with id 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Several cases expect the same phrase, so a line left from the previous case could satisfy
    // the check.
    engine::Log::ClearRecent();
    // The bad record sits between two good ones, which shows that reading goes on after it and
    // that the first holder of id 1 wins.
    Store(std::string(R"([{"ID":1,"X":30,"Y":24,"HP":50.0,"TYPE":0,"MOVE_PASSIVLE":true},)") +
              c.record + R"(,{"ID":7,"X":31,"Y":24,"HP":100.0,"TYPE":3,"MOVE_PASSIVLE":true}])",
          8, "[0,3]");
    ASSERT_TRUE(Reload());
    EXPECT_EQ(Colony(), (std::vector<Ant>{{1, 0, 30, 24, 50, true}, {7, 3, 31, 24, 100, true}}));
    EXPECT_TRUE(Logged(c.logged));
  }
}

TEST_F(AntStoreTest, ARefusedLoadLeavesTheNewColonyWhole) {
  struct Case {
    const char* name;
    const char* antData;  // null: key missing
    bool count;
    const char* discovery;  // null: key missing
  };
  // Every value here differs from a new colony's: id 4 against 1, counter 9 against 2, one
  // discovery against seven. Anything applied before the refusal would therefore show.
  const char* fine = R"([{"ID":4,"X":30,"Y":24,"HP":50.0,"TYPE":0,"MOVE_PASSIVLE":true}])";
  const Case cases[] = {
      {"antData missing", nullptr, true, "[0]"},
      {"antIdCount missing", fine, false, "[0]"},
      {"DiscoveryDate missing", fine, true, nullptr},
      {"antData cut short", R"([{"ID":4,"X":30)", true, "[0]"},
      {"antData empty text", "", true, "[0]"},
      {"antData an object", R"({"ID":4})", true, "[0]"},
      {"DiscoveryDate no JSON", fine, true, "[0,3"},
      {"DiscoveryDate a number", fine, true, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reload does not empty the store, so keys from the previous case would otherwise hide a
    // missing one.
    nest.store.DeleteKey("antData");
    nest.store.DeleteKey("antIdCount");
    nest.store.DeleteKey("DiscoveryDate");
    // A null pointer leaves the key out, while an empty string is stored as a value; both end in a
    // refusal.
    if (c.antData) nest.store.SetString("antData", c.antData);
    if (c.count) nest.store.SetInt("antIdCount", 9);
    if (c.discovery) nest.store.SetString("DiscoveryDate", c.discovery);
    engine::Log::ClearRecent();
    EXPECT_FALSE(Reload());
    EXPECT_EQ(Colony(), (std::vector<Ant>{{1, 0, 30, 24, 50, true}}));
    EXPECT_EQ(nest.roster().antIdCount, 2);
    EXPECT_EQ(nest.roster().discoveryAnts.size(), 7u);
    EXPECT_TRUE(Logged("the colony is not loaded"));
  }
  // An integer key that holds a text counts as missing.
  Store(fine, 9, "[0]");
  nest.store.SetString("antIdCount", "9");
  EXPECT_FALSE(Reload());
}

TEST_F(AntStoreTest, ACounterNotAboveTheStoredIdsIsRaisedPastThem) {
  // With the counter left at 3, later ants would in time be given id 12 a second time. It is
  // raised to the highest stored id plus one, 13.
  Store(R"([{"ID":12,"X":30,"Y":24,"HP":50.0,"TYPE":0,"MOVE_PASSIVLE":true}])", 3, "[0]");
  ASSERT_TRUE(Reload());
  EXPECT_EQ(nest.roster().antIdCount, 13);
  EXPECT_TRUE(Logged("antIdCount: the id counter 3"));
  EXPECT_EQ(nest.roster().AddAnt(AntTypeS::Worker)->id, 13);
}

TEST_F(AntStoreTest, DiscoveredKindsThatAreNoKindOrRepeatedAreLeftOut) {
  // Of these entries 0, 3, 84 and 21.0 remain, in that order. The second 3 is a repeat, 4 and 1.5
  // are no kinds, and "6" is text; 21.0 counts because its value is whole.
  Store(R"([{"ID":1,"X":30,"Y":24,"HP":50.0,"TYPE":0,"MOVE_PASSIVLE":true}])", 2,
        "[0,3,3,4,1.5,\"6\",84,21.0]");
  ASSERT_TRUE(Reload());
  EXPECT_EQ(nest.roster().discoveryAnts, (std::vector<AntTypeS>{AntTypeS::Quene, AntTypeS::Worker,
                                                                AntTypeS::Angel, AntTypeS::Army}));
  EXPECT_TRUE(Logged("listed already"));
  EXPECT_TRUE(Logged("\"6\" is no ant kind"));
}

TEST(AntSerialProperty, RecordsWriteTheirMembersInOrderWithFloatHitPoints) {
  namespace types = Assets::GameScript::Items::AntType;
  // The members are ID, X, Y, HP, TYPE and MOVE_PASSIVLE. The whole number 100 must still be
  // written as 100.0.
  const std::vector<types::AntSerialProperty> records = {{2, 30, 24, 100, 3, true},
                                                         {3, 0, 69, 37.5f, 84, false}};
  const std::string text = types::WriteAntSerialList(records);
  EXPECT_EQ(text, R"([{"ID":2,"X":30,"Y":24,"HP":100.0,"TYPE":3,"MOVE_PASSIVLE":true},)"
                  R"({"ID":3,"X":0,"Y":69,"HP":37.5,"TYPE":84,"MOVE_PASSIVLE":false}])");
  const auto back = types::ReadAntSerialList(text, "antData");
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].HP, 37.5f);
  EXPECT_EQ((*back)[1].TYPE, 84);
  EXPECT_FALSE((*back)[1].MOVE_PASSIVLE);
  // An empty list must be written as an empty array, because a load refuses empty text.
  EXPECT_EQ(types::WriteAntSerialList({}), "[]");
}

}  // namespace
