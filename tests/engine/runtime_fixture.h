#pragma once

#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/runtime.h"
#include "support/fake_backend.h"

namespace engine_test {

/// A runtime over the fake backend with an empty scene "test" loaded.
class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() : runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0)) {
    runtime.RegisterScene("test", [](engine::Runtime&) {});
    runtime.LoadSceneNow("test");
  }
  /// Runs n frames of 1/60 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
  }
  testing_support::FakeBackend backend;
  engine::Runtime runtime;
};

}  // namespace engine_test
