// genetics/fS/geno_fs_mutations.cpp - the fourteen mutations of Geno_fS and the two value mutations they share.
#include "genetics/fS/geno_fs.h"

#include "foundation/math/random_generator.h"
#include "genetics/fS/fs_exception.h"
#include "genetics/fS/fs_tables.h"
#include "genetics/fS/fs_tree.h"
#include "model/model.h"
#include "model/neuro_class.h"
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>

namespace {

// A draw counts only when the node has a child and the chosen child is a bare leaf, so removePart
// gets ten times as many tries as the other retry loops.
constexpr int kRemovePartTries = 200;
constexpr int kTries = 20;
constexpr int kJointLocation = 2;  // NeuroClass preferred location: on a Joint
constexpr double kHalfPi = std::numbers::pi / 2;

// Steps from begin() to a random position, so the map must hold at least one entry; the callers
// skip empty maps before they get here.
template <class Map>
typename Map::iterator randomEntry(Map& map) {
  return std::next(map.begin(), GenoOperators::randomIndex((int)map.size()));
}

// The node's size factor cubed: the volume of a Part with unit parameters, over its volume factor.
double cubedSize(const fS_Node& node) { return std::pow(node.getParam("s") * node.state->sizeFactor, 3); }

// NaN fails the first comparison, so this rejects NaN along with zero, negatives and infinity. It
// guards the divisions by a volume or a cubed size, and the size value about to be stored.
bool positiveAndFinite(double v) { return v > 0 && std::isfinite(v); }

// A neuron whose class is not found reports 0 inputs, which keeps addNeuronConnection from
// choosing it as a target. A result of -1 is treated there as no upper limit.
int preferredInputs(fS_NeuronSpec* neuron) {
  NeuroClass* c = neuron->getClass();
  return c ? c->getPreferredInputs() : 0;
}

bool givesOutput(fS_NeuronSpec* neuron) {
  NeuroClass* c = neuron->getClass();
  return c && c->getPreferredOutput() > 0;
}

}  // namespace

// Scale keys go to mutateSizeParam, because their range depends on the Part's volume as well as on
// the tables. For other keys the spread is a fraction of the key's range: from -1 to 1 with a
// mutationSpread of 0.1 it is 0.2. The key must exist in both tables, since at() throws otherwise.
bool Geno_fS::mutateParamValue(fS_Node& node, const std::string& key) {
  if (fS_isScaleKey(key)) return mutateSizeParam(node, key, settings.circleSection != 0);
  const fS_ValueTables& tables = fS_valueTables();
  double lo = tables.minimums.at(key), hi = tables.maximums.at(key);
  double value = mutateValueInRange('f', true, node.getParam(key), lo, hi,
                                    (hi - lo) * node.genotypeParams.mutationSpread);
  if (!std::isfinite(value)) return false;
  node.params[key] = value;
  return true;
}

// Turns the permitted volume range into a range for this one key, then narrows it to the key's
// table limits. The node's state has to be current, and a false result leaves the old value in
// force.
bool Geno_fS::mutateSizeParam(fS_Node& node, const std::string& key, bool check) {
  double old = node.getParam(key);
  double volume = node.calculateVolume();
  // A volume that underflowed to 0 has no bounds to keep it in.
  if (!positiveAndFinite(volume)) return false;
  double vMin = Model::getMinimalPart().volume, vMax = Model::getMaximalPart().volume;
  double lo, hi;
  // Volume grows with the cube of s but linearly with x, y or z. For an old value of 1, a volume
  // of 2 and a maximum of 16, s may rise to cbrt(8) = 2, while x may rise to 8.
  if (key == "s") {
    lo = old * std::cbrt(vMin / volume);
    hi = old * std::cbrt(vMax / volume);
  } else {
    lo = old * vMin / volume;
    hi = old * vMax / volume;
  }
  const fS_ValueTables& tables = fS_valueTables();
  lo = std::max(lo, tables.minimums.at(key));
  hi = std::min(hi, tables.maximums.at(key));
  double value = mutateValueInRange('f', true, old, lo, hi, (hi - lo) * node.genotypeParams.mutationSpread);
  if (!positiveAndFinite(value)) return false;
  node.params[key] = value;
  // The check reads the node itself, so the new value has to be stored first and put back when it
  // is refused.
  if (check && !node.isPartScaleValid()) {
    node.params[key] = old;
    return false;
  }
  return true;
}

// Hangs a new leaf under a random node, with equal x, y and z chosen so that its volume suits the
// parent's scale. The state is computed first because cubedSize reads the parent's size factor.
bool Geno_fS::addPart(fS_Tree& tree, const std::vector<int>& types, bool mutateSize) {
  if (types.empty()) return false;
  tree.getState(false);
  fS_Node* parent = tree.getRandomNode(0);
  int type = types[(size_t)randomIndex((int)types.size())];
  auto node = std::make_unique<fS_Node>(type, parent, parent->genotypeParams);
  RandomGenerator& random = getRandomGenerator();
  for (const char* keys : {"t", "r"}) {
    const char* axes[] = {"x", "y", "z"};
    if (settings.strongAddPart) {
      for (const char* axis : axes) node->params[std::string(keys) + axis] = random.randomUniform(-kHalfPi, kHalfPi);
    } else {
      node->params[std::string(keys) + axes[randomIndex(3)]] = random.randomUniform(-kHalfPi, kHalfPi);
    }
  }
  double a = cubedSize(*parent);
  if (!positiveAndFinite(a)) return false;
  double vDefault = Model::getDefaultPart().volume, vMin = Model::getMinimalPart().volume,
         vMax = Model::getMaximalPart().volume;
  // The volume is clamped at full scale and then divided by a, which gives the volume in the
  // node's own parameters. With a = 8, a default of 1 and a maximum of 4, the product 8 is clamped
  // to 4 and target becomes 0.5; a volume factor of 4 then gives r = cbrt(0.125) = 0.5.
  double target = std::min(std::max(a * vDefault, vMin), vMax) / a;
  double r = std::cbrt(target / fS_volumeFactors[type]);
  for (const char* key : {"x", "y", "z"}) node->params[key] = r;
  // Until this point an early return frees the node through the unique_ptr; from here on the
  // parent's children list holds it.
  fS_Node* added = node.release();
  parent->children.push_back(added);
  // The new node joined after the last state computation, so the state is computed again before
  // its volume is needed. Results are ignored: an axis whose mutation is refused keeps r, and the
  // part still counts as added.
  if (mutateSize) {
    tree.getState(false);
    for (const char* key : {"x", "y", "z"}) mutateSizeParam(*added, key, true);
  }
  return true;
}

bool Geno_fS::removePart(fS_Tree& tree) {
  for (int attempt = 0; attempt < kRemovePartTries; attempt++) {
    fS_Node* node = tree.getRandomNode(0);
    if (node->children.empty()) continue;
    size_t index = (size_t)randomIndex((int)node->children.size());
    fS_Node* removed = node->children[index];
    // Only a child without children or neurons may go, so one removal takes away exactly one node.
    // The root is never chosen, because the candidate is taken from some node's children.
    if (!removed->children.empty() || !removed->neurons.empty()) continue;
    node->children[index] = node->children.back();
    node->children.pop_back();
    delete removed;
    return true;
  }
  return false;
}

// Switches the node to another permitted type and rescales x, y and z to hold the volume. Both the
// cubed size and the volume are measured before partType changes, since they describe the old
// shape.
bool Geno_fS::changePartType(fS_Tree& tree, const std::vector<int>& types) {
  if (types.empty()) return false;
  fS_Node* node = tree.getRandomNode(0);
  int count = (int)types.size();
  int i = randomIndex(count);
  int type = types[(size_t)i];
  // Steps on from i by at least one place, so the current type is not drawn again: with three
  // types and i = 1, the offsets 1 and 2 lead to indices 2 and 0.
  if (type == node->partType) type = types[(size_t)((i + 1 + randomIndex(count - 1)) % count)];
  tree.getState(false);
  double cubed = cubedSize(*node);
  double volume = node->calculateVolume();
  int old = node->partType;
  auto set = [node](double x, double y, double z) {
    node->params["x"] = x;
    node->params["y"] = y;
    node->params["z"] = z;
  };
  // These cases need no new rounding: round sections are not asked for, the target is a cuboid, or
  // a round ellipsoid passes its equal axes to the cylinder. One common factor is enough, so a
  // volume factor ratio of 8 doubles each axis.
  if (!settings.circleSection || type == Part::SHAPE_CUBOID ||
      (old == Part::SHAPE_ELLIPSOID && type == Part::SHAPE_CYLINDER)) {
    // The same volume, the proportions kept.
    double f = std::cbrt(fS_volumeFactors[old] / fS_volumeFactors[type]);
    set(f * node->getParam("x"), f * node->getParam("y"), f * node->getParam("z"));
  } else {
    if (!positiveAndFinite(cubed)) return false;
    // Dividing out the cubed size leaves the volume expressed in x, y and z alone, which the
    // formulas below solve for.
    double u = volume / cubed;
    if (old == Part::SHAPE_CUBOID && type == Part::SHAPE_CYLINDER) {
      // A round section needs y equal to z, so both take m, and x follows from u = 2 * pi * m * m
      // * x. With u = 8 and m = 1, x is about 1.273.
      double m = (node->getParam("x") + node->getParam("y")) / 2;
      set(u / (2 * std::numbers::pi * m * m), m, m);
    } else if (type == Part::SHAPE_ELLIPSOID) {
      double r = std::cbrt(u / fS_volumeFactors[Part::SHAPE_ELLIPSOID]);
      set(r, r, r);
    } else {
      throw fS_Exception("Invalid part type", 1);
    }
  }
  node->partType = type;
  return true;
}

bool Geno_fS::changeJoint(fS_Tree& tree) {
  if (tree.root->children.empty()) return false;
  fS_Node* node = tree.getRandomNode(1);
  int i = randomIndex(3);
  char joint = fS_jointTypes[i];
  // An offset of 1 or 2 modulo 3 cannot return to i, so drawing the current joint still yields a
  // change; i = 2 leads to index 0 or 1.
  if (joint == node->joint) joint = fS_jointTypes[(i + 1 + randomIndex(2)) % 3];
  node->joint = joint;
  return true;
}

// Makes a single draw: a key the node already has is a failure, not a reason to draw again.
bool Geno_fS::addParam(fS_Tree& tree) {
  fS_Node* node = tree.getRandomNode(0);
  if ((int)node->params.size() == fS_paramKeyCount) return false;
  std::string key = fS_paramKeys[randomIndex(fS_paramKeyCount)];
  if (node->params.count(key)) return false;
  // With circular sections, one axis set alone could make an ellipsoid's axes differ, or a
  // cylinder's y and z. Only the cylinder's x is free of that.
  if (settings.circleSection) {
    bool axis = key == "x" || key == "y" || key == "z";
    if (node->partType == Part::SHAPE_ELLIPSOID && axis) return false;
    if (node->partType == Part::SHAPE_CYLINDER && axis && key != "x") return false;
  }
  // The default is the starting point of the mutation, and the state must be recomputed with it in
  // place because a size mutation reads the volume.
  node->params[key] = fS_valueTables().defaults.at(key);
  tree.getState(false);
  return mutateParamValue(*node, key);
}

// Tries the removal on the tree and keeps it only if all part sizes remain valid; otherwise the
// entry is restored and another draw follows. Key and value are copied first because erase
// invalidates the iterator.
bool Geno_fS::removeParam(fS_Tree& tree) {
  for (int attempt = 0; attempt < kTries; attempt++) {
    fS_Node* node = tree.getRandomNode(0);
    if (node->params.empty()) continue;
    auto entry = randomEntry(node->params);
    std::string key = entry->first;
    double value = entry->second;
    node->params.erase(entry);
    if (tree.checkValidityOfPartSizes() == 0) return true;
    node->params[key] = value;
  }
  return false;
}

bool Geno_fS::changeParam(fS_Tree& tree) {
  tree.getState(false);
  for (int attempt = 0; attempt < kTries; attempt++) {
    fS_Node* node = tree.getRandomNode(0);
    if (node->params.empty()) continue;
    std::string key = randomEntry(node->params)->first;
    // Retries cover only nodes without parameters. The first parameter found settles the result,
    // even when its mutation fails.
    return mutateParamValue(*node, key);
  }
  return false;
}

bool Geno_fS::changeModifier(fS_Tree& tree) {
  fS_Node* node = tree.getRandomNode(0);
  char letter = fS_modifierSigns[randomIndex(3)];
  // The reference creates a zero entry if the letter was absent. The count then moves by one
  // either way, so 0 becomes 1 or -1.
  int& count = node->modifiers[letter];
  int old = count;
  count = randomIndex(2) == 0 ? old + 1 : old - 1;
  if (letter == fS_sizeModifier && tree.checkValidityOfPartSizes() != 0) {
    node->modifiers[letter] = old;
    return false;
  }
  return true;
}

bool Geno_fS::addNeuron(fS_Tree& tree) {
  fS_Node* node = tree.getRandomNode(0);
  NeuroClass* neuroClass = getRandomNeuroClass(Model::SHAPETYPE_SOLIDS);
  if (!neuroClass) return false;  // no class may be added to solids
  // A class that prefers a Joint cannot go on the root, which has no parent to be joined to.
  if (neuroClass->getPreferredLocation() == kJointLocation && !node->parent) return false;
  std::string name = neuroClass->getName().c_str();
  auto neuron = std::make_unique<fS_NeuronSpec>(fS_TextRange{name.c_str(), 0, (int)name.size()});
  int inputs = neuroClass->getPreferredInputs();
  // A class that takes any number of inputs starts with one.
  if (inputs == -1) inputs = 1;
  if (inputs != 0) {
    std::vector<int> sources;
    std::vector<fS_NeuronSpec*> all = tree.getAllNeurons();
    // Sources are collected before the new neuron is inserted, so it cannot become its own input
    // and the indices follow the old numbering until rearrangeNeuronConnections runs below.
    for (size_t i = 0; i < all.size(); i++)
      if (givesOutput(all[i])) sources.push_back((int)i);
    // Inputs are keyed by source, so repeated draws merge: three draws of 4, 4 and 1 give two
    // connections.
    if (!sources.empty())
      for (int k = 0; k < inputs; k++) neuron->inputs[sources[(size_t)randomIndex((int)sources.size())]] = 1.0;
  }
  fS_NeuronSpec* added = neuron.release();
  node->neurons.push_back(added);
  tree.rearrangeNeuronConnections(added, 1);
  return true;
}

bool Geno_fS::removeNeuron(fS_Tree& tree) {
  for (int attempt = 0; attempt < kTries; attempt++) {
    fS_Node* node = tree.getRandomNode(0);
    if (node->neurons.empty()) continue;
    auto position = node->neurons.begin() + randomIndex((int)node->neurons.size());
    fS_NeuronSpec* removed = *position;
    // Must run while the neuron is still in the tree, the reverse of addNeuron, which inserts
    // first and renumbers afterwards.
    tree.rearrangeNeuronConnections(removed, -1);
    node->neurons.erase(position);
    delete removed;
    return true;
  }
  return false;
}

// Changes only the weight; the source of the connection stays the same.
bool Geno_fS::changeNeuronConnection(fS_Tree& tree) {
  std::vector<fS_NeuronSpec*> all = tree.getAllNeurons();
  if (all.empty()) return false;
  for (int attempt = 0; attempt < kTries; attempt++) {
    fS_NeuronSpec* neuron = all[(size_t)randomIndex((int)all.size())];
    if (neuron->inputs.empty()) continue;
    auto input = randomEntry(neuron->inputs);
    input->second = getMutatedNeuronConnectionWeight(input->second);
    return true;
  }
  return false;
}

bool Geno_fS::addNeuronConnection(fS_Tree& tree) {
  std::vector<fS_NeuronSpec*> all = tree.getAllNeurons();
  if (all.empty()) return false;
  fS_NeuronSpec* target = nullptr;
  for (int attempt = 0; attempt < kTries && !target; attempt++) {
    fS_NeuronSpec* candidate = all[(size_t)randomIndex((int)all.size())];
    int wanted = preferredInputs(candidate);
    // A neuron qualifies while it has fewer inputs than its class prefers, for example one of two,
    // or when its class sets no limit.
    if (wanted == -1 || wanted > (int)candidate->inputs.size()) target = candidate;
  }
  if (!target) return false;
  for (int attempt = 0; attempt < kTries; attempt++) {
    int source = randomIndex((int)all.size());
    // The index in all is also the key used in inputs, so count() detects an existing connection.
    // The target itself is not excluded and may become its own source.
    if (target->inputs.count(source) || !givesOutput(all[(size_t)source])) continue;
    target->inputs[source] = 1.0;
    return true;
  }
  return false;
}

bool Geno_fS::removeNeuronConnection(fS_Tree& tree) {
  std::vector<fS_NeuronSpec*> all = tree.getAllNeurons();
  if (all.empty()) return false;
  for (int attempt = 0; attempt < kTries; attempt++) {
    fS_NeuronSpec* neuron = all[(size_t)randomIndex((int)all.size())];
    if (neuron->inputs.empty()) continue;
    neuron->inputs.erase(randomEntry(neuron->inputs));
    return true;
  }
  return false;
}

bool Geno_fS::changeNeuronParams(fS_Tree& tree) {
  std::vector<fS_NeuronSpec*> all = tree.getAllNeurons();
  if (all.empty()) return false;
  return mutateRandomNeuronProperty(all[(size_t)randomIndex((int)all.size())]);
}
