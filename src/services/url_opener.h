#pragma once
// Opening a store link with the desktop's address opener.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace services {

/// Opens an address outside the game (the store app; on the desktop, the web browser).
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// Asks the device to open `url`; false when it was refused or could not be handed over.
  virtual bool Open(const std::string& url) = 0;
};

/// Whether `url` is an http or https address without spaces or control characters, the only
/// kind the game hands to another program.
bool IsWebAddress(std::string_view url);

/// Starts `program` with `argument` as its one argument (no shell in between); its process id,
/// or none when it could not be started.
std::optional<pid_t> SpawnWithArgument(const std::string& program, const std::string& argument);

/// Opens web addresses with the desktop's opener program (xdg-open), reaping it when it ends.
class DesktopUrlOpener : public UrlOpener {
 public:
  explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool Open(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace services
