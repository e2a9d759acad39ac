// The search expands a node by queueing its untested or improvable side neighbours in a small
// heap, takes the least one off, and goes deeper from there; it comes back to the next sibling
// only when everything below failed, and it stops the first time the end cell comes off a heap.
//
// The recursion of that search is kept here on an explicit stack of heaps, so a search over
// thousands of walkable cells cannot overflow the call stack. Nodes live in one pool per thread
// and are initialised lazily: a node not touched yet in this search reads as a new one (its tag
// tells), which gives the same nodes as making all 4270 up front. A pool node keeps only what the
// search reads (G, H, F, its state, its parent's place), in 16 bytes, and the pool is laid out
// row by row, so a walk along a tunnel reads neighbouring nodes from the same cache line. A heap
// never holds more than the four side neighbours, as two-byte places, so it lives in place in
// ten bytes. After the first search a thread allocates nothing.
//
// A pool node's cell is its place in the pool (row x 64 + column); the search reads no cell
// object, only the grid's slots, which the layout fills once and nothing empties (the grid's
// cells live as long as the grid). The path is made of those slots' handles.

#include "terrain/path_finder.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "terrain/priority_queue.h"

namespace Astar {

namespace {

using terrain::kSoilCount;
using terrain::kSoilHeight;
using terrain::kSoilWidth;
using terrain::SoilItem;

// A search node of the pool. G counts side steps, each of which costs exactly 1 (the square
// root of 1), so it is a whole number, and F = G + H is the very float Node::F gives; F is kept
// so that a heap compares one number per node. `tag` is the search's base plus the node's state;
// a tag below the base was left by an earlier search: the node is untested in this one.
struct PoolNode {
  std::uint32_t tag = 0;
  float F = 0;
  float H = 0;
  std::int16_t G = 0;
  std::int16_t parent = -1;  // the parent's place in the pool, -1 for none
};
static_assert(sizeof(PoolNode) == 16);

// Two queued nodes compared by F, as Node::CompareTo does. A node's F is read as it is now: a
// node still queued at a shallower depth may have been reached more cheaply since.
struct ByF {
  const PoolNode* nodes;
  int operator()(std::int16_t a, std::int16_t b) const {
    const float mine = nodes[a].F, theirs = nodes[b].F;
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
  }
};

// The heap of one expanded node: the places of its queued neighbours.
using NextNodes =
    Assets::modules::Astar::PriorityQueue<std::int16_t,
                                          Assets::modules::Astar::InlineList<std::int16_t, 4>>;

// Straight-line distances by squared distance, for every pair of cells of the grid: the same
// float square roots of the same whole numbers as Node::GetTraversalCost takes, looked up.
constexpr int kMaxSquaredDistance =
    (kSoilWidth - 1) * (kSoilWidth - 1) + (kSoilHeight - 1) * (kSoilHeight - 1);

const std::array<float, kMaxSquaredDistance + 1>& Distances() {
  static const auto table = [] {
    std::array<float, kMaxSquaredDistance + 1> t{};
    for (int n = 0; n <= kMaxSquaredDistance; ++n)
      t[static_cast<std::size_t>(n)] = std::sqrt(static_cast<float>(n));
    return t;
  }();
  return table;
}

constexpr std::uint32_t kOpen = 1, kClosed = 2;
// Each search takes four tags; the pool is cleared before they run out.
constexpr std::uint32_t kTagsPerSearch = 4;

// A cell's place in the pool: row y x 64 + column x. A row's cells lie side by side, as a
// walk along a tunnel or the surface meets them, and both coordinates read off the place with
// a mask and a shift.
constexpr int kRowShift = 6;
constexpr int kRowStride = 1 << kRowShift;
static_assert(kSoilWidth <= kRowStride);
constexpr int kPlaces = kSoilHeight * kRowStride;
constexpr int PlaceOf(int x, int y) {
  return (y << kRowShift) | x;
}
constexpr int ColumnOf(int place) {
  return place & (kRowStride - 1);
}
constexpr int RowOf(int place) {
  return place >> kRowShift;
}

struct Workspace {
  std::array<PoolNode, kPlaces> nodes;
  std::uint32_t base = 0;
  // One heap per node being searched, of which only those that still hold a node are kept: at
  // most every cell once.
  std::array<NextNodes, kSoilCount + 1> stack;
  // The places along a found path, end first.
  std::array<std::int16_t, kSoilCount> trail;
};

Workspace& ThreadWorkspace() {
  thread_local std::unique_ptr<Workspace> workspace = std::make_unique<Workspace>();
  return *workspace;
}

class Search {
 public:
  Search(Workspace& ws, const terrain::SoilManager& grid, const terrain::WalkableMap& map,
         const SoilItem& end)
      : ws_(ws),
        nodes_(ws.nodes.data()),
        grid_(grid),
        map_(map),
        distances_(Distances().data()),
        endX_(end.X),
        endY_(end.Y),
        allLaid_(grid.isInit) {
    if (ws.base > UINT32_MAX - 2 * kTagsPerSearch) {
      for (PoolNode& node : ws.nodes) node.tag = 0;
      ws.base = 0;
    }
    ws.base += kTagsPerSearch;
    base_ = ws.base;
  }

  // Runs the search from the start cell; true once the end cell's node comes off a heap.
  //
  // Only the newest heap ever gains nodes (a node's neighbours are queued when it is expanded,
  // and never later), so a heap that gives up its last node is done: the node's own heap takes
  // its place on the stack, as a returning call would have left it. Every heap below the top
  // therefore still holds a node, and a search that fails backs out one heap at a time.
  bool Run(const SoilItem& start, const SoilItem& end) {
    NextNodes* const bottom = ws_.stack.data();
    NextNodes* top = bottom;
    int node = PlaceOf(start.X, start.Y);
    const int last = PlaceOf(end.X, end.Y);
    nodes_[node] = {base_ + kOpen, 0, Distance(start.X, start.Y), 0, -1};
    nodes_[node].F = nodes_[node].H;
    top->data.clear();
    while (true) {
      nodes_[node].tag = base_ + kClosed;
      Expand(node, *top);
      if (top->Count() == 0) {
        if (top == bottom) return false;
        --top;
      }
      node = top->Dequeue(ByF{nodes_});
      if (node == last) return true;
      if (top->Count() != 0) ++top;
      top->data.clear();
    }
  }

  // Writes the cells along the parent chain from the end cell, start cell excluded, in walking
  // order: the chain is followed once, and the list's room is taken once.
  void Collect(const SoilItem& end, Path& path) const {
    std::int16_t* const trail = ws_.trail.data();
    std::size_t length = 0;
    for (int i = PlaceOf(end.X, end.Y); nodes_[i].parent >= 0; i = nodes_[i].parent)
      trail[length++] = static_cast<std::int16_t>(i);
    path.resize(length);
    for (std::size_t k = 0; k < length; ++k) {
      const int place = trail[length - 1 - k];
      path[k] = grid_.soilList[static_cast<std::size_t>(ColumnOf(place))]
                              [static_cast<std::size_t>(RowOf(place))];
    }
  }

 private:
  float Distance(int x, int y) const {
    return distances_[(endX_ - x) * (endX_ - x) + (endY_ - y) * (endY_ - y)];
  }
  // Whether the layout has put a cell in this slot (a grid whose layout finished has them all).
  bool Laid(int x, int y) const {
    return allLaid_ ||
           grid_.soilList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Token() !=
               nullptr;
  }

  // Queues neighbour (x, y) of the node at place `from`: a new node opens with from's G + 1, an
  // open one is taken over when from's G + its step beats its G, as the game's search does (the
  // step measured is the node's present one, from its parent: 1, and 0 only for a parentless
  // node).
  void Consider(int from, const PoolNode& fromNode, int x, int y, NextNodes& next) {
    if (!map_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] || !Laid(x, y)) return;
    const int place = PlaceOf(x, y);
    PoolNode& node = nodes_[place];
    if (node.tag < base_) {
      node.tag = base_ + kOpen;
      node.H = Distance(x, y);
    } else if (node.tag == base_ + kClosed) {
      return;
    } else {
      const int step = node.parent >= 0 ? 1 : 0;
      if (!(fromNode.G + step < node.G)) return;
    }
    node.parent = static_cast<std::int16_t>(from);
    node.G = static_cast<std::int16_t>(fromNode.G + 1);
    node.F = static_cast<float>(node.G) + node.H;
    next.Enqueue(static_cast<std::int16_t>(place), ByF{nodes_});
  }

  // Queues the side neighbours of `from` in the order left, down, right, up. Cells outside the
  // grid, cells missing from it and unwalkable cells are all skipped alike, so the cheap map test
  // comes first and an unwalkable cell never costs a node.
  void Expand(int from, NextNodes& next) {
    const PoolNode& fromNode = nodes_[from];
    const int x = ColumnOf(from), y = RowOf(from);
    if (x > 0) Consider(from, fromNode, x - 1, y, next);
    if (y < kSoilHeight - 1) Consider(from, fromNode, x, y + 1, next);
    if (x < kSoilWidth - 1) Consider(from, fromNode, x + 1, y, next);
    if (y > 0) Consider(from, fromNode, x, y - 1, next);
  }

  Workspace& ws_;
  PoolNode* nodes_;
  const terrain::SoilManager& grid_;
  const terrain::WalkableMap& map_;
  const float* distances_;
  int endX_, endY_;
  bool allLaid_;
  std::uint32_t base_ = 0;
};

bool OnGrid(const terrain::SoilManager& grid, const SoilItem* cell) {
  return cell && grid.getSoil(cell->X, cell->Y) == cell;
}

}  // namespace

PathFinder::PathFinder(SoilItem* startLocation, SoilItem* endLocation, bool isEnding)
    : PathFinder(terrain::SoilManager::Instance(), startLocation, endLocation, isEnding) {}

PathFinder::PathFinder(const terrain::SoilManager& grid, SoilItem* startLocation,
                       SoilItem* endLocation, bool isEnding)
    : PathFinder(&grid, startLocation, endLocation, isEnding) {}

PathFinder::PathFinder(const terrain::SoilManager* grid, SoilItem* startLocation,
                       SoilItem* endLocation, bool isEnding)
    : grid_(grid) {
  if (grid) map = grid->map;
  if (grid && isEnding && OnGrid(*grid, endLocation))
    map[static_cast<std::size_t>(endLocation->X)][static_cast<std::size_t>(endLocation->Y)] = true;
  searchParameters = {startLocation, endLocation, &map};
}

Path PathFinder::FindPath() {
  Path path;
  FindPath(path);
  return path;
}

void PathFinder::FindPath(Path& path) {
  path.clear();
  const terrain::SoilManager* grid = grid_.Get();
  SoilItem* start = searchParameters.StartLocation;
  SoilItem* end = searchParameters.EndLocation;
  if (!grid || !OnGrid(*grid, start) || !OnGrid(*grid, end)) return;
  Search search(ThreadWorkspace(), *grid, map, *end);
  if (search.Run(*start, *end)) search.Collect(*end, path);
}

}  // namespace Astar
