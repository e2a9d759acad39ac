#pragma once
// A second copy of the newest saved game, kept outside the store itself: when the store's own
// file (or database) cannot be read at all, the colony comes back from here.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// One text, replaced whole: the game keeps its newest sealed save in it at each day start and
/// whenever the player leaves the nest. Each platform keeps it where a damage to the store does
/// not reach it (the desktop: a file beside the store; a browser: a database of its own).
class SaveBackup {
 public:
  virtual ~SaveBackup() = default;
  /// Replaces the kept text with `text`, whole or not at all: whenever the game is stopped, the
  /// old text or the new one is there, never a part. False (with a log line) when it failed;
  /// the old text then stays.
  virtual bool Write(const std::string& text) = 0;
  /// The kept text; none when nothing is kept or it cannot be read.
  virtual std::optional<std::string> Read() const = 0;
  /// Drops the kept text (the saved colony is gone: a new one or a lost one).
  virtual void Remove() = 0;
  /// Where the text is kept, for the log.
  virtual std::string Where() const = 0;
};

/// The desktop's backup: a file, written to a temporary file beside it that is synced to the
/// disk and renamed over it, the folder synced after.
class FileBackup final : public SaveBackup {
 public:
  explicit FileBackup(std::filesystem::path path) : path_(std::move(path)) {}
  bool Write(const std::string& text) override;
  std::optional<std::string> Read() const override;
  void Remove() override;
  std::string Where() const override { return path_.string(); }

 private:
  std::filesystem::path path_;
};

/// A backup in memory, for tests and for stores that keep none of their own.
class MemoryBackup final : public SaveBackup {
 public:
  bool Write(const std::string& text) override;
  std::optional<std::string> Read() const override { return text_; }
  void Remove() override { text_.reset(); }
  std::string Where() const override { return "memory"; }
  /// The next `count` writes fail (a test's full disk).
  void FailWrites(int count) { failingWrites_ = count; }
  /// How many writes went through.
  int WriteCount() const { return writes_; }

 private:
  std::optional<std::string> text_;
  int failingWrites_ = 0;
  int writes_ = 0;
};

}  // namespace engine
