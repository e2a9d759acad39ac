/*
 * Collects texts from registered painters and turns them into draw commands, one pass at a time.
 * Draw calls the painters, which submit through Label and LayoutLabel into pass_. It then places
 * the laid-out texts below the fixed ones and appends everything to the caller's list. Submissions
 * made outside a pass are lost, because Draw clears pass_ first.
 */
#include "engine/overlay.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"

namespace engine {
namespace {

constexpr float kLayoutMargin = 8;

// Converts a top-left, y-down rectangle to the canvas's centred, y-up box. For left 8, top 0,
// width 704, height 20 the centre is x = 8 + 352 - 360 = 0, y = 640 - 0 - 10 = 630.
DrawCommand ToCommand(const std::string& text, const ScreenRect& r, float size, Color color) {
  DrawText t;
  t.text = text;
  t.box = {r.left + r.width / 2 - kCanvasWidth / 2, kCanvasHeight / 2 - r.top - r.height / 2,
           r.width, r.height};
  t.size = size;
  t.color = color;
  t.align = TextAlign::Left;
  return {t, std::nullopt};
}

// An empty text counts as one line, and a trailing newline adds one.
int CountLines(const std::string& text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// Ids only grow and the map is ordered by id, so painters run in the order they were added.
int Overlay::AddPainter(Painter painter) {
  const int id = nextId_++;
  painters_.emplace(id, std::move(painter));
  return id;
}

void Overlay::RemovePainter(int id) {
  painters_.erase(id);
}

void Overlay::Label(const ScreenRect& rect, std::string text, float size, Color color) {
  pass_.push_back({std::move(text), rect, size, color, false});
}

void Overlay::LayoutLabel(std::string text, float size, Color color) {
  pass_.push_back({std::move(text), {}, size, color, true});
}

void Overlay::Draw(std::vector<DrawCommand>& out) {
  pass_.clear();
  if (!shown) return;
  // A painter may remove itself (or another) while the pass runs: walk a copy.
  const std::map<int, Painter> painters = painters_;
  for (const auto& [id, paint] : painters) {
    // The copy still holds painters removed earlier in this pass; one added during it waits for
    // the next.
    if (!painters_.count(id)) continue;
    try {
      // If a painter throws, the texts it had already submitted are still drawn.
      paint(*this);
    } catch (const std::exception& e) {
      Log::Exception(std::string("overlay: ") + e.what());
    }
  }
  // The layout starts under the fixed read-outs along the top edge, so neither covers the other.
  float cursor = 0;
  // Only fixed texts touching the top edge push the layout down; one at top 10 does not.
  for (const Pending& p : pass_)
    if (!p.laidOut && p.rect.top <= 0) cursor = std::max(cursor, p.rect.top + p.rect.height);
  for (Pending& p : pass_) {
    if (!p.laidOut) continue;
    const float height = LineHeight(p.size) * static_cast<float>(CountLines(p.text));
    // The box is cut at the canvas bottom, but the cursor moves by the full height. At cursor 1270
    // a 20-unit text gets 10 units, and later ones get a negative height and are dropped below.
    p.rect = {kLayoutMargin, cursor, kCanvasWidth - 2 * kLayoutMargin,
              std::min(height, kCanvasHeight - cursor)};
    cursor += height;
  }
  for (const Pending& p : pass_) {
    // An empty laid-out text draws nothing yet has already used its line, so it works as a spacer.
    if (p.text.empty() || p.rect.height <= 0) continue;
    out.push_back(ToCommand(p.text, p.rect, p.size, p.color));
  }
  pass_.clear();
}

}  // namespace engine
