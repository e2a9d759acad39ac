/*
 * Implements the search node's costs and text form: H is fixed at construction from the end cell,
 * while G follows from the parent when one is set.
 */
#include "terrain/node.h"

#include <fmt/format.h>

#include "terrain/soil_item.h"

namespace Astar {

const char* NodeStateName(NodeState state) {
  switch (state) {
    case NodeState::Untested:
      return "Untested";
    case NodeState::Open:
      return "Open";
    case NodeState::Closed:
      return "Closed";
  }
  return "?";
}

Node::Node(terrain::SoilItem* location, bool isWalkable, const terrain::SoilItem* endLocation)
    : Location(location), IsWalkable(isWalkable) {
  // Without both cells H keeps its default of 0.
  if (location && endLocation) H = GetTraversalCost(*location, *endLocation);
}

void Node::SetParentNode(Node* parent) {
  parentNode = parent;
  // G is computed once, here; a later change to the parent's G does not reach this node. A null
  // parent leaves G as it was.
  if (parent && parent->Location && Location)
    G = parent->G + GetTraversalCost(*Location, *parent->Location);
}

std::string Node::ToString() const {
  return fmt::format("{}, {}: {}", Location ? Location->X : 0, Location ? Location->Y : 0,
                     NodeStateName(State));
}

float Node::GetTraversalCost(const terrain::SoilItem& location,
                             const terrain::SoilItem& otherLocation) {
  return GetTraversalCost(location.X, location.Y, otherLocation.X, otherLocation.Y);
}

}  // namespace Astar
