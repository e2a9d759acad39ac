/*
 * Start fetches the text once; without a label it returns before the manager is required.
 */
#include "ui/localization_text.h"

#include "engine/components.h"
#include "ui/language_manager.h"

namespace ui {

void LocalizationText::Start() {
  engine::Label* label = gameObject().GetComponent<engine::Label>();
  if (!label) return;
  label->text = LanguageManager::Require().GetText(key);
}

}  // namespace ui
