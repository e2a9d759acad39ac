#pragma once
// A scratch folder for a test: made fresh under the system's temporary folder with a name of
// its own, and removed with everything in it when the test is done with it.

#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
 public:
  /// Makes "<temp>/<prefix>-XXXXXX" (XXXXXX unique); `path` stays empty when that fails.
  explicit TempFolder(const std::string& prefix = "formicary");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The path of `name` inside the folder.
  std::string Path(const std::string& name) const { return (path / name).string(); }

  std::filesystem::path path;
};

}  // namespace testing_support
