#pragma once
// The developer overlay: an immediate-mode layer of texts drawn over everything else. Nothing
// is kept between drawing passes; at each pass every painter submits the texts it wants shown.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render.h"

namespace engine {

/// A rectangle measured from the top-left corner of the canvas, y pointing down, in canvas
/// units: how screen-space read-outs place their text.
struct ScreenRect {
  float left = 0, top = 0, width = 0, height = 0;
};

class Overlay {
 public:
  /// Called at every drawing pass while the overlay is shown.
  using Painter = std::function<void(Overlay&)>;

  /// Whether the overlay is drawn at all. Off unless a developer turns it on.
  bool shown = false;

  /// Adds a painter; returns an id for RemovePainter.
  int AddPainter(Painter painter);
  void RemovePainter(int id);

  /// A text in a fixed rectangle, upper-left aligned (for painters, during a pass).
  void Label(const ScreenRect& rect, std::string text, float size, Color color);
  /// A text in the automatic layout: from the top-left, one after the other, starting under
  /// the fixed texts that hang from the top edge (for painters, during a pass).
  void LayoutLabel(std::string text, float size, Color color);

  /// Runs every painter when shown and appends the pass's texts to `out`, over what is there.
  void Draw(std::vector<DrawCommand>& out);

  /// Canvas units a text of that size takes per line, as the layout counts it.
  static float LineHeight(float size) { return size * 1.25f; }

 private:
  struct Pending {
    std::string text;
    ScreenRect rect;
    float size = 0;
    Color color;
    bool laidOut = false;
  };
  std::map<int, Painter> painters_;
  int nextId_ = 1;
  std::vector<Pending> pass_;
};

}  // namespace engine
