// The browser's store, against a stand-in for the page's IndexedDB: what it reads at open and
// what each flush hands the page as one transaction.
#include "engine/indexed_db_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

using nlohmann::json;

// The page: a snapshot to hand out, the batches written, and failures to report.
struct PageState {
  std::optional<std::string> snapshot = "{}";
  std::vector<json> batches;
  bool refuse = false;
  // The transactions that have ended, as the page reports them: number and error name.
  std::vector<std::pair<int, std::string>> finished;
};

class FakeChannel final : public StoreChannel {
 public:
  explicit FakeChannel(PageState& page) : page_(page) {}
  std::optional<std::string> Snapshot() override { return page_.snapshot; }
  int Write(const std::string& batch) override {
    if (page_.refuse) return 0;
    page_.batches.push_back(json::parse(batch));
    return static_cast<int>(page_.batches.size());
  }
  std::vector<std::pair<int, std::string>> TakeFinished() override {
    return std::exchange(page_.finished, {});
  }

 private:
  PageState& page_;
};

std::unique_ptr<IndexedDbStore> Open(PageState& page) {
  return std::make_unique<IndexedDbStore>(std::make_unique<FakeChannel>(page));
}

class IndexedDbStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetGameThread();
    subscription = Log::Subscribe([this](const LogLine& line) { log.push_back(line.text); });
  }
  void TearDown() override { Log::Unsubscribe(subscription); }

  PageState page;
  std::vector<std::string> log;
  int subscription = 0;
};

TEST_F(IndexedDbStoreTest, TheSavedKeysAreReadAtOpenAndStrangeValuesLeftOut) {
  page.snapshot = R"({"StarMode":1,"antData":"[{\"ID\":1}]","Lang":-3,)"
                  R"("half":1.5,"huge":4294967296,"flag":true})";
  auto store = Open(page);
  EXPECT_TRUE(store->Persistent());
  EXPECT_EQ(store->GetInt("StarMode"), 1);
  EXPECT_EQ(store->GetInt("Lang"), -3);
  EXPECT_EQ(store->GetString("antData"), R"([{"ID":1}])");
  for (const char* key : {"half", "huge", "flag"}) EXPECT_FALSE(store->HasKey(key)) << key;
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(store->PendingCount(), 0u);
}

TEST_F(IndexedDbStoreTest, AnUnreadableSnapshotStartsAfresh) {
  for (const char* snapshot : {"not json", "[1,2]", "\"text\""}) {
    page.snapshot = snapshot;
    log.clear();
    auto store = Open(page);
    EXPECT_TRUE(store->Entries().empty()) << snapshot;
    EXPECT_EQ(log.size(), 1u) << snapshot;
    // Still the page's database: the next save goes there.
    store->SetInt("StarMode", 0);
    EXPECT_TRUE(store->Flush());
  }
  EXPECT_EQ(page.batches.size(), 3u);
}

TEST_F(IndexedDbStoreTest, AFlushHandsOverEveryChangeInOneBatch) {
  page.snapshot = R"({"UserManager":"a,foodCount,980,i","foodData":"[]","music":1})";
  auto store = Open(page);
  store->SetString("UserManager", "a,foodCount,930,i");
  store->SetInt("antIdCount", 3);
  store->DeleteKey("foodData");
  store->DeleteKey("never there");
  store->SetInt("effect", 1);
  store->DeleteKey("effect");  // set and deleted before the flush: a deletion
  ASSERT_TRUE(store->Flush());
  ASSERT_EQ(page.batches.size(), 1u);
  EXPECT_EQ(page.batches[0], json::parse(R"({"clear":false,
      "put":{"UserManager":"a,foodCount,930,i","antIdCount":3},
      "delete":["effect","foodData"]})"));
  // Nothing changed since: nothing to write.
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(page.batches.size(), 1u);
  EXPECT_EQ(store->GetInt("music"), 1);
}

TEST_F(IndexedDbStoreTest, AfterAFailedTransactionTheWholeStoreIsWrittenAgain) {
  page.snapshot = R"({"music":1})";
  auto store = Open(page);
  store->SetInt("StarMode", 1);
  store->SetString("antData", "[]");
  ASSERT_TRUE(store->Flush());
  // The browser aborted that transaction (storage full, say): the database holds what it had.
  page.finished = {{1, "QuotaExceededError"}};
  store->Settle();
  EXPECT_EQ(store->LastFailure(), StoreFailure::diskFull);
  store->SetInt("antIdCount", 2);
  ASSERT_TRUE(store->Flush());
  ASSERT_EQ(page.batches.size(), 2u);
  EXPECT_EQ(page.batches[1], json::parse(R"({"clear":true,
      "put":{"StarMode":1,"antData":"[]","antIdCount":2,"music":1},"delete":[]})"));
  // A failure with nothing new since still makes the database whole.
  page.finished = {{2, "UnknownError"}};
  store->Settle();
  EXPECT_EQ(store->LastFailure(), StoreFailure::other);
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(page.batches.size(), 3u);
  EXPECT_TRUE(page.batches[2]["clear"].get<bool>());
  // Once one lands, flushes go back to the changes alone.
  page.finished = {{3, ""}};
  store->Settle();
  EXPECT_EQ(store->LastFailure(), StoreFailure::none);
  store->SetInt("music", 0);
  ASSERT_TRUE(store->Flush());
  EXPECT_FALSE(page.batches[3]["clear"].get<bool>());
}

// A way out waits for the save's transaction: it goes on when the transaction has ended, told
// whether every transaction up to it landed; a failure nobody waits for goes to the listener.
TEST_F(IndexedDbStoreTest, AWaitEndsWhenItsTransactionsHaveEnded) {
  auto store = Open(page);
  std::vector<StoreFailure> told;
  store->SetFailureListener([&](StoreFailure why) { told.push_back(why); });
  std::vector<StoreFailure> waited;
  const auto wait = [&] { store->WhenWritten([&](StoreFailure why) { waited.push_back(why); }); };

  // Nothing in flight: at once.
  wait();
  ASSERT_EQ(waited, std::vector<StoreFailure>{StoreFailure::none});
  waited.clear();

  store->SetInt("a", 1);
  ASSERT_TRUE(store->Flush());  // transaction 1
  store->SetInt("b", 2);
  ASSERT_TRUE(store->Flush());  // transaction 2
  wait();                       // waits for both
  EXPECT_EQ(store->InFlight(), 2u);
  store->SetInt("c", 3);
  ASSERT_TRUE(store->Flush());  // transaction 3: not waited for
  store->Settle();
  EXPECT_TRUE(waited.empty());
  // The first fails for lack of room: the wait is not over, and is told so when it is.
  page.finished = {{1, "QuotaExceededError"}};
  store->Settle();
  EXPECT_TRUE(waited.empty());
  EXPECT_TRUE(told.empty());
  page.finished = {{2, ""}};
  store->Settle();
  EXPECT_EQ(waited, std::vector<StoreFailure>{StoreFailure::diskFull});
  // The third was nobody's wait: its failure goes to the listener.
  page.finished = {{3, "AbortError"}};
  store->Settle();
  EXPECT_EQ(told, std::vector<StoreFailure>{StoreFailure::other});
  EXPECT_EQ(waited.size(), 1u);
  EXPECT_EQ(store->InFlight(), 0u);
}

TEST_F(IndexedDbStoreTest, ARefusedWriteKeepsTheChangesForTheNextFlush) {
  auto store = Open(page);
  store->SetInt("StarMode", 1);
  page.refuse = true;
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(store->PendingCount(), 1u);
  page.refuse = false;
  EXPECT_TRUE(store->Flush());
  ASSERT_EQ(page.batches.size(), 1u);
  EXPECT_EQ(page.batches[0]["put"], json::parse(R"({"StarMode":1})"));
}

TEST_F(IndexedDbStoreTest, ATextThatIsNotUtf8FailsTheFlushInsteadOfThrowing) {
  auto store = Open(page);
  store->SetString("name", "\xff\xfe");
  EXPECT_FALSE(store->Flush());
  EXPECT_TRUE(page.batches.empty());
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(IndexedDbStoreTest, WithoutADatabaseTheGameRunsOnInMemory) {
  page.snapshot = std::nullopt;  // a private window that keeps nothing
  auto store = Open(page);
  EXPECT_FALSE(store->Persistent());
  EXPECT_EQ(log.size(), 1u);
  store->SetInt("StarMode", 1);
  EXPECT_TRUE(store->Flush());
  EXPECT_TRUE(page.batches.empty());
  EXPECT_EQ(store->GetInt("StarMode"), 1);
}

}  // namespace
}  // namespace engine
