/*
 * Hands the arguments to `GameMain` and returns its exit code unchanged.
 */
#include "app/game_main.h"

int main(int argc, char** argv) {
  return app::GameMain(argc, argv);
}
