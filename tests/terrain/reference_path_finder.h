/*
 * Finds a path depth first: Search closes a node, puts its usable neighbours in a heap of their
 * own and follows the one with the least F as far as it leads before trying the next. The path
 * therefore depends on heap order and need not be the shortest. The constructor prepares the map
 * and nodes, and FindPath walks the parent links back from the end. A search leaves its marks on
 * the nodes, so each one needs a new object.
 */
#pragma once
// The path search exactly as the game describes it, written the plain way: a fresh node for
// every cell at set-up, a new heap per expansion, and recursion. Tests and the benchmark hold
// the shipped search to it.

#include <algorithm>
#include <vector>

#include "terrain/node.h"
#include "terrain/priority_queue.h"
#include "terrain/soil_manager.h"

namespace terrain_test {

class ReferencePathFinder {
 public:
  ReferencePathFinder(const terrain::SoilManager& grid, terrain::SoilItem* startLocation,
                      terrain::SoilItem* endLocation, bool isEnding)
      : grid_(grid), start_(startLocation), end_(endLocation) {
    // A copy, so that opening the end cell below leaves the grid's own map alone.
    map_ = grid.map;
    // Both node pointers stay null here, which makes FindPath return an empty path.
    if (!startLocation || !endLocation) return;
    if (isEnding)
      map_[static_cast<std::size_t>(endLocation->X)][static_cast<std::size_t>(endLocation->Y)] =
          true;
    // Sized once and not resized later, so the node pointers held in heaps and parent links stay
    // valid.
    nodes_.assign(static_cast<std::size_t>(terrain::kSoilWidth),
                  std::vector<Astar::Node>(static_cast<std::size_t>(terrain::kSoilHeight)));
    for (int y = 0; y < terrain::kSoilHeight; ++y)
      for (int x = 0; x < terrain::kSoilWidth; ++x)
        NodeAt(x, y) = Astar::Node(grid.getSoil(x, y),
                                   map_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)],
                                   endLocation);
    startNode_ = &NodeAt(startLocation->X, startLocation->Y);
    startNode_->State = Astar::NodeState::Open;
    endNode_ = &NodeAt(endLocation->X, endLocation->Y);
  }

  std::vector<terrain::SoilItem*> FindPath() {
    std::vector<terrain::SoilItem*> path;
    if (!startNode_ || !endNode_) return path;
    if (Search(*startNode_)) {
      // The start has no parent, so the walk stops there and the path leaves the start out.
      for (Astar::Node* node = endNode_; node->ParentNode(); node = node->ParentNode())
        path.push_back(node->Location);
      std::reverse(path.begin(), path.end());
    }
    return path;
  }

 private:
  Astar::Node& NodeAt(int x, int y) {
    return nodes_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  }

  bool Search(Astar::Node& current) {
    current.State = Astar::NodeState::Closed;
    Assets::modules::Astar::PriorityQueue<Astar::Node*> next = GetAdjacentWalkableNodes(current);
    while (next.Count() > 0) {
      Astar::Node* node = next.Dequeue();
      // The end is not expanded; its parent link was already set when it was queued.
      if (node->Location == end_) return true;
      if (Search(*node)) return true;
    }
    return false;
  }

  std::vector<terrain::SoilItem*> GetAdjacentLocations(const terrain::SoilItem& from) {
    std::vector<terrain::SoilItem*> out;
    // Left, row + 1, right, row - 1: the order of queueing matters because it settles ties on F.
    for (auto [x, y] : {std::pair{from.X - 1, from.Y}, std::pair{from.X, from.Y + 1},
                        std::pair{from.X + 1, from.Y}, std::pair{from.X, from.Y - 1}})
      if (terrain::SoilItem* cell = grid_.getSoil(x, y)) out.push_back(cell);
    return out;
  }

  Assets::modules::Astar::PriorityQueue<Astar::Node*> GetAdjacentWalkableNodes(Astar::Node& from) {
    Assets::modules::Astar::PriorityQueue<Astar::Node*> next;
    for (terrain::SoilItem* location : GetAdjacentLocations(*from.Location)) {
      const int x = location->X, y = location->Y;
      if (x < 0 || x >= terrain::kSoilWidth || y < 0 || y >= terrain::kSoilHeight) continue;
      Astar::Node& node = NodeAt(x, y);
      if (!node.IsWalkable) continue;
      if (node.State == Astar::NodeState::Closed) continue;
      if (node.State == Astar::NodeState::Open) {
        // An Open node has a parent here: the start, which has none, was closed before its
        // neighbours were looked at. Parents are side neighbours, so this cost is 1.
        const float traversalCost =
            Astar::Node::GetTraversalCost(*node.Location, *node.ParentNode()->Location);
        const float gTemp = from.G + traversalCost;
        if (gTemp < node.G) {
          node.SetParentNode(&from);
          next.Enqueue(&node);
        }
      } else {
        // Sets G, which must happen before Enqueue because the heap places the node by its F.
        node.SetParentNode(&from);
        node.State = Astar::NodeState::Open;
        next.Enqueue(&node);
      }
    }
    return next;
  }

  const terrain::SoilManager& grid_;
  terrain::SoilItem* start_;
  terrain::SoilItem* end_;
  terrain::WalkableMap map_{};
  std::vector<std::vector<Astar::Node>> nodes_;
  Astar::Node* startNode_ = nullptr;
  Astar::Node* endNode_ = nullptr;
};

}  // namespace terrain_test
