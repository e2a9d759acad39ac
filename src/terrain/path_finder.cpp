// The search expands a node by queueing its untested or improvable side neighbours in a small
// heap, takes the least one off, and goes deeper from there; it comes back to the next sibling
// only when everything below failed, and it stops the first time the end cell comes off a heap.
//
// The recursion of that search is kept here on an explicit stack of heaps, so a search over
// thousands of walkable cells cannot overflow the call stack. Nodes live in one pool per thread
// and are initialised lazily: a node not touched yet in this search reads as a new one (a
// generation stamp tells), which gives the same nodes as making all 4270 up front. A heap never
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
using NextNodes =
    Assets::modules::Astar::PriorityQueue<Node*, Assets::modules::Astar::InlineList<Node*, 4>>;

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

struct Workspace {
  std::array<Node, kSoilCount> nodes;
  std::array<std::uint32_t, kSoilCount> stamp{};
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
      : ws_(ws), grid_(grid), map_(map), distances_(Distances()), endX_(end.X), endY_(end.Y) {
    if (++ws_.generation == 0) {
      ws_.stamp.fill(0);
      ws_.generation = 1;
    }
  }

  static int IndexOf(int x, int y) { return x * kSoilHeight + y; }
  // Whether the layout has put a cell in this slot.
  bool Laid(int x, int y) const {
    return grid_.soilList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Token() !=
           nullptr;
  }
  int IndexOf(const Node& node) const { return static_cast<int>(&node - ws_.nodes.data()); }

  // The node of a cell as this search sees it: a new one the first time the search touches it.
  Node& At(int i) {
    Node& node = ws_.nodes[static_cast<std::size_t>(i)];
    if (ws_.stamp[static_cast<std::size_t>(i)] != ws_.generation) {
      ws_.stamp[static_cast<std::size_t>(i)] = ws_.generation;
      const int x = i / kSoilHeight, y = i % kSoilHeight;
      node.parentNode = nullptr;
      node.Location = nullptr;
      node.IsWalkable = map_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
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
  void Expand(Node& from, NextNodes& next) {
    const int fromIndex = IndexOf(from);
    const int x = fromIndex / kSoilHeight, y = fromIndex % kSoilHeight;
    const int candidates[4][2] = {{x - 1, y}, {x, y + 1}, {x + 1, y}, {x, y - 1}};
    for (const auto& [cx, cy] : candidates) {
      if (cx < 0 || cx >= kSoilWidth || cy < 0 || cy >= kSoilHeight) continue;
      if (!map_[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)]) continue;
      if (!Laid(cx, cy)) continue;
      Node& node = At(IndexOf(cx, cy));
      if (node.State == NodeState::Closed) continue;
      if (node.State == NodeState::Open) {
        // The step measured is the node's present one (from its parent), as the game does;
        // side steps all cost 1, so this asks whether from's G + 1 beats the node's G.
        float step = 0;
        if (const Node* parent = node.ParentNode()) {
          const int p = IndexOf(*parent);
          step = Node::GetTraversalCost(cx, cy, p / kSoilHeight, p % kSoilHeight);
        }
        if (!(from.G + step < node.G)) continue;
      } else {
        node.State = NodeState::Open;
      }
      node.parentNode = &from;
      node.G = from.G + Node::GetTraversalCost(cx, cy, x, y);
      next.Enqueue(&node);
    }
  }

  // Runs the search from the start node; true once the end cell's node comes off a heap.
  bool Run(Node& start, int endIndex) {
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
      Node* node = top.Dequeue();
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
    const Node* end = &ws_.nodes[static_cast<std::size_t>(endIndex)];
    std::size_t length = 0;
    for (const Node* node = end; node->ParentNode(); node = node->ParentNode()) ++length;
    path.resize(length);
    for (const Node* node = end; node->ParentNode(); node = node->ParentNode()) {
      const int i = IndexOf(*node);
      path[--length] = grid_.soilList[static_cast<std::size_t>(i / kSoilHeight)]
                                     [static_cast<std::size_t>(i % kSoilHeight)];
    }
  }

 private:
  Workspace& ws_;
  const terrain::SoilManager& grid_;
  const terrain::WalkableMap& map_;
  const std::array<float, kMaxSquaredDistance + 1>& distances_;
  int endX_, endY_;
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
  Node& startNode = search.At(Search::IndexOf(start->X, start->Y));
  startNode.State = NodeState::Open;
  const int endIndex = Search::IndexOf(end->X, end->Y);
  if (search.Run(startNode, endIndex)) search.Collect(endIndex, path);
}

}  // namespace Astar
