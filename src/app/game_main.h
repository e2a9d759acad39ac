#pragma once

namespace app {

/// Parses the command line and runs the game (window or headless script). Returns the exit code.
int GameMain(int argc, char** argv);

}  // namespace app
