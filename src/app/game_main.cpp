#include "app/game_main.h"

namespace app {

int GameMain(int, char**) { return 0; }

}  // namespace app
