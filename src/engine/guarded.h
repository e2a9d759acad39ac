#pragma once
// The exception guard of every dispatch boundary.

#include <exception>
#include <string>

#include "engine/log.h"

namespace engine {

/// Runs `fn`, logging any exception instead of letting it through (every dispatch boundary).
template <class F>
void Guarded(const char* where, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(std::string(where) + ": " + e.what());
  } catch (...) {
    Log::Exception(std::string(where) + ": unknown exception");
  }
}

}  // namespace engine
