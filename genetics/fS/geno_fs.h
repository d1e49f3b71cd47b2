// genetics/fS/geno_fs.h - Geno_fS, the genetic operators of the solid-shape encoding fS.
//
// Every operation parses the genotype into an fS_Tree, works on the tree and
// writes it back only when it succeeded; an fS_Exception from the text or
// from an operation is logged as a warning and counts as a failure. There is
// no repair (validate keeps the base answer). A mutation is one of fourteen
// kinds chosen by the relative weights of the settings; crossover exchanges
// one subtree of each parent, preferring subtrees of similar size.
#pragma once

#include "genetics/geno_operators.h"
#include <string>
#include <vector>

class fS_Node;
class fS_Tree;

class Geno_fS : public GenoOperators {
 public:
  // The settings table "Genetics: fS" is bound to settings.
  struct Settings {
    static constexpr int kMutationCount = 14;
    double weights[kMutationCount] = {};  // fS_mut_add_part .. fS_mut_mod_neuro_params, by Geno_fS::Mutation
    int32_t circleSection = 1;      // ellipsoids round, cylinders round across
    int32_t useEllipsoids = 1;      // part types that mutations may make
    int32_t useCuboids = 1;
    int32_t useCylinders = 1;
    int32_t strongAddPart = 1;      // a new Part gets all three turns and rotations
  };

  // ORDER: the weights of Geno_fS::Settings and the rows of "Genetics: fS".
  enum Mutation {
    ADD_PART,
    REMOVE_PART,
    CHANGE_PART_TYPE,
    CHANGE_JOINT,
    ADD_PARAM,
    REMOVE_PARAM,
    CHANGE_PARAM,
    CHANGE_MODIFIER,
    ADD_NEURON,
    REMOVE_NEURON,
    CHANGE_NEURON_CONNECTION,
    ADD_NEURON_CONNECTION,
    REMOVE_NEURON_CONNECTION,
    CHANGE_NEURON_PARAMS,
  };

  Geno_fS();

  // 0 when the text parses and every Part's scale is valid (circular
  // sections required, whatever the settings say); else the 1-based position
  // of the fault, after a warning.
  int checkValidity(const char* geno, const char* genoname) override;
  // GENOPER_OK with geno replaced, or GENOPER_OPFAIL with geno untouched;
  // method is the kind chosen (-1 when every weight is 0). chg is not written.
  int mutate(char*& geno, float& chg, int& method) override;
  // Exchanges a subtree of each parent; chg1 and chg2 are each child's share
  // from its own parent. GENOPER_OPFAIL (texts untouched) only when a parent does not parse.
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "1.1,0,0.4:C{x=0.80599,y=0.80599,z=0.80599}"; }
  uint32_t style(const char* geno, int pos) override;

  // --- The mutations: each changes the tree in place and tells whether it
  // succeeded (the caller drops the tree otherwise). They may throw fS_Exception. ---
  // types: the part types mutations may make (1 ellipsoid, 2 cuboid, 3 cylinder).
  bool addPart(fS_Tree& tree, const std::vector<int>& types, bool mutateSize);
  bool removePart(fS_Tree& tree);
  bool changePartType(fS_Tree& tree, const std::vector<int>& types);
  bool changeJoint(fS_Tree& tree);
  bool addParam(fS_Tree& tree);
  bool removeParam(fS_Tree& tree);
  bool changeParam(fS_Tree& tree);
  bool changeModifier(fS_Tree& tree);
  bool addNeuron(fS_Tree& tree);
  bool removeNeuron(fS_Tree& tree);
  bool changeNeuronConnection(fS_Tree& tree);
  bool addNeuronConnection(fS_Tree& tree);
  bool removeNeuronConnection(fS_Tree& tree);
  bool changeNeuronParams(fS_Tree& tree);

  // A new value for the node's parameter key (its state must be computed).
  bool mutateParamValue(fS_Node& node, const std::string& key);
  // A new value for a scale key that keeps the volume within the Part
  // range; with check, undone (false) when the scale becomes invalid.
  bool mutateSizeParam(fS_Node& node, const std::string& key, bool check);

  // Drops the tree's inputs from the subtree's neurons and renumbers the rest.
  static void detachSubtreeNeurons(fS_Tree& tree, fS_Node* subtree);
  // Clears the inputs of the newly inserted subtree's neurons and makes room for them in the numbering.
  static void attachSubtreeNeurons(fS_Tree& tree, fS_Node* subtree);

  Geno_fS::Settings settings;

 private:
  bool runMutation(int kind, fS_Tree& tree, const std::vector<int>& types);
};
