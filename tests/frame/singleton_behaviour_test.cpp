#include "engine/singleton_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime.h"
#include "support/fake_backend.h"

namespace singleton_test {

struct TallyManager : engine::SingletonBehaviour<TallyManager> {};

// A manager that does not register itself when it wakes; the first lookup finds it.
struct QuietManager : engine::SingletonBehaviour<QuietManager> {
  void Awake() override {}
};

}  // namespace singleton_test

namespace {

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

}  // namespace
