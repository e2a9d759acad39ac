#include "services/advert_service.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/runtime.h"

namespace services {

namespace {
AdvertService*& Override() {
  static AdvertService* service = nullptr;
  return service;
}

engine::Routine FailNextFrame(std::function<void(ShowResult)> onResult) {
  co_await engine::NextFrame();
  if (onResult) engine::Guarded("advert result", [&] { onResult(ShowResult::Failed); });
}
}  // namespace

AdvertService* CurrentAdvertService() {
  if (Override()) return Override();
  engine::Runtime* runtime = engine::Runtime::Running();
  return runtime ? runtime->FindObjectOfType<LocalAdvertService>() : nullptr;
}

void SetAdvertServiceOverride(AdvertService* service) {
  Override() = service;
}

void LocalAdvertService::Initialize(const std::string& gameId, bool testMode) {
  (void)testMode;  // the local card has no test adverts
  ++initializeCount_;
  gameId_ = gameId;
}

bool LocalAdvertService::IsReady(const std::string& placementId) const {
  (void)placementId;  // one card serves every placement
  return !unready_ && !showing_ && card && runtime().CollectionIndex(assetCollection) >= 0;
}

void LocalAdvertService::Show(const std::string& placementId,
                              std::function<void(ShowResult)> onResult) {
  if (showing_) {
    // One advert at a time: a second request fails on its own, one frame on, and the advert
    // being watched plays on and reports to its own caller.
    engine::Log::Warning("advert \"" + placementId + "\" is asked for while one plays");
    engine::StartRoutine(*this, FailNextFrame(std::move(onResult)));
    return;
  }
  if (!IsReady(placementId)) {
    // As a network service would: a showing asked for without an advert fails, one frame on.
    engine::Log::Warning("advert \"" + placementId + "\" is not ready");
    onResult_ = std::move(onResult);
    showing_ = true;
    routine_ = engine::StartRoutine(*this, EndNextFrame(ShowResult::Failed));
    return;
  }
  onResult_ = std::move(onResult);
  showing_ = true;
  if (nextOutcome_) {
    const ShowResult outcome = *nextOutcome_;
    nextOutcome_.reset();
    routine_ = engine::StartRoutine(*this, EndNextFrame(outcome));
    return;
  }
  card->SetActive(true);
  routine_ = engine::StartRoutine(*this, Countdown());
}

engine::Routine LocalAdvertService::Countdown() {
  for (int left = kAdvertSeconds; left > 0; --left) {
    if (countdownText) countdownText->text = std::to_string(left);
    co_await engine::WaitReal(1);
  }
  End(ShowResult::Finished);
}

engine::Routine LocalAdvertService::EndNextFrame(ShowResult result) {
  co_await engine::NextFrame();
  End(result);
}

void LocalAdvertService::Skip() {
  End(ShowResult::Skipped);
}

void LocalAdvertService::Resolve(ShowResult result) {
  unready_ = false;
  if (showing_)
    End(result);
  else
    nextOutcome_ = result;
}

void LocalAdvertService::End(ShowResult result) {
  if (!showing_) return;
  showing_ = false;
  runtime().StopRoutine(routine_);
  if (card) card->SetActive(false);
  std::function<void(ShowResult)> onResult = std::move(onResult_);
  onResult_ = nullptr;
  if (onResult) engine::Guarded("advert result", [&] { onResult(result); });
}

}  // namespace services
