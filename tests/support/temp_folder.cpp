/*
 * Creates a unique folder and deletes it on destruction.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <system_error>

namespace testing_support {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp fills in the X's inside pattern itself, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) != nullptr) path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

}  // namespace testing_support
