/*
 * Carries one advert request from the caller's two actions to the service's result. Constructing
 * it initialises the current service, ShowRewardedAd passes a copy of the request along as the
 * callback, and HandleShowResult picks the action to run.
 */
#include "services/advertisement_helper.h"

#include <utility>

#include "engine/log.h"

// The advert account's ids are settings of the published build; the local card needs none.
#ifndef FORMICARY_ADVERT_ANDROID_GAME_ID
#define FORMICARY_ADVERT_ANDROID_GAME_ID ""
#endif
#ifndef FORMICARY_ADVERT_IOS_GAME_ID
#define FORMICARY_ADVERT_IOS_GAME_ID ""
#endif

namespace services {

std::string AdvertisementHelper::android_game_id() {
  return FORMICARY_ADVERT_ANDROID_GAME_ID;
}

std::string AdvertisementHelper::ios_game_id() {
  return FORMICARY_ADVERT_IOS_GAME_ID;
}

AdvertisementHelper::AdvertisementHelper(std::function<void()> success, std::function<void()> fail)
    : successFunc(std::move(success)), failFunc(std::move(fail)) {
  Initialize();
}

void AdvertisementHelper::Initialize() {
  if (AdvertService* service = CurrentAdvertService())
    service->Initialize(android_game_id(), false);
  else
    engine::Log::Warning("no advert service in this scene");
}

void AdvertisementHelper::ShowRewardedAd() {
  AdvertService* service = CurrentAdvertService();
  // Returning here runs neither action, so a caller waiting for one of them hears nothing.
  if (!service || !service->IsReady(rewarded_video_id)) return;
  // The request lives in the callback until the showing ends.
  service->Show(rewarded_video_id,
                [request = *this](ShowResult result) mutable { request.HandleShowResult(result); });
}

void AdvertisementHelper::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      if (successFunc) successFunc();
      break;
    case ShowResult::Failed:
    case ShowResult::Skipped:
      if (failFunc) failFunc();
      break;
  }
}

}  // namespace services
