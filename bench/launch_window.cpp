// Launch in a window against the floor: the game program (beside this one) started in a window
// to its first drawn frame on the title, where its script quits; and, as the floor, the least
// SDL2 program that does the same kind of thing (this program again, with --floor): it opens a
// window and a renderer, draws one line of text in the game's own UI face and presents it, and
// quits. Both are timed from the start of the process to its end, taking turns.
//
//   bench_launch_window [RUNS]
//
// Prints the median, lowest and highest of each over RUNS processes (7 by default) and their
// ratio. Needs a display: scripts/bench runs it under xvfb-run when there is none.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/font_set.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The floor: a window, a renderer, one line of text, presented once.
int Floor(const char* fontPath, int fontIndex) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Formicary", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, 405, 720, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  if (renderer == nullptr && window != nullptr)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  TTF_Font* font = TTF_OpenFontIndex(fontPath, 36, fontIndex);
  if (renderer == nullptr || font == nullptr) return 1;
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Formicary", SDL_Color{255, 255, 255, 255});
  SDL_Texture* texture = line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr;
  SDL_SetRenderDrawColor(renderer, 20, 14, 10, 255);
  SDL_RenderClear(renderer);
  if (texture != nullptr) {
    const SDL_Rect where{20, 300, line->w, line->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
  }
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(line);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}

// Milliseconds from the start of a program to its end, or < 0 when it failed.
double Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-44s median %7.1f ms   lowest %7.1f ms   highest %7.1f ms   (%zu runs)\n", what,
              ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--floor") return Floor(argv[2], std::atoi(argv[3]));
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  engine::Log::SetEcho(false);
  const auto& face = engine::sdl::FindUiFont();
  if (!face) {
    std::fprintf(stderr, "launch_window: no UI face is installed\n");
    return 1;
  }
  const fs::path dir = fs::temp_directory_path() / ("formicary_launch_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "launch.txt";
  if (std::FILE* file = std::fopen(script.c_str(), "w")) {
    std::fputs("frames 1\nquit\n", file);
    std::fclose(file);
  }
  const std::string game = (fs::path(argv[0]).parent_path() / "formicary").string();
  const std::vector<std::string> gameArgs = {game, "--script", script.string(), "--data-dir",
                                             (dir / "data").string()};
  const std::vector<std::string> floorArgs = {argv[0], "--floor", face->path,
                                              std::to_string(face->index)};
  // One launch each first: the data folder is made and the files are in the page cache.
  if (Run(gameArgs) < 0 || Run(floorArgs) < 0) {
    std::fprintf(stderr, "launch_window: a launch failed (is there a display?)\n");
    return 1;
  }
  std::vector<double> gameMs, floorMs;
  for (int i = 0; i < runs; ++i) {
    const double g = Run(gameArgs), f = Run(floorArgs);
    if (g < 0 || f < 0) {
      std::fprintf(stderr, "launch_window: a launch failed\n");
      return 1;
    }
    gameMs.push_back(g);
    floorMs.push_back(f);
  }
  fs::remove_all(dir);
  Report("launch in a window to the title's first frame", gameMs);
  Report("  floor: SDL2 window, renderer, one text line", floorMs);
  std::sort(gameMs.begin(), gameMs.end());
  std::sort(floorMs.begin(), floorMs.end());
  std::printf("game / floor %.2fx\n", gameMs[gameMs.size() / 2] / floorMs[floorMs.size() / 2]);
  return 0;
}
