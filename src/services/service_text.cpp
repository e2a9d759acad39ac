#include "services/service_text.h"

#include "ui/language_manager.h"

namespace services {

std::string LocalizedText(const std::string& key) {
  // The language manager lives from the boot scene on; without it the lookup is a log line.
  return ui::LanguageManager::Require().GetText(key);
}

}  // namespace services
