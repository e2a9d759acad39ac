#include "art/art.h"

namespace art {

void PaintAll(engine::Runtime& runtime) {
  if (runtime.CollectionIndex(kCells) < 0) runtime.AddCollection(PaintCells());
  if (runtime.CollectionIndex(kUi) < 0) runtime.AddCollection(PaintUi());
}

}  // namespace art
