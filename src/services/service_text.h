#pragma once
// Localized texts for the services' popups.

#include <string>

namespace services {

/// The current language's text of `key` ("Undefined" when the language has no such key).
std::string LocalizedText(const std::string& key);

}  // namespace services
