#pragma once
// Counter arithmetic that cannot wrap: worked in 64 bits, clamped to the 32-bit counters.

#include <cstdint>
#include <limits>

namespace frame {

/// The value clamped to the 32-bit signed range.
constexpr std::int32_t SaturateInt32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

/// a + b, clamped to the 32-bit signed range.
constexpr std::int32_t SaturatedAdd(std::int32_t a, std::int64_t b) {
  // Such a b is far outside the 32-bit range already; adding a could only overflow 64 bits.
  if (b > std::numeric_limits<std::int64_t>::max() / 2) return SaturateInt32(b);
  if (b < std::numeric_limits<std::int64_t>::min() / 2) return SaturateInt32(b);
  return SaturateInt32(static_cast<std::int64_t>(a) + b);
}

/// a x b, clamped to the 32-bit signed range.
constexpr std::int32_t SaturatedMul(std::int32_t a, std::int32_t b) {
  return SaturateInt32(static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b));
}

}  // namespace frame
