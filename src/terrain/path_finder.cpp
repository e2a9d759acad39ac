// The search expands a node by queueing its untested or improvable side neighbours in a small
// heap, takes the least one off, and goes deeper from there; it comes back to the next sibling
// only when everything below failed, and it stops the first time the end cell comes off a heap.
//
// The recursion of that search is kept here on an explicit stack of heaps, so a search over
// thousands of walkable cells cannot overflow the call stack. Nodes live in one pool per thread
// and are initialised lazily: a node not touched yet in this search reads as a new one (a
// generation stamp tells), which gives the same nodes as making all 4270 up front. A pool node
// keeps only what the search reads (G, H, its state, its parent's place, and the stamp), in 16
// bytes, so a search over the whole nest stays within the processor's near caches. A heap never
// holds more than the four side neighbours, so it lives in place. After the first search a
// thread allocates nothing.
//
// A pool node's cell is its place in the pool (column x 70 + row); the search reads no cell
// object, only the grid's slots, which the layout fills once and nothing empties (the grid's
// cells live as long as the grid). The path is made of those slots' handles.

#include "terrain/path_finder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "terrain/node.h"
#include "terrain/priority_queue.h"

namespace Astar {

namespace {

using terrain::kSoilCount;
using terrain::kSoilHeight;
using terrain::kSoilWidth;
using terrain::SoilItem;
// A search node of the pool: a Node's G, H, state and parent, the parent as its place in the
// pool (-1 for none), and the stamp of the search that last touched it.
struct PoolNode {
  std::uint32_t stamp = 0;
  float G = 0;
  float H = 0;
  std::int16_t parent = -1;
  NodeState State = NodeState::Untested;
};

// A pool node as a heap holds it: compared by F = G + H, as Node::CompareTo does.
struct Queued {
  PoolNode* node;
  int CompareTo(const Queued& other) const {
    const float mine = node->G + node->H, theirs = other.node->G + other.node->H;
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
  }
};
using NextNodes =
    Assets::modules::Astar::PriorityQueue<Queued, Assets::modules::Astar::InlineList<Queued, 4>>;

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

// Node::GetTraversalCost of two side neighbours: the square root of 1.
constexpr float kSideStep = 1.0f;

struct Workspace {
  std::array<PoolNode, kSoilCount> nodes;
  std::uint32_t generation = 0;
  // One heap per node being searched. A node is never on the stack twice (it is closed while it
  // is, and closed nodes are not queued), so the stack holds at most every cell once.
  std::vector<NextNodes> stack;
};

Workspace& ThreadWorkspace() {
  thread_local std::unique_ptr<Workspace> workspace;
  if (!workspace) {
    workspace = std::make_unique<Workspace>();
    workspace->stack.reserve(kSoilCount + 1);
  }
  return *workspace;
}

class Search {
 public:
  Search(Workspace& ws, const terrain::SoilManager& grid, const terrain::WalkableMap& map,
         const SoilItem& end)
      : ws_(ws),
        grid_(grid),
        map_(map),
        distances_(Distances()),
        endX_(end.X),
        endY_(end.Y),
        allLaid_(grid.isInit) {
    if (++ws_.generation == 0) {
      for (PoolNode& node : ws_.nodes) node.stamp = 0;
      ws_.generation = 1;
    }
  }

  static int IndexOf(int x, int y) { return x * kSoilHeight + y; }
  // Whether the layout has put a cell in this slot (a grid whose layout finished has them all).
  bool Laid(int x, int y) const {
    return allLaid_ ||
           grid_.soilList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Token() !=
               nullptr;
  }
  // The cell's entry in the search's copy of the walkable map.
  bool Walkable(int x, int y) const {
    return map_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  }
  int IndexOf(const PoolNode& node) const { return static_cast<int>(&node - ws_.nodes.data()); }

  // The node of a cell as this search sees it: a new one the first time the search touches it.
  PoolNode& At(int i) {
    PoolNode& node = ws_.nodes[static_cast<std::size_t>(i)];
    if (node.stamp != ws_.generation) {
      node.stamp = ws_.generation;
      const int x = i / kSoilHeight, y = i % kSoilHeight;
      node.parent = -1;
      node.G = 0;
      node.H = distances_[static_cast<std::size_t>((endX_ - x) * (endX_ - x) +
                                                   (endY_ - y) * (endY_ - y))];
      node.State = NodeState::Untested;
    }
    return node;
  }

  // Queues the side neighbours of `from` in the order left, down, right, up. Cells outside the
  // grid, cells missing from it and unwalkable cells are all skipped alike, so the cheap map test
  // comes first and an unwalkable cell never costs a node. Costs come from the cells' columns and
  // rows, which the nodes' positions in the pool give.
  void Expand(PoolNode& from, NextNodes& next) {
    const int fromIndex = IndexOf(from);
    const int x = fromIndex / kSoilHeight, y = fromIndex % kSoilHeight;
    const int candidates[4][2] = {{x - 1, y}, {x, y + 1}, {x + 1, y}, {x, y - 1}};
    for (const auto& [cx, cy] : candidates) {
      if (cx < 0 || cx >= kSoilWidth || cy < 0 || cy >= kSoilHeight) continue;
      if (!Walkable(cx, cy)) continue;
      if (!Laid(cx, cy)) continue;
      PoolNode& node = At(IndexOf(cx, cy));
      if (node.State == NodeState::Closed) continue;
      if (node.State == NodeState::Open) {
        // The step measured is the node's present one (from its parent), as the game does;
        // side steps all cost exactly 1 (the square root of 1), and only the start has no
        // parent, so this asks whether from's G + 1 beats the node's G.
        const float step = node.parent >= 0 ? kSideStep : 0.0f;
        if (!(from.G + step < node.G)) continue;
      } else {
        node.State = NodeState::Open;
      }
      node.parent = static_cast<std::int16_t>(fromIndex);
      node.G = from.G + kSideStep;
      next.Enqueue({&node});
    }
  }

  // Runs the search from the start node; true once the end cell's node comes off a heap.
  bool Run(PoolNode& start, int endIndex) {
    auto& stack = ws_.stack;
    stack.clear();
    start.State = NodeState::Closed;
    stack.emplace_back();
    Expand(start, stack.back());
    while (!stack.empty()) {
      NextNodes& top = stack.back();
      if (top.Count() == 0) {
        stack.pop_back();
        continue;
      }
      PoolNode* node = top.Dequeue().node;
      if (IndexOf(*node) == endIndex) return true;
      node->State = NodeState::Closed;
      stack.emplace_back();
      Expand(*node, stack.back());
    }
    return false;
  }

  // Writes the cells along the parent chain from the end cell, start cell excluded, in walking
  // order; the list's room is taken once.
  void Collect(int endIndex, Path& path) const {
    auto parentOf = [this](int i) { return ws_.nodes[static_cast<std::size_t>(i)].parent; };
    std::size_t length = 0;
    for (int i = endIndex; parentOf(i) >= 0; i = parentOf(i)) ++length;
    path.resize(length);
    for (int i = endIndex; parentOf(i) >= 0; i = parentOf(i))
      path[--length] = grid_.soilList[static_cast<std::size_t>(i / kSoilHeight)]
                                     [static_cast<std::size_t>(i % kSoilHeight)];
  }

 private:
  Workspace& ws_;
  const terrain::SoilManager& grid_;
  const terrain::WalkableMap& map_;
  const std::array<float, kMaxSquaredDistance + 1>& distances_;
  int endX_, endY_;
  bool allLaid_;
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
  PoolNode& startNode = search.At(Search::IndexOf(start->X, start->Y));
  startNode.State = NodeState::Open;
  const int endIndex = Search::IndexOf(end->X, end->Y);
  if (search.Run(startNode, endIndex)) search.Collect(endIndex, path);
}

}  // namespace Astar
