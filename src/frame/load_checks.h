#pragma once
// Checks on values read back from the store: each brings a value into the range the game can
// play with and says in one log line which key and field it changed.

#include <cstdint>
#include <string_view>

namespace frame {

/// `value` brought into [lo, hi]; a value outside is logged with its key and field.
std::int32_t ClampStored(std::int32_t value, std::int32_t lo, std::int32_t hi, std::string_view key,
                         std::string_view field);

/// The id counter to carry on with after a load: the stored one when it is above every stored
/// id and at least `lowest`, otherwise one above the highest id; at the top of the 32-bit range
/// the ids saturate there. A changed counter is logged with its key.
std::int32_t IdCounterAfterLoad(std::int32_t stored, std::int32_t highestId, std::int32_t lowest,
                                std::string_view key);

}  // namespace frame
