#include "engine/singleton_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/runtime.h"
#include "support/fake_backend.h"

namespace singleton_test {

struct TallyManager : engine::SingletonBehaviour<TallyManager> {};

// A manager that does not register itself when it wakes; the first lookup finds it.
struct QuietManager : engine::SingletonBehaviour<QuietManager> {
  void Awake() override {}
};

// Notes the tally manager its game finds, when it wakes, starts and updates.
struct Finder : engine::Component {
  void Awake() override { seen.push_back(TallyManager::Instance()); }
  void Start() override { seen.push_back(TallyManager::Instance()); }
  void Update() override { seen.push_back(TallyManager::Instance()); }
  std::vector<TallyManager*> seen;
};

}  // namespace singleton_test

namespace {

using singleton_test::Finder;
using singleton_test::QuietManager;
using singleton_test::TallyManager;

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() : runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0)) {
    engine::Log::SetEcho(false);
    engine::Log::ClearRecent();
  }
  bool Logged(const std::string& text) {
    auto lines = engine::Log::Recent();
    return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
      return l.level == engine::LogLevel::Warning && l.text == text;
    });
  }
  testing_support::FakeBackend backend;
  engine::Runtime runtime;
};

TEST_F(SingletonTest, SecondManagerOfAKindRemovesItselfAndTheFirstStays) {
  TallyManager* first = nullptr;
  TallyManager* second = nullptr;
  engine::GameObject* secondObject = nullptr;
  runtime.RegisterScene("two", [&](engine::Runtime& rt) {
    first = &rt.CreateObject("A").AddComponent<TallyManager>();
    secondObject = &rt.CreateObject("B");
    second = &secondObject->AddComponent<TallyManager>();
  });
  runtime.LoadSceneNow("two");
  EXPECT_EQ(TallyManager::Instance(), first);
  EXPECT_EQ(TallyManager::GetInstance(), first);
  // Only the component went; its object lives on.
  EXPECT_EQ(secondObject->GetComponent<TallyManager>(), nullptr);
  EXPECT_TRUE(secondObject->IsAlive());
  (void)second;
}

TEST_F(SingletonTest, UnregisteredManagerIsFoundByTheFirstLookup) {
  QuietManager* quiet = nullptr;
  runtime.RegisterScene("quiet", [&](engine::Runtime& rt) {
    quiet = &rt.CreateObject("Q").AddComponent<QuietManager>();
  });
  runtime.LoadSceneNow("quiet");
  EXPECT_EQ(QuietManager::Instance(), quiet);
  EXPECT_FALSE(Logged("singleton_test::QuietManageris nothing"));
}

TEST_F(SingletonTest, MissingManagerLogsItsKindAndRequireThrows) {
  runtime.RegisterScene("empty", [](engine::Runtime&) {});
  runtime.LoadSceneNow("empty");
  EXPECT_EQ(TallyManager::Instance(), nullptr);
  EXPECT_TRUE(Logged("singleton_test::TallyManageris nothing"));
  EXPECT_THROW(TallyManager::Require(), engine::Missing);
}

TEST_F(SingletonTest, NextSceneFindsItsOwnManagerAndHiddenOnesAreNotFound) {
  TallyManager* inFirst = nullptr;
  TallyManager* inSecond = nullptr;
  runtime.RegisterScene("one", [&](engine::Runtime& rt) {
    inFirst = &rt.CreateObject("A").AddComponent<TallyManager>();
  });
  runtime.RegisterScene("hiddenThenShown", [&](engine::Runtime& rt) {
    engine::GameObject& hidden = rt.CreateObject("H");
    hidden.AddComponent<TallyManager>();
    hidden.SetActive(false);
    inSecond = &rt.CreateObject("B").AddComponent<TallyManager>();
  });
  runtime.LoadSceneNow("one");
  EXPECT_EQ(TallyManager::Instance(), inFirst);
  runtime.LoadSceneNow("hiddenThenShown");
  EXPECT_EQ(TallyManager::Instance(), inSecond);
}

// One game a runtime: two alive at once each find their own managers, in their steps and when
// asked by name; between steps with both alive nothing says which is meant.
TEST(SingletonTwoGames, EachRuntimeFindsItsOwnManagers) {
  engine::Log::SetEcho(false);
  struct Game {
    Game() : runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0)) {
      runtime.RegisterScene("s", [this](engine::Runtime& rt) {
        manager = &rt.CreateObject("M").AddComponent<TallyManager>();
        finder = &rt.CreateObject("F").AddComponent<Finder>();
      });
    }
    testing_support::FakeBackend backend;
    engine::Runtime runtime;
    TallyManager* manager = nullptr;
    Finder* finder = nullptr;
  };
  Game first;
  auto second = std::make_unique<Game>();
  first.runtime.LoadSceneNow("s");
  second->runtime.LoadSceneNow("s");
  first.runtime.Frame(1.0 / 60);
  second->runtime.Frame(1.0 / 60);
  first.runtime.Frame(1.0 / 60);

  // The second game's manager woke after the first's and was kept: a game of its own.
  ASSERT_NE(second->runtime.FindObjectOfType<TallyManager>(), nullptr);
  EXPECT_EQ(TallyManager::Instance(first.runtime), first.manager);
  EXPECT_EQ(TallyManager::Instance(second->runtime), second->manager);
  using Seen = std::vector<TallyManager*>;
  EXPECT_EQ(first.finder->seen, (Seen{first.manager, first.manager, first.manager, first.manager}));
  EXPECT_EQ(second->finder->seen, (Seen{second->manager, second->manager, second->manager}));
  EXPECT_EQ(TallyManager::Instance(), nullptr);

  // With the second game gone, the thread's one game is meant again.
  second.reset();
  EXPECT_EQ(TallyManager::Instance(), first.manager);
}

}  // namespace
