#pragma once
// Every sprite collection of the game. Each picture is painted the first time it is used (a
// scene shows it, or asks its size), so the game starts without painting what it does not show
// yet. Collections are numbered as the game numbers its sprites (ant sprite 0-86 by kind, 87
// the blank icon, and so on).

#include <vector>

#include "engine/render.h"
#include "engine/runtime.h"

namespace art {

/// Names under which the collections are registered with the runtime.
inline constexpr const char* kCells = "cell";
inline constexpr const char* kUi = "ui";
inline constexpr const char* kAnts = "ant";
inline constexpr const char* kFood = "food";
inline constexpr const char* kEnemies = "enemy";
inline constexpr const char* kBuildings = "building";
inline constexpr const char* kMap = "map";

/// Sprites of the cell collection beyond the four states (2 soil, 5 fill mark, 6 tunnel, 7 dig
/// mark): the pieces laid over a cell by its neighbours, so the nest reads as a cross-section.
namespace cell_sprite {
/// 16 pieces for an open tunnel by which sides meet soil (1 above, 2 right, 4 below, 8 left):
/// earth rounds the corners between two soil sides and shades the walls. kTunnelEdges + 0 is
/// an open cell with no soil beside it, which takes no piece.
inline constexpr int kTunnelEdges = 8;
inline constexpr int kGrass = 24;        // grass along the top of soil under the open sky
inline constexpr int kGrassFlower = 25;  // the same with a flower
inline constexpr int kStone = 26;        // stones buried in the soil
inline constexpr int kPebbles = 27;
inline constexpr int kRoot = 28;  // a root reaching down from the surface
inline constexpr int kSky = 29;   // open air: white, tinted with the sky's colour of the hour
inline constexpr int kSun = 30;   // the sun with its glow, 192 x 192
inline constexpr int kMoon = 31;  // a crescent moon, 192 x 192
}  // namespace cell_sprite

/// Sprites of the interface collection, painted one pixel per canvas unit. The sliced ones
/// (panels, boxes, buttons) keep their corners at the border given beside them.
namespace ui_sprite {
inline constexpr int kPanel = 0;        // parchment panel, border 32
inline constexpr int kPopup = 1;        // dark message box, border 32
inline constexpr int kButton = 2;       // main button, leaf green, border 28
inline constexpr int kButtonQuiet = 3;  // second-rank button, clay, border 28
inline constexpr int kButtonPlain = 4;  // plain wooden button, border 28
inline constexpr int kIconGear = 5;
inline constexpr int kIconBack = 6;
inline constexpr int kIconExit = 7;
inline constexpr int kIconFood = 8;
inline constexpr int kIconSoil = 9;
inline constexpr int kIconStar = 10;
inline constexpr int kButtonMarked = 11;     // wooden button marked as chosen, border 28
inline constexpr int kTitleBackground = 12;  // the title's earth cross-section, 360 x 640
inline constexpr int kTitleEmblem = 13;      // the queen ant seen from above, 256 x 256
inline constexpr int kHighlight = 14;        // glow behind a chosen command, border 28
inline constexpr int kIconPlay = 15;
inline constexpr int kIconPause = 16;
inline constexpr int kBar = 17;  // dark strip of the status bar, border 24
inline constexpr int kCount = 18;
}  // namespace ui_sprite

/// Slice borders of the sliced interface sprites.
inline constexpr float kPanelSlice = 32;
inline constexpr float kButtonSlice = 28;
inline constexpr float kBarSlice = 24;

/// Soil cells: depth-shaded soil, open tunnel, the dig and fill marks (art/cells.cpp).
engine::SpriteCollection PaintCells();
/// Buttons, panels, frames, icons of the interface (art/ui.cpp).
engine::SpriteCollection PaintUi();
/// The 29 kinds of ant, three frames each, the blank icon 87, then the pin, the selection
/// marker and the hit-point bar (art/ants.cpp).
engine::SpriteCollection PaintAnts();
/// Food pictures numbered as the game numbers them: 18 banana, 19 apple, 20 bread, 21 snack,
/// 22 strawberry (art/food.cpp).
engine::SpriteCollection PaintFoodItems();
/// The three nest enemies, three frames each from their kind's value, then the plain beetle
/// drawn for spiders at 9 to 11 (art/enemies.cpp).
engine::SpriteCollection PaintEnemies();
/// The three buildings by kind value, the blueprint marker 3, the delete badge 4, the advert
/// card's picture 5, a sprung trap 6, a trap's cage 7 and a sting's strike 8 (art/buildings.cpp).
engine::SpriteCollection PaintBuildings();
/// The expedition map: 0 the meadow landscape, 1 an enemy colony's mound, 2 the player's nest
/// entrance (art/map.cpp).
engine::SpriteCollection PaintExpeditionMap();
namespace map_sprite {
inline constexpr int kLandscape = 0;
inline constexpr int kEnemyNest = 1;
inline constexpr int kHomeNest = 2;
}  // namespace map_sprite

/// Every collection, made once per process and kept for later runtimes (each picture painted
/// once, on first use).
const std::vector<engine::SpriteCollection>& PaintedCollections();
/// Registers every painted collection with the runtime (idempotent).
void PaintAll(engine::Runtime& runtime);

/// How far below a cell's centre to draw picture `index` of the collection named `collection`,
/// `size` units high, so that the figure in it stands on the cell's floor (96 / 2 below the
/// centre) instead of floating in the middle of the cell: the picture's lowest drawn pixel then
/// lies on the floor. 0 for a picture that paints nothing. Measured once per picture (the
/// pictures are the same for the whole process).
float StandDrop(const char* collection, int index, float size);

}  // namespace art
