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

#include "terrain/path_finder.h"

#include <algorithm>
#include <array>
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
      : ws_(ws), grid_(grid), map_(map), endX_(end.X), endY_(end.Y) {
    if (++ws_.generation == 0) {
      ws_.stamp.fill(0);
      ws_.generation = 1;
    }
  }

  // The node of a cell as this search sees it; null when the grid has no such cell.
  Node* At(int x, int y) {
    const auto i = static_cast<std::size_t>(x * kSoilHeight + y);
    Node& node = ws_.nodes[i];
    if (ws_.stamp[i] != ws_.generation) {
      ws_.stamp[i] = ws_.generation;
      node.parentNode = nullptr;
      node.Location = grid_.getSoil(x, y);
      node.IsWalkable = map_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      node.G = 0;
      node.H = Node::GetTraversalCost(x, y, endX_, endY_);
      node.State = NodeState::Untested;
    }
    return node.Location ? &node : nullptr;
  }

  // Queues the side neighbours of `from` in the order left, down, right, up.
  void Expand(Node& from, NextNodes& next) {
    const int x = from.Location->X, y = from.Location->Y;
    const int candidates[4][2] = {{x - 1, y}, {x, y + 1}, {x + 1, y}, {x, y - 1}};
    for (const auto& [cx, cy] : candidates) {
      if (cx < 0 || cx >= kSoilWidth || cy < 0 || cy >= kSoilHeight) continue;
      Node* node = At(cx, cy);
      if (!node || !node->IsWalkable || node->State == NodeState::Closed) continue;
      if (node->State == NodeState::Open) {
        // The step measured is the node's present one (from its parent), as the game does;
        // side steps all cost 1, so this asks whether from's G + 1 beats the node's G.
        const Node* parent = node->ParentNode();
        const float step =
            parent ? Node::GetTraversalCost(*node->Location, *parent->Location) : 0.0f;
        if (from.G + step < node->G) {
          node->SetParentNode(&from);
          next.Enqueue(node);
        }
      } else {
        node->SetParentNode(&from);
        node->State = NodeState::Open;
        next.Enqueue(node);
      }
    }
  }

  // Runs the search from the start node; true once the end node comes off a heap.
  bool Run(Node& start, const Node& end) {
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
      if (node == &end) return true;
      node->State = NodeState::Closed;
      stack.emplace_back();
      Expand(*node, stack.back());
    }
    return false;
  }

 private:
  Workspace& ws_;
  const terrain::SoilManager& grid_;
  const terrain::WalkableMap& map_;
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
  Workspace& ws = ThreadWorkspace();
  Search search(ws, *grid, map, *end);
  Node* startNode = search.At(start->X, start->Y);
  Node* endNode = search.At(end->X, end->Y);
  startNode->State = NodeState::Open;
  if (!search.Run(*startNode, *endNode)) return;
  for (const Node* node = endNode; node->ParentNode(); node = node->ParentNode())
    path.emplace_back(node->Location);
  std::reverse(path.begin(), path.end());
}

}  // namespace Astar
