/*
 * Turns build-time macros into ordinary strings and a duration, so callers never handle the macros
 * themselves. Each default applies on its own, so a build may set some values and leave the rest.
 */
#include "services/service_settings.h"

// The build passes these in; a build made without them keeps every service off.
#ifndef FORMICARY_STORE_PAGE_URL
#define FORMICARY_STORE_PAGE_URL ""
#endif
#ifndef FORMICARY_STORE_LINK
#define FORMICARY_STORE_LINK ""
#endif
#ifndef FORMICARY_SECOND_APP_STORE_LINK
#define FORMICARY_SECOND_APP_STORE_LINK ""
#endif
#ifndef FORMICARY_CHARACTER_SERVER_HOST
#define FORMICARY_CHARACTER_SERVER_HOST ""
#endif
#ifndef FORMICARY_CHARACTER_SERVER_TIMEOUT_MS
// A bare integer without a unit: CharacterServerTimeout wraps it in milliseconds, so 10000 becomes
// 10 s.
#define FORMICARY_CHARACTER_SERVER_TIMEOUT_MS 10000
#endif
#ifndef FORMICARY_VERSION
#define FORMICARY_VERSION ""
#endif

namespace services {

std::string StorePageUrl() {
  return FORMICARY_STORE_PAGE_URL;
}
std::string StoreLink() {
  return FORMICARY_STORE_LINK;
}
std::string SecondAppStoreLink() {
  return FORMICARY_SECOND_APP_STORE_LINK;
}
std::string CharacterServerHost() {
  return FORMICARY_CHARACTER_SERVER_HOST;
}
std::chrono::milliseconds CharacterServerTimeout() {
  return std::chrono::milliseconds(FORMICARY_CHARACTER_SERVER_TIMEOUT_MS);
}
std::string InstalledVersion() {
  return FORMICARY_VERSION;
}

}  // namespace services
