#pragma once
// The title's store version check and the sign-in to the platform's game services.

#include <chrono>
#include <memory>
#include <string>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "services/game_services.h"
#include "services/page_download.h"
#include "services/service_settings.h"
#include "services/url_opener.h"

namespace services {

/// What the version check talks to; the defaults are the build's settings and the desktop's
/// services.
struct VersionCheckSetup {
  std::string url = StorePageUrl();
  std::string storeLink = StoreLink();
  std::string secondAppStoreLink = SecondAppStoreLink();
  std::string installedVersion = InstalledVersion();
  DownloadPolicy downloadPolicy;
  std::shared_ptr<UrlOpener> opener = std::make_shared<DesktopUrlOpener>();
  std::shared_ptr<GameServices> gameServices = std::make_shared<UnavailableGameServices>();
  std::shared_ptr<AuthService> authService = std::make_shared<UnavailableAuthService>();
};

/// On the title: compares the installed version with the store's and offers the update
/// popup, and signs the player in to the game services. Neither changes the game.
class VersionCheck : public engine::Component {
 public:
  explicit VersionCheck(VersionCheckSetup setup = {});

  /// The update popup; hidden until the store has a newer version.
  engine::Ref<engine::GameObject> popupVersionChecker;
  /// The popup's message.
  engine::Ref<engine::Label> popupVersionCheckerText;
  /// Shows "v" and the installed version.
  engine::Ref<engine::Label> versionText;
  /// The game's store web page.
  std::string url;

  /// Starts the version check, then the sign-in.
  void Start() override;
  /// Shows the installed version, reads the store page and opens the popup when the store's
  /// version is newer. Every failure ends it with at most a log line.
  engine::Routine PlayStoreVersionCheck();
  /// Hides the popup and opens the game's store link.
  void GoStore();
  /// Hides the popup and opens the second app's store link.
  void GoNewGame();
  /// Hides the popup.
  void CancelUpdate();

  /// Sets up the game services and, unless the player is signed in, signs the player in;
  /// on success the token routine follows.
  void SocialLogin();
  /// Reads the identity token 2, 4, 6 and 8 s of game time after sign-in until it is there,
  /// then signs in to the authentication service with the last one read.
  engine::Routine coLogin();
  /// Signs in to the authentication service with an identity token; logs how it ended.
  void SignInWithIdToken(const std::string& idToken);

  /// Blocks until the page download in flight, if any, has handed over its result (which
  /// arrives with the next frame); false when the time ran out. For tests and scripted runs.
  bool WaitForDownload(std::chrono::milliseconds limit) const;

 private:
  void SetUpGameServices();
  void OnSignedIn(bool success);
  void OnAuthenticated(AuthOutcome outcome);
  void HidePopup();
  void OpenLink(const std::string& link, const char* what);

  std::string storeLink_;
  std::string secondAppStoreLink_;
  std::string installedVersion_;
  DownloadPolicy downloadPolicy_;
  std::shared_ptr<UrlOpener> opener_;
  std::shared_ptr<GameServices> gameServices_;
  std::shared_ptr<AuthService> authService_;
  std::weak_ptr<PageDownload> download_;
};

}  // namespace services
