#include "art/art.h"
#include "art/painter.h"

namespace art {

engine::SpriteCollection PaintUi() {
  engine::SpriteCollection collection;
  collection.name = kUi;
  Painter p(96, 96, {120, 80, 50, 255});
  collection.sprites.push_back(p.Take());
  return collection;
}

}  // namespace art
