// Reads arbitrary bytes as a store page (the first line gives the installed version). Whatever
// the page, reading it must not fail; a version found must be well-formed UTF-8 of no more
// letters than the installed version, with no space around it, and a version that weighs as a
// number must be four runs of digits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "services/utf8_text.h"
#include "services/version_page.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view installed =
      newline == std::string_view::npos ? std::string_view("0.0.1.5") : input.substr(0, newline);
  const std::string_view page =
      newline == std::string_view::npos ? input : input.substr(newline + 1);

  const auto version = services::ExtractStoreVersion(page, installed);
  if (version) {
    if (services::ToWellFormedUtf8(*version) != *version) std::abort();
    const std::u32string letters = services::DecodeUtf8(*version);
    if (letters.size() > services::DecodeUtf8(installed).size()) std::abort();
    if (!letters.empty() &&
        (services::IsWhiteSpace(letters.front()) || services::IsWhiteSpace(letters.back())))
      std::abort();
    if (services::VersionNumber(*version)) {
      int dots = 0;
      for (char c : *version) {
        if (c == '.')
          ++dots;
        else if (c < '0' || c > '9')
          std::abort();
      }
      if (dots != 3) std::abort();
    }
  }
  // Decoding and encoding again changes nothing once the text is well-formed.
  const std::string wellFormed = services::ToWellFormedUtf8(page);
  if (services::ToWellFormedUtf8(wellFormed) != wellFormed) std::abort();
  return 0;
}
