#pragma once
// Addresses of the services outside the game. They are settings of the published build
// (CMake cache variables); a build that sets none talks to nothing.

#include <chrono>
#include <string>

namespace services {

/// The game's store web page, read by the version check ("" when unset: the check is off).
std::string StorePageUrl();
/// The game's page in the store app, opened by the update popup's store button.
std::string StoreLink();
/// The second app's page in the store app, opened by the update popup's other button.
std::string SecondAppStoreLink();
/// The character server's host name (the legacy login); "" when unset.
std::string CharacterServerHost();
/// How long the legacy login's connect or write may take before it gives up (10 s unless the
/// build sets another).
std::chrono::milliseconds CharacterServerTimeout();
/// The installed version of the game, as the store lists versions (four numbers).
std::string InstalledVersion();

}  // namespace services
