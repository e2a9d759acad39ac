#pragma once
// One search node of the path finder: a cell with its cost so far and its distance to the end.

#include <cmath>
#include <cstdint>
#include <string>

namespace terrain {
class SoilItem;
}

namespace Astar {

/// Where a node stands in a search.
enum class NodeState : std::int32_t { Untested = 0, Open = 1, Closed = 2 };

/// The state's name ("Untested", "Open", "Closed").
const char* NodeStateName(NodeState state);

/// A search node for one cell.
class Node {
 public:
  /// An untouched node (no cell); the path finder's pool starts with these.
  Node() = default;
  /// A new node for a cell: untested, G = 0, H = the distance from the cell to the end cell.
  Node(terrain::SoilItem* location, bool isWalkable, const terrain::SoilItem* endLocation);

  /// The node this one was reached from; null for the start node and untouched nodes.
  Node* ParentNode() const { return parentNode; }
  /// Stores the parent and sets G to the parent's G plus the step from the parent's cell.
  void SetParentNode(Node* parent);
  /// G + H.
  float F() const { return G + H; }
  /// -1 if this F is less than the other's, 1 if greater, 0 if equal.
  int CompareTo(const Node& other) const {
    const float mine = F(), theirs = other.F();
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
  }
  /// "X, Y: State", e.g. "10, 24: Open".
  std::string ToString() const;

  /// The straight-line distance between two cells, as a 32-bit float.
  static float GetTraversalCost(const terrain::SoilItem& location,
                                const terrain::SoilItem& otherLocation);
  /// The same for two cells given by column and row.
  static float GetTraversalCost(int x, int y, int otherX, int otherY) {
    const auto dx = static_cast<float>(otherX - x);
    const auto dy = static_cast<float>(otherY - y);
    return std::sqrt(dx * dx + dy * dy);
  }

  Node* parentNode = nullptr;
  terrain::SoilItem* Location = nullptr;
  bool IsWalkable = false;
  float G = 0;
  float H = 0;
  NodeState State = NodeState::Untested;
};

}  // namespace Astar
