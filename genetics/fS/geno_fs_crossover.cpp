// genetics/fS/geno_fs_crossover.cpp - Geno_fS::crossOver: one subtree of each parent changes places, neuron inputs kept within each child.
#include "genetics/fS/geno_fs.h"

#include "foundation/log/log.h"
#include "genetics/fS/fs_exception.h"
#include "genetics/fS/fs_tree.h"
#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

constexpr int kPairTries = 100;

// The node count of every subtree, from one walk over the preorder list.
std::unordered_map<const fS_Node*, int> subtreeSizes(const std::vector<fS_Node*>& preorder) {
  std::unordered_map<const fS_Node*, int> sizes;
  for (auto it = preorder.rbegin(); it != preorder.rend(); ++it) {
    int size = 1;
    for (const fS_Node* child : (*it)->children) size += sizes[child];
    sizes[*it] = size;
  }
  return sizes;
}

// The index of the subtree's first neuron in the tree's numbering and how many it holds.
std::pair<int, int> neuronSpan(fS_Tree& tree, fS_Node* subtree) {
  std::vector<fS_NeuronSpec*> inside = subtree->getAllNeurons();
  if (inside.empty()) return {-1, 0};
  std::vector<fS_NeuronSpec*> all = tree.getAllNeurons();
  int first = (int)(std::find(all.begin(), all.end(), inside.front()) - all.begin());
  return {first, (int)inside.size()};
}

// Puts replacement where node is: in its parent's children, or as the root.
void putInPlaceOf(fS_Tree& tree, fS_Node* node, fS_Node* replacement) {
  if (node->parent) {
    *std::find(node->parent->children.begin(), node->parent->children.end(), node) = replacement;
  } else {
    tree.root.release();  // node now belongs to the other tree
    tree.root.reset(replacement);
  }
}

}  // namespace

void Geno_fS::detachSubtreeNeurons(fS_Tree& tree, fS_Node* subtree) {
  auto [first, count] = neuronSpan(tree, subtree);
  if (count > 0) tree.shiftNeuronInputs(first, first + count - 1, -1);
}

void Geno_fS::attachSubtreeNeurons(fS_Tree& tree, fS_Node* subtree) {
  std::vector<fS_NeuronSpec*> inside = subtree->getAllNeurons();
  if (inside.empty()) return;
  for (fS_NeuronSpec* neuron : inside) neuron->inputs.clear();
  auto [first, count] = neuronSpan(tree, subtree);
  tree.shiftNeuronInputs(first, first + count - 1, 1);
}

int Geno_fS::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  try {
    fS_Tree a(SString(g1 ? g1 : "")), b(SString(g2 ? g2 : ""));
    std::vector<fS_Node*> nodesA = a.getAllNodes(), nodesB = b.getAllNodes();
    std::unordered_map<const fS_Node*, int> sizesA = subtreeSizes(nodesA), sizesB = subtreeSizes(nodesB);
    // Subtrees of similar size are preferred: the pair whose size ratio is nearest 1.
    double best = std::numeric_limits<double>::max();
    fS_Node *fromA = nullptr, *fromB = nullptr;
    for (int attempt = 0; attempt < kPairTries && best != 1; attempt++) {
      fS_Node* x = nodesA[(size_t)randomIndex((int)nodesA.size())];
      fS_Node* y = nodesB[(size_t)randomIndex((int)nodesB.size())];
      double q = (double)sizesA[x] / sizesB[y];
      if (q < 1) q = 1 / q;
      if (q < best) {
        best = q;
        fromA = x;
        fromB = y;
      }
    }
    double sa = sizesA[fromA], sb = sizesB[fromB], na = (double)nodesA.size(), nb = (double)nodesB.size();
    chg1 = (float)((na - sa) / (na - sa + sb));
    chg2 = (float)((nb - sb) / (nb - sb + sa));

    detachSubtreeNeurons(a, fromA);
    detachSubtreeNeurons(b, fromB);
    fS_Node *parentA = fromA->parent, *parentB = fromB->parent;
    putInPlaceOf(a, fromA, fromB);
    putInPlaceOf(b, fromB, fromA);
    fromB->parent = parentA;
    fromA->parent = parentB;
    attachSubtreeNeurons(a, fromB);
    attachSubtreeNeurons(b, fromA);
    replaceText(g1, a.toString().c_str());
    replaceText(g2, b.toString().c_str());
    return GENOPER_OK;
  } catch (const fS_Exception& e) {
    logPrintf("GenoOper_fS", "crossOver", LOG_WARN, "%s", e.what());
    return GENOPER_OPFAIL;
  }
}
