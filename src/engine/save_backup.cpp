/*
 * Stores one text as a file or in memory. The file version fills a temporary file beside the
 * target, syncs it and only then renames it over the old text, so a failure before the rename
 * leaves that text untouched. Reading reports a missing, oversized or unreadable file alike, as no
 * text.
 */
#include "engine/save_backup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "engine/log.h"

namespace engine {
namespace {

// A backup larger than this is no save of this game (a full nest is some 120 KB).
constexpr std::uintmax_t kLargestBackup = 64u << 20;

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take only part: if 60 of 100 bytes go, the next pass sends 40 from offset 60.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool FileBackup::Write(const std::string& text) {
  const std::filesystem::path temporary = path_.string() + ".tmp";
  auto fail = [&](const char* step) {
    Log::Warning(fmt::format("could not keep the backup {}: {} failed ({})", path_.string(), step,
                             std::strerror(errno)));
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    return false;
  };
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("opening its temporary file");
  // Synced before the rename, or a power cut could leave the final name on incomplete data.
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  ::close(fd);
  // close() may overwrite errno, which fail() reports.
  errno = savedErrno;
  if (!written) return fail("writing its temporary file");
  if (::rename(temporary.c_str(), path_.c_str()) != 0) return fail("renaming its temporary file");
  // The rename is durable once the folder that holds the name is.
  const int folder = ::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

std::optional<std::string> FileBackup::Read() const {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  if (ec) return std::nullopt;
  // Exactly 64 MiB still passes; an empty file yields an empty string, not nullopt.
  if (size > kLargestBackup) {
    Log::Warning(fmt::format("the backup {} is {} bytes, too large to be a save: it is not read",
                             path_.string(), size));
    return std::nullopt;
  }
  std::ifstream in(path_, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return text;
}

void FileBackup::Remove() {
  std::error_code ec;
  // The error_code overload keeps a filesystem error from throwing.
  std::filesystem::remove(path_, ec);
}

bool MemoryBackup::Write(const std::string& text) {
  // After FailWrites(2), two calls return false with text_ unchanged; the third stores.
  if (failingWrites_ > 0) {
    --failingWrites_;
    return false;
  }
  ++writes_;
  text_ = text;
  return true;
}

}  // namespace engine
