#pragma once
// A headless game that boots through "setting" (with an English language file) into a title
// scene holding the version check.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "scenes/title_version_check.h"
#include "services/version_check.h"
#include "support/fake_backend.h"
#include "ui/language_manager.h"

namespace services_test {

inline constexpr const char* kOldVersionText = "A newer version is in the store.";

/// Remembers the addresses it was asked to open.
class RecordingOpener : public services::UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class TitleTest : public ::testing::Test {
 protected:
  TitleTest() : runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0)) {
    engine::Log::SetEcho(false);
    engine::Log::ClearRecent();
    setup.url.clear();
    setup.storeLink = "https://store.example/formicary";
    setup.secondAppStoreLink = "https://store.example/second";
    setup.installedVersion = "0.0.1.5";
    setup.downloadPolicy.allowLoopbackHttp = true;
    setup.opener = opener;
    runtime.RegisterScene("setting", [](engine::Runtime& rt) {
      auto& manager = rt.CreateObject("LanguageManager").AddComponent<ui::LanguageManager>();
      manager.languageFiles.push_back(
          {"english.xml", std::string("<Language ID=\"4\" LANG=\"English\">"
                                      "<Text key=\"VERSION_GO_STORE\">Update</Text>"
                                      "<Text key=\"VERSION_NEW_GAME\">Our other game</Text>"
                                      "<Text key=\"VERSION_CANCEL\">Later</Text>"
                                      "<Text key=\"OLD_VERSION\">") +
                              kOldVersionText + "</Text></Language>"});
    });
    runtime.RegisterScene("start", [this](engine::Runtime& rt) {
      engine::GameObject& canvas = rt.CreateObject("Canvas");
      canvas.SetLayer(engine::Layer::Canvas);
      check = &scenes::AttachVersionCheck(rt, canvas, setup);
    });
    runtime.RegisterScene("elsewhere", [](engine::Runtime&) {});
  }
  ~TitleTest() override { engine::Log::SetEcho(true); }

  /// Boots into the title; the version check and the sign-in begin there.
  void OpenTitle() {
    if (booted_) {
      runtime.LoadSceneNow("start");  // the language manager lives on from the first boot
    } else {
      runtime.LoadSceneNow("setting");
      runtime.Frame(kFrame);
      booted_ = true;
    }
    ASSERT_EQ(runtime.SceneName(), "start");
  }
  /// Runs frames; before each, a page download in flight is given time to answer.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (runtime.SceneName() == "start" && check) {
        EXPECT_TRUE(check->WaitForDownload(std::chrono::seconds(20)));
      }
      runtime.Frame(kFrame);
    }
  }
  engine::GameObject* Popup() const { return check->popupVersionChecker.Get(); }
  bool PopupShown() const { return Popup() && Popup()->activeInHierarchy(); }
  /// The log lines of one level that contain `part`.
  static std::vector<std::string> Lines(engine::LogLevel level, const std::string& part = "") {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Recent())
      if (line.level == level && line.text.find(part) != std::string::npos)
        out.push_back(line.text);
    return out;
  }
  static bool Logged(const std::string& part) {
    for (const auto& line : engine::Log::Recent())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }

  static constexpr double kFrame = 1.0 / 60.0;
  testing_support::FakeBackend backend;
  engine::Runtime runtime;
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  services::VersionCheckSetup setup;
  services::VersionCheck* check = nullptr;

 private:
  bool booted_ = false;
};

}  // namespace services_test
