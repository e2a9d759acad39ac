/*
 * Answers sign-in requests where no platform service exists: each logs a line and reports failure
 * through the callback, if there is one, before returning.
 */
#include "services/game_services.h"

#include "engine/log.h"

namespace services {

void UnavailableGameServices::Authenticate(std::function<void(bool)> done) {
  engine::Log::Info("game services are not available on this device");
  if (done) done(false);
}

void UnavailableAuthService::SignInWithGameServicesToken(const std::string&,
                                                         std::function<void(AuthOutcome)> done) {
  engine::Log::Info("the authentication service is not available on this device");
  if (done) done(AuthOutcome::Failed);
}

}  // namespace services
