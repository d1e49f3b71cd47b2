// genetics/fS/fs_tree.cpp - fS_Tree: a whole fS genotype read, written and built into a Model.
#include "genetics/fS/fs_tree.h"

#include "foundation/text/conversions.h"
#include "foundation/text/number_format.h"
#include "genetics/fS/fs_exception.h"
#include "genetics/geno_operators.h"
#include "model/model.h"
#include <algorithm>
#include <cstring>

// Parses a whole genotype into a node tree, renumbers neuron inputs around edits, writes the text
// back and builds a Model. Neurons store no number of their own: an input names a position in the
// list that getAllNeurons makes afresh, so inserting or removing neurons has to go together with
// shiftNeuronInputs. In building, states come before Parts and connections come last.
fS_Tree::fS_Tree(const SString& genes) {
  const char* text = genes.c_str();
  const char* colon = std::strchr(text, ':');
  if (!colon) throw fS_Exception("Genotype parameters missing", 0);
  std::vector<std::string> pieces = fS_strSplit(std::string(text, colon), ',');
  fS_GenotypeParams params;
  if (pieces.size() > 0 && !pieces[0].empty()) params.modifierBase = fS_parseNumber(pieces[0].c_str(), 0);
  if (pieces.size() > 1 && !pieces[1].empty()) params.turnAlsoRotates = toInt(pieces[1]) != 0;
  if (pieces.size() > 2 && !pieces[2].empty()) params.mutationSpread = fS_parseNumber(pieces[2].c_str(), 0);
  // Positions count from the start of the genes: in "1.1,0,0.4:E" the colon is at 9, so the root
  // node starts at 10.
  int start = (int)(colon - text) + 1;
  fS_TextRange range{colon + 1, start, (int)std::strlen(colon + 1)};
  root = std::make_unique<fS_Node>(range, nullptr, params);
  // Possible only after the whole tree is read, since an input may name a neuron of a later node.
  validateNeuronInputs();
}

SString fS_Tree::toString() const {
  const fS_GenotypeParams& params = root->genotypeParams;
  SString out(doubleToString(4, params.modifierBase).c_str());
  out += params.turnAlsoRotates ? ",1," : ",0,";
  out += doubleToString(4, params.mutationSpread).c_str();
  out += ':';
  out += root->toString();
  return out;
}

fS_Node* fS_Tree::getRandomNode(int minIndex) const {
  std::vector<fS_Node*> nodes = getAllNodes();
  int count = (int)nodes.size();
  // Also keeps the draw below from getting a count under 1; minIndex 1 leaves out the root and
  // gives null for a single-node tree.
  if (minIndex < 0 || minIndex >= count) return nullptr;
  return nodes[(size_t)(minIndex + GenoOperators::randomIndex(count - minIndex))];
}

void fS_Tree::shiftNeuronInputs(int first, int last, int change) {
  if (first == -1 || last == -1) return;
  // With first 2, last 3 and change 1 the shift is 2: input 1 stays and input 2 becomes 4. With
  // change -1 the shift is -2: inputs 2 and 3 are dropped and 5 becomes 3.
  int shift = (last - first + 1) * (change > 0 ? 1 : -1);
  for (fS_NeuronSpec* neuron : getAllNeurons()) {
    // Built apart, because renumbering in place could overwrite an input that has not moved yet.
    std::map<int, double> moved;
    for (const auto& [index, weight] : neuron->inputs) {
      if (index < first)
        moved[index] = weight;
      else if (index > last || change > 0)
        moved[index + shift] = weight;
    }
    neuron->inputs = std::move(moved);
  }
}

void fS_Tree::rearrangeNeuronConnections(fS_NeuronSpec* neuron, int change) {
  std::vector<fS_NeuronSpec*> all = getAllNeurons();
  auto found = std::find(all.begin(), all.end(), neuron);
  int index = found == all.end() ? -1 : (int)(found - all.begin());
  shiftNeuronInputs(index, index, change);
}

void fS_Tree::validateNeuronInputs() const {
  std::vector<fS_NeuronSpec*> all = getAllNeurons();
  for (fS_NeuronSpec* neuron : all)
    for (const auto& input : neuron->inputs)
      if (input.first < 0 || input.first >= (int)all.size()) throw fS_Exception("Invalid neuron input", 0);
}

void fS_Tree::getState(bool calculateLocations) { root->getState(fS_State(), calculateLocations); }

int fS_Tree::checkValidityOfPartSizes() {
  // The scale check needs the size factors of the states but no locations, so no distances are
  // computed.
  getState(false);
  for (fS_Node* node : getAllNodes())
    if (!node->isPartScaleValid()) return node->textRange.start + 1;
  return 0;
}

void fS_Tree::buildModel(Model& model, bool useCheckpoints) {
  // Checked again because operators may have changed the tree since parsing, and before opening,
  // so that a bad input throws with the Model untouched.
  validateNeuronInputs();
  model.setDeclaredShapeType(Model::SHAPETYPE_UNKNOWN);  // the Parts decide it at close
  model.open(useCheckpoints, false);
  getState(true);
  root->buildModel(model);
  std::vector<fS_NeuronSpec*> all = getAllNeurons();
  // Neuron i of the Model is entry i of this list, because the Model started empty and its neurons
  // were added in the same preorder. All of them must exist first, as an input may point forward.
  for (size_t i = 0; i < all.size(); i++)
    for (const auto& [index, weight] : all[i]->inputs)
      model.getNeuro((int)i)->addInput(model.getNeuro(index), weight);
  model.close(false);
}
