#pragma once
// The two ways to run the game: MakeWindowBackend for a player's window, MakeHeadlessBackend
// for tests, benchmarks and scripted runs without a display.

#include "engine/sdl/headless_backend.h"
#include "engine/sdl/sdl_backend.h"
