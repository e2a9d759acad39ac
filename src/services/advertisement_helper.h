#pragma once
// One request for a rewarded advert: shows it and runs the caller's success or failure action.

#include <functional>
#include <string>

#include "services/advert_service.h"

namespace services {

/// Made once per request with a success and a failure action. Showing hands a copy of it to the
/// service's result callback, which runs exactly one action as the showing ended, or none when
/// no advert was ready.
class AdvertisementHelper {
 public:
  /// The advert account's game id of the Android build: the one the service is initialised with.
  static std::string android_game_id();
  /// The game id of an iOS build (declared, not used).
  static std::string ios_game_id();
  /// The placement of the rewarded video.
  static constexpr const char* rewarded_video_id = "rewardedVideo";

  /// Run when the advert was watched to the end.
  std::function<void()> successFunc;
  /// Run when the advert failed or was skipped.
  std::function<void()> failFunc;

  /// Keeps the two actions and initialises the service.
  AdvertisementHelper(std::function<void()> success, std::function<void()> fail);

  /// Initialises the service with the Android game id, test mode off.
  void Initialize();
  /// Shows the rewarded video when it is ready; otherwise does nothing at all.
  void ShowRewardedAd();
  /// The result callback: Finished runs successFunc, Failed and Skipped run failFunc.
  void HandleShowResult(ShowResult result);
};

}  // namespace services
