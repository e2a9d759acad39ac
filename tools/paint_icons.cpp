// Paints the game's icon for the browser page and its home-screen shortcut, from the same art
// code as the game's own sprites: the queen of the title's emblem on a tile of packed earth.
//   formicary_icons DIR   writes DIR/icon-48.png, icon-96.png, icon-192.png and icon-512.png
// The queen keeps to the middle 80%, so a home screen that rounds or cuts the tile keeps her.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "art/art.h"
#include "art/painter.h"
#include "art/palette.h"

namespace {

constexpr int kSizes[] = {48, 96, 192, 512};
constexpr int kLarge = 512;

SDL_Surface* SurfaceOf(engine::Image& image) {
  return SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                            image.width * 4, SDL_PIXELFORMAT_RGBA32);
}

engine::Image PaintTile() {
  art::Painter tile(kLarge, kLarge, art::palette::kSoil);
  tile.VerticalGradient(0, 0, kLarge, kLarge, art::Shade(art::palette::kSoil, 0.18f),
                        art::Shade(art::palette::kSoil, -0.25f));
  tile.Speckle(0, 0, kLarge, kLarge, 900, 3.0f, art::Shade(art::palette::kSoil, -0.35f), 7);
  tile.Speckle(0, 0, kLarge, kLarge, 500, 2.0f, art::Shade(art::palette::kSoil, 0.3f), 11);
  // A tunnel chamber behind the queen.
  tile.FillEllipse(kLarge / 2.0f, kLarge / 2.0f, 200, 200, art::palette::kTunnel);
  return tile.Take();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: formicary_icons DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  engine::Image tile = PaintTile();
  engine::Image emblem = art::PaintUi().sprites.at(art::ui_sprite::kTitleEmblem);
  SDL_Surface* large = SurfaceOf(tile);
  SDL_Surface* queen = SurfaceOf(emblem);
  if (large == nullptr || queen == nullptr) {
    std::fprintf(stderr, "formicary_icons: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetSurfaceBlendMode(queen, SDL_BLENDMODE_BLEND);
  SDL_Rect into{kLarge / 2 - 180, kLarge / 2 - 180, 360, 360};
  SDL_BlitScaled(queen, nullptr, large, &into);
  int failed = 0;
  for (int size : kSizes) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SoftStretchLinear(large, nullptr, icon, nullptr);
    const std::string path = (dir / ("icon-" + std::to_string(size) + ".png")).string();
    if (icon == nullptr || IMG_SavePNG(icon, path.c_str()) != 0) {
      std::fprintf(stderr, "formicary_icons: cannot write %s: %s\n", path.c_str(), IMG_GetError());
      failed = 1;
    }
    SDL_FreeSurface(icon);
  }
  SDL_FreeSurface(queen);
  SDL_FreeSurface(large);
  return failed;
}
