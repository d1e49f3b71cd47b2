// genetics/fS/fs_tree.h - fS_Tree, a whole fS genotype: genotype parameters and the tree of solid Parts.
//
// genotype := [base] [, turns-rotate] [, spread] ":" node
// The three genotype parameters (modifier base 1.1, whether turns also rotate
// Parts 0, mutation spread 0.4 when missing or empty) are kept in every node.
// A tree is made by parsing, changed in place by the operators, written back
// and dropped; it is never shared between threads.
#pragma once

#include "foundation/text/sstring.h"
#include "genetics/fS/fs_node.h"
#include <memory>
#include <vector>

class Model;

class fS_Tree {
 public:
  // Parses the genes (no format declaration). Throws fS_Exception with the
  // message and position of the first fault; nothing is left behind then.
  explicit fS_Tree(const SString& genes);

  SString toString() const;

  std::vector<fS_Node*> getAllNodes() const { return root->getAllNodes(); }
  int getNodeCount() const { return root->getNodeCount(); }
  // The preorder node at minIndex + a uniform draw below count - minIndex; null when there is none.
  fS_Node* getRandomNode(int minIndex) const;

  // All neurons in their numbering: nodes in preorder, each node's in list order.
  std::vector<fS_NeuronSpec*> getAllNeurons() const { return root->getAllNeurons(); }
  // Renumbers every input for the neurons first..last (numbers) that were
  // just inserted (change 1: inputs at or above first move up by their count)
  // or are about to be removed (change -1: inputs from them are dropped,
  // higher ones move down). Nothing when first or last is -1.
  void shiftNeuronInputs(int first, int last, int change);
  // shiftNeuronInputs for one neuron of the tree (nothing when it is not in it).
  void rearrangeNeuronConnections(fS_NeuronSpec* neuron, int change);
  // Throws "Invalid neuron input" (at 0) for an input number outside [0, neuron count).
  void validateNeuronInputs() const;

  // The states of every node from the root's initial one (origin, growing along +x).
  void getState(bool calculateLocations);
  // 0 when every Part's scale is valid, else the text start + 1 of the first node in preorder that is not.
  int checkValidityOfPartSizes();
  // Fills the empty Model (opened with useCheckpoints) with one Part per node,
  // a Joint per child, the neurons and their connections, then closes it.
  // Throws fS_Exception for an invalid input or a Part that cannot be made.
  void buildModel(Model& model, bool useCheckpoints);

  std::unique_ptr<fS_Node> root;
};
