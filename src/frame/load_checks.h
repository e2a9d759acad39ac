#pragma once
// Checks on values read back from the store: each brings a value into the range the game can
// play with and says in one log line which key and field it changed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

/// `value` brought into [lo, hi]; a value outside is logged with its key and field, and noted
/// for the player under the field's name (NoteNoticedChange).
std::int32_t ClampStored(std::int32_t value, std::int32_t lo, std::int32_t hi, std::string_view key,
                         std::string_view field);

/// The id counter to carry on with after a load: the stored one when it is above every stored
/// id and at least `lowest`, otherwise one above the highest id; at the top of the 32-bit range
/// the ids saturate there. A changed counter is logged with its key.
std::int32_t IdCounterAfterLoad(std::int32_t stored, std::int32_t highestId, std::int32_t lowest,
                                std::string_view key);

/// Notes that a load changed a value the player would notice: "foodCount", "starCount",
/// "soilCount", "dayCount", "foodLevel", "lastDayTime", "colonies" or "raid", or the key of a
/// list some of whose records were left out ("antData", "foodData"...). Each is noted
/// once, in the order found, until the notes are taken. Game thread only.
void NoteNoticedChange(std::string_view what);
/// The changes noted since the last call, and a fresh start.
std::vector<std::string> TakeNoticedChanges();

}  // namespace frame
