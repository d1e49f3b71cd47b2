// genetics/f4/f4_node.h - f4_Node, one node of an f4 genotype tree, and the tree operations.
//
// An f4 genotype is parsed (f4_parser.h) into a binary tree under a root node
// named "?". child1 is a node's continuation; for "#" (repetition) and "<"
// (division) child1 is the body or first branch and child2 what follows the
// matching ">". Every chain ends with a ">" node. A node owns both subtrees.
//
// Genotypes may be as long as memory allows: every operation here walks the
// tree with an explicit work list, never with native recursion, so a chain
// of a million nodes or a hundred thousand nested groups costs heap, not stack.
#pragma once

#include "foundation/text/sstring.h"
#include <cstdint>
#include <string>

class f4_Node {
 public:
  f4_Node() = default;
  // Attaches itself under parent (into child1, else child2, else not at all).
  f4_Node(const std::string& name, f4_Node* parent, int position);
  f4_Node(char name, f4_Node* parent, int position);
  // Deletes both subtrees.
  ~f4_Node();
  f4_Node(const f4_Node&) = delete;
  f4_Node& operator=(const f4_Node&) = delete;

  // 0, 1 or 2.
  int childCount() const;
  // 0 after storing node in the first free slot (and making this its parent); -1 when both are taken.
  int addChild(f4_Node* node);
  // 0 after clearing the slot holding node (child2 looked at first); -1 when it is neither child.
  int removeChild(f4_Node* node);
  // Deletes both subtrees and keeps this node.
  void deleteChildren();

  // Nodes in the subtree (this node included).
  int count() const;
  // The n-th node of the subtree in preorder (this node, the child1 subtree, the
  // child2 subtree); null when n is negative or not below count().
  f4_Node* nodeAt(int n);
  // nodeAt(int(u * count())) for one uniform draw u of the shared generator.
  f4_Node* randomNode();
  // Up to count() draws of randomNode(); the first node whose subtree count lies
  // in [minCount, maxCount], else the node of the last draw.
  f4_Node* randomNodeWithSize(int minCount, int maxCount);
  // A deep copy; the copy's parent is null.
  f4_Node* duplicate() const;

  // Appends the text of the subtree (each chain ends with ">").
  void toText(SString& out) const;
  // Replaces buffer (a GenoOperators text) by the genotype whose first node is
  // this one: the subtree's text without its final ">".
  void writeGenotype(char*& buffer) const;

  bool is(char c) const { return name.size() == 1 && name[0] == c; }

  // Names are short: standard strings keep them without an allocation.
  std::string name;          // one character, a neuron class name, or "?" for the root
  f4_Node* parent = nullptr;
  f4_Node* child1 = nullptr;
  f4_Node* child2 = nullptr;
  int32_t position = -1;     // of the node's first character in the genotype
  int32_t ivalue = 0;        // "#": count; ":": property character; "[": link kind
  int32_t ivalue2 = 0;       // ":": 1 for "+", 0 for "-"; "[": relative neuron offset
  double fvalue = 0;         // "[": weight
  std::string svalue;        // "[": sensor class name

  // Kinds of "[" links (ivalue).
  static constexpr int kLinkUnreadable = -1;
  static constexpr int kLinkRelative = 0;
  static constexpr int kLinkSensor = 1;
};
