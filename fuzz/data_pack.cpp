// Decodes arbitrary text as a data pack string; whatever decodes must survive being written and
// read again: same keys in the same order with the same kinds, equal integers, booleans and
// texts, floats within the seven digits the form keeps, and a text that no longer changes once
// it is written from what was read back. (The first rewrite may change a float's last digit:
// just below a power of ten, seven digits are finer than a float, so 1.00000006e28 writes as
// "1e+28", which reads back as 9.99999944e27, "9.999999e+27" from then on.)

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "engine/data_pack.h"
#include "engine/log.h"

namespace {

bool SameWithinSevenDigits(float first, float second) {
  if (first == second) return true;
  return std::fabs(first - second) <= std::fabs(first) * 6e-7f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto first = engine::DecodeDataPackString(text);
  if (!first) return 0;

  const std::string written = engine::EncodeDataPackString(*first);
  const auto second = engine::DecodeDataPackString(written);
  if (!second || second->Size() != first->Size()) std::abort();
  for (std::size_t i = 0; i < first->Size(); ++i) {
    const auto& [key, value] = first->Entries()[i];
    const auto& [secondKey, secondValue] = second->Entries()[i];
    if (key != secondKey || value.index() != secondValue.index()) std::abort();
    if (const auto* number = std::get_if<float>(&value)) {
      if (!SameWithinSevenDigits(*number, std::get<float>(secondValue))) std::abort();
    } else if (value != secondValue) {
      std::abort();
    }
  }
  const std::string again = engine::EncodeDataPackString(*second);
  const auto third = engine::DecodeDataPackString(again);
  if (!third || engine::EncodeDataPackString(*third) != again) std::abort();
  return 0;
}
