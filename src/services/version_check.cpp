/*
 * Runs two independent jobs on the title: comparing the installed version with the one on the
 * store page, and signing the player in. The version check is a routine that waits frame by frame
 * for a PageDownload and opens the popup only for a newer store version. Sign-in passes from the
 * game services to a token-polling routine and then to the authentication service. Service
 * callbacks are posted to the runtime and look the component up again there, so a late answer
 * finds nothing once it is gone.
 */
#include "services/version_check.h"

#include <fmt/format.h>

#include <utility>

#include "engine/log.h"
#include "engine/runtime.h"
#include "services/service_text.h"
#include "services/version_page.h"

namespace services {

VersionCheck::VersionCheck(VersionCheckSetup setup)
    : url(std::move(setup.url)),
      storeLink_(std::move(setup.storeLink)),
      secondAppStoreLink_(std::move(setup.secondAppStoreLink)),
      installedVersion_(std::move(setup.installedVersion)),
      downloadPolicy_(setup.downloadPolicy),
      opener_(std::move(setup.opener)),
      gameServices_(std::move(setup.gameServices)),
      authService_(std::move(setup.authService)) {}

void VersionCheck::Start() {
  engine::StartRoutine(*this, PlayStoreVersionCheck());
  engine::Log::Info("KDX 모바일일때");
  SocialLogin();
}

engine::Routine VersionCheck::PlayStoreVersionCheck() {
  if (engine::Label* label = versionText.Get()) label->text = "v" + installedVersion_;
  if (url.empty()) {
    engine::Log::Info("store version check is off: no store page address is set");
    co_return;
  }

  // The download belongs to this routine: hiding or leaving the title aborts it.
  const auto download = std::make_shared<PageDownload>(runtime(), url, downloadPolicy_);
  // Kept as a weak reference so that WaitForDownload can find the download without prolonging it;
  // the routine holds the owning pointer, and releasing that cancels and joins the worker.
  download_ = download;
  while (!download->Done()) co_await engine::NextFrame();
  const PageResult page = download->Result();
  if (!page.ok) {
    engine::Log::Warning(page.error);
    co_return;
  }

  const auto storeVersion = ExtractStoreVersion(page.text, installedVersion_);
  if (!storeVersion) {
    engine::Log::Info("store version check: no version found on the store page");
    co_return;
  }
  const auto storeNumber = VersionNumber(*storeVersion);
  const auto installedNumber = VersionNumber(installedVersion_);
  // Either version may fail to parse, and comparing an empty optional would give a meaningless
  // answer, so the check ends here without touching the popup.
  if (!storeNumber || !installedNumber) {
    engine::Log::Info("store version check: a version does not read as four numbers");
    co_return;
  }

  // Only a strictly greater store number opens the popup; an equal or older one is just logged.
  if (*storeNumber > *installedNumber) {
    engine::Log::Warning(fmt::format("false : {} : {}", *storeNumber, *installedNumber));
    // The text first: a popup without its message is never shown.
    const std::string message = LocalizedText("OLD_VERSION");
    if (engine::Label* text = popupVersionCheckerText.Get()) text->text = message;
    if (engine::GameObject* popup = popupVersionChecker.Get()) popup->SetActive(true);
  } else {
    engine::Log::Warning(fmt::format("true : {} : {}", *storeNumber, *installedNumber));
  }
}

void VersionCheck::GoStore() {
  HidePopup();
  OpenLink(storeLink_, "store link");
}

void VersionCheck::GoNewGame() {
  HidePopup();
  OpenLink(secondAppStoreLink_, "second app's store link");
}

void VersionCheck::CancelUpdate() {
  HidePopup();
}

void VersionCheck::HidePopup() {
  if (engine::GameObject* popup = popupVersionChecker.Get()) popup->SetActive(false);
}

void VersionCheck::OpenLink(const std::string& link, const char* what) {
  if (link.empty()) {
    engine::Log::Info(fmt::format("not opened: no {} is set", what));
    return;
  }
  // Open's result is not used: the popup is already hidden by then, and a failed hand-over does
  // not bring it back.
  if (opener_) opener_->Open(link);
}

// Dereferences gameServices_ without a test, relying on SocialLogin to have returned early when it
// is null.
void VersionCheck::SetUpGameServices() {
  GameServicesConfig config;
  config.requestEmail = true;
  config.requestServerAuthCode = true;
  config.forceRefresh = false;
  config.requestIdToken = true;
  gameServices_->Configure(config);
  gameServices_->Initialize();
  gameServices_->SetDebugLog(true);
  gameServices_->Activate();
}

void VersionCheck::SocialLogin() {
  if (!gameServices_) return;
  SetUpGameServices();
  // A player who is already signed in leaves here, so OnSignedIn and the token routine do not run
  // for them.
  if (gameServices_->IsAuthenticated()) return;
  // The answer may come on any thread; it is handled on the game thread, if the title lives.
  engine::Runtime& rt = runtime();
  // The callback carries a Ref instead of this, and resolves it only inside the posted call. The
  // runtime is held by plain reference, so it must outlive any pending answer.
  gameServices_->Authenticate([&rt, self = engine::Ref<VersionCheck>(this)](bool success) {
    rt.Post([self, success] {
      if (VersionCheck* check = self.Get()) check->OnSignedIn(success);
    });
  });
}

void VersionCheck::OnSignedIn(bool success) {
  if (!success) {
    engine::Log::Info("KDX 로그인 실패");
    return;
  }
  engine::Log::Info("KDX 로그인 성공");
  engine::StartRoutine(*this, coLogin());
}

// Needs gameServices_ to be set, as it is when OnSignedIn starts this routine. The counter rises
// before each read: after empty reads at 1, 2 and 3 the loop goes on, and at 4 it stops whatever
// was read.
engine::Routine VersionCheck::coLogin() {
  int c = 0;
  std::string token;
  do {
    co_await engine::WaitGame(2.0f);
    ++c;
    token = gameServices_->IdToken();
    // The token itself never goes into the log.
    engine::Log::Info(
        fmt::format("KDX coLogin {} : token {}", c, token.empty() ? "empty" : "read"));
  } while (token.empty() && c <= 3);
  // Reached even when all four reads came back empty, so the authentication service may be given
  // an empty token.
  SignInWithIdToken(token);
}

void VersionCheck::SignInWithIdToken(const std::string& idToken) {
  engine::Log::Info("KDX authentication sign-in begins");
  if (!authService_) return;
  engine::Runtime& rt = runtime();
  // Follows the same path as the sign-in answer: the outcome is copied into a posted call, and
  // OnAuthenticated runs only if the component can still be found.
  authService_->SignInWithGameServicesToken(
      idToken, [&rt, self = engine::Ref<VersionCheck>(this)](AuthOutcome outcome) {
        rt.Post([self, outcome] {
          if (VersionCheck* check = self.Get()) check->OnAuthenticated(outcome);
        });
      });
}

// Every outcome ends the sign-in here; neither a failure nor a cancellation starts another
// attempt.
void VersionCheck::OnAuthenticated(AuthOutcome outcome) {
  switch (outcome) {
    case AuthOutcome::Cancelled:
      engine::Log::Info("KDX authentication sign-in was cancelled");
      break;
    case AuthOutcome::Failed:
      engine::Log::Info("KDX authentication sign-in failed");
      break;
    case AuthOutcome::Completed:
      // The signed-in user is the service's; the game needs nothing from it.
      break;
  }
}

bool VersionCheck::WaitForDownload(std::chrono::milliseconds limit) const {
  // Locking keeps the download alive during the wait. An expired reference, from a check that
  // never started a download or has already ended, counts as nothing to wait for and gives true.
  const auto download = download_.lock();
  return !download || download->WaitUntilPosted(limit);
}

}  // namespace services
