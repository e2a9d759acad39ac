#pragma once
// A static label whose text comes from the language files.

#include <string>

#include "engine/object.h"

namespace ui {

/// Sets the text label on its object to the current language's text of `key` when its
/// scene starts (once; a language change reloads the scene).
class LocalizationText : public engine::Cloneable<LocalizationText> {
 public:
  LocalizationText() = default;
  explicit LocalizationText(std::string key) : key(std::move(key)) {}
  std::string key;
  void Start() override;
};

}  // namespace ui
