#pragma once
// Services the game takes from the device: random numbers, the wall clock, the system language.
// All are injected so tests and scripted runs repeat exactly.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace engine {

/// Seeded random numbers. The mapping from the generator to a range is our own, so a seed
/// gives the same game on every compiler.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  /// A whole number in [lo, hiExclusive); lo when the range is empty.
  int RandomInt(int lo, int hiExclusive);
  /// A float in [lo, hi].
  float Range(float lo, float hi);

 private:
  std::mt19937_64 engine_;
};

/// The device's wall clock, in milliseconds since 1970-01-01 UTC.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::int64_t NowUtcMillis() = 0;
  /// Moves a test clock (ignored by the real one).
  virtual void Advance(double seconds) { (void)seconds; }
  virtual void Set(std::int64_t utcMillis) { (void)utcMillis; }
};

/// The real clock of the machine.
class SystemWallClock : public WallClock {
 public:
  std::int64_t NowUtcMillis() override;
};

/// A clock that only moves when told to (headless runs advance it with the frames' real time).
class ManualWallClock : public WallClock {
 public:
  explicit ManualWallClock(std::int64_t utcMillis) : now_(static_cast<double>(utcMillis)) {}
  std::int64_t NowUtcMillis() override { return static_cast<std::int64_t>(now_); }
  void Advance(double seconds) override { now_ += seconds * 1000.0; }
  void Set(std::int64_t utcMillis) override { now_ = static_cast<double>(utcMillis); }

 private:
  double now_;
};

/// Reads "YYYY-MM-DDTHH:MM:SS" as local time in the process's time zone.
std::optional<std::int64_t> ParseLocalDateTime(std::string_view text);
/// Local calendar fields of a UTC instant, in the process's time zone.
struct LocalTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};
LocalTime ToLocalTime(std::int64_t utcMillis);

/// The language tag of the system ("en", "ko", "zh-Hans", ...), from LANGUAGE/LC_ALL/LANG.
std::string DetectSystemLanguage();

}  // namespace engine
