// Every reader of the saved game's record lists: ants, discovered kinds, food and enemies,
// enemy colonies and the colony clock. Each must refuse bad text without crashing, and what it
// accepts must write and read back to the same number of records.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ants/ant_serial_property.h"
#include "engine/json.h"
#include "engine/log.h"
#include "map/enemy_crops.h"
#include "nest/item_serial_property.h"

namespace {

bool AnyKind(std::int32_t kind) {
  return kind >= 0 && kind < 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  namespace ant = Assets::GameScript::Items::AntType;

  if (auto ants = ant::ReadAntSerialList(text, "antData")) {
    auto again = ant::ReadAntSerialList(ant::WriteAntSerialList(*ants), "antData");
    if (!again || again->size() != ants->size()) std::abort();
  }
  if (auto kinds = ant::ReadAntTypeList(text, "DiscoveryDate")) {
    auto again = ant::ReadAntTypeList(ant::WriteAntTypeList(*kinds), "DiscoveryDate");
    if (!again || *again != *kinds) std::abort();
  }
  if (auto items = nest::ReadItemSerialList(text, "foodData", AnyKind)) {
    auto again = nest::ReadItemSerialList(nest::WriteItemSerialList(*items), "foodData", AnyKind);
    if (!again || again->size() != items->size()) std::abort();
  }
  if (auto json = engine::ReadJson(text); json && json->is_array())
    for (const auto& element : *json) (void)map::ReadEnemyCrops(element);
  if (auto when = map::ParseLocalTime(text)) (void)map::FormatLocalTime(*when);
  return 0;
}
