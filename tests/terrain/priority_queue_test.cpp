/*
 * Pins down the heap used by the path search: not only that the least element leaves first, but
 * the exact order among equal ones, since that order decides which of several tied cells is
 * explored first. The node tests build nodes on a soil grid and check the costs, F = G + H, by
 * which they are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soil_fixture.h"
#include "terrain/node.h"
#include "terrain/priority_queue.h"

namespace {

using Assets::modules::Astar::InlineList;
using Assets::modules::Astar::PriorityQueue;
using Astar::Node;
using Astar::NodeState;

/// An element with a key to order by and a name to tell equal keys apart.
struct Item {
  int key = 0;
  std::string name;
  // Ignores name, so elements with equal keys tie and the name shows which of them came out.
  int CompareTo(const Item& other) const { return key < other.key ? -1 : key > other.key ? 1 : 0; }
  std::string ToString() const { return name; }
};

template <class Queue>
std::string Drain(Queue& queue) {
  std::string order;
  while (queue.Count() > 0) {
    // Checked before each removal, so a broken heap order is caught at the step where it appears.
    EXPECT_TRUE(queue.IsConsistent());
    order += queue.Dequeue().name;
  }
  return order;
}

TEST(PriorityQueue, EqualElementsComeOutInTheOrderTheHeapStepsGive) {
  struct Case {
    std::string in, out;
  };
  // After the first, equal elements leave last in, first out. With abcd, a leaves and d takes its
  // place at the root, staying there because nothing is smaller; then c and b follow the same way.
  for (const Case& c : {Case{"a", "a"}, Case{"ab", "ab"}, Case{"abc", "acb"}, Case{"abcd", "adcb"},
                        Case{"abcde", "aedcb"}}) {
    PriorityQueue<Item> queue;
    for (char name : c.in) queue.Enqueue({5, std::string(1, name)});
    EXPECT_EQ(Drain(queue), c.out) << c.in;
  }
}

TEST(PriorityQueue, TheLeastComesFirstWhateverTheOrderIn) {
  // Eight keys fill the inline list's capacity of 8 exactly.
  PriorityQueue<Item, InlineList<Item, 8>> queue;
  for (int key : {7, 3, 9, 1, 4, 8, 2, 6}) queue.Enqueue({key, std::to_string(key)});
  EXPECT_TRUE(queue.IsConsistent());
  EXPECT_EQ(queue.Peek().key, 1);
  EXPECT_EQ(queue.Count(), 8);
  EXPECT_EQ(Drain(queue), "12346789");
}

TEST(PriorityQueue, TextFormAndConsistency) {
  PriorityQueue<Item> queue;
  EXPECT_EQ(queue.ToString(), "count = 0");
  EXPECT_TRUE(queue.IsConsistent());
  queue.Enqueue({2, "two"});
  queue.Enqueue({1, "one"});
  // The text follows the heap's storage: 1 came in second but moved above 2.
  EXPECT_EQ(queue.ToString(), "one two count = 2");
  queue.data[0].key = 3;  // a key that changed while queued breaks the heap order
  EXPECT_FALSE(queue.IsConsistent());
}

TEST(PriorityQueue, EmptyQueueRefusesToGiveAnElement) {
  PriorityQueue<Item> queue;
  EXPECT_THROW(queue.Dequeue(), std::out_of_range);
  EXPECT_THROW(queue.Peek(), std::out_of_range);
  InlineList<int, 2> list;
  list.push_back(1);
  list.push_back(2);
  EXPECT_THROW(list.push_back(3), std::length_error);
}

class NodeTest : public ::testing::Test {
 protected:
  terrain_test::SoilNest nest;
};

TEST_F(NodeTest, ANewNodeMeasuresItsDistanceToTheEnd) {
  // The end is 3 columns and 4 rows away, so H is sqrt(9 + 16) = 5.
  Node node(&nest.Cell(10, 24), true, &nest.Cell(13, 28));
  EXPECT_EQ(node.H, 5);
  EXPECT_EQ(node.G, 0);
  EXPECT_EQ(node.F(), 5);
  EXPECT_EQ(node.State, NodeState::Untested);
  EXPECT_EQ(node.ParentNode(), nullptr);
  EXPECT_TRUE(node.IsWalkable);
  EXPECT_EQ(node.ToString(), "10, 24: Untested");
  EXPECT_EQ(Node::GetTraversalCost(nest.Cell(3, 4), nest.Cell(4, 5)), std::sqrt(2.0f));
  EXPECT_EQ(Node::GetTraversalCost(nest.Cell(4, 5), nest.Cell(3, 4)), std::sqrt(2.0f));
}

TEST_F(NodeTest, SettingTheParentAddsTheStepToTheParentsCost) {
  Node parent(&nest.Cell(10, 24), true, &nest.Cell(20, 24));
  parent.G = 4;
  Node child(&nest.Cell(11, 24), true, &nest.Cell(20, 24));
  child.SetParentNode(&parent);
  EXPECT_EQ(child.ParentNode(), &parent);
  // The parent's 4 plus 1 for a side step; with 9 columns still to go, F is 14.
  EXPECT_EQ(child.G, 5);
  EXPECT_EQ(child.F(), 14);
  child.State = NodeState::Closed;
  EXPECT_EQ(child.ToString(), "11, 24: Closed");
  EXPECT_EQ(child.CompareTo(parent), 0);  // 5 + 9 against 4 + 10
  parent.G = 3;
  // The child keeps the G of 5 it got when its parent was set, so this compares 14 with 3 + 10 =
  // 13.
  EXPECT_EQ(child.CompareTo(parent), 1);
  EXPECT_EQ(parent.CompareTo(child), -1);
}

TEST_F(NodeTest, ThreeEqualNodesQueuedLeftRightUpComeOutLeftUpRight) {
  const terrain::SoilItem& end = nest.Cell(30, 60);
  Node left(&nest.Cell(29, 40), true, &end), right(&nest.Cell(31, 40), true, &end),
      up(&nest.Cell(30, 39), true, &end);
  for (Node* n : {&left, &right, &up}) {
    // As measured, H would be sqrt 401 for left and right but 21 for up, and there would be no
    // three-way tie.
    n->H = 20;  // the same F for all three
    n->State = NodeState::Open;
  }
  PriorityQueue<Node*> queue;
  queue.Enqueue(&left);
  queue.Enqueue(&right);
  queue.Enqueue(&up);
  EXPECT_EQ(queue.ToString(), "29, 40: Open 31, 40: Open 30, 39: Open count = 3");
  std::vector<Node*> out;
  while (queue.Count() > 0) out.push_back(queue.Dequeue());
  EXPECT_EQ(out, (std::vector<Node*>{&left, &up, &right}));
}

}  // namespace
