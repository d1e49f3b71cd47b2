// genetics/f1/f1_builder_internal.h - f1_Builder, one conversion of an f1 text into its Model.
//
// The text is read without nesting native calls: an explicit work list holds
// the chains still to grow (the branches of every branching met), so genotype
// length and branching depth are limited by memory only. Neuron connections
// name neurons by their distance in the text and are resolved once all
// neurons are known.
#pragma once

#include "foundation/containers/multi_map.h"
#include "foundation/math/pt3d.h"
#include "foundation/param/synt_param.h"
#include "foundation/text/sstring.h"
#include "genetics/modifier_props.h"
#include "model/model.h"
#include <cstdint>
#include <memory>
#include <vector>

class f1_Builder {
 public:
  f1_Builder(const SString& genes, bool mapping, bool checkpoints);
  ~f1_Builder();
  f1_Builder(const f1_Builder&) = delete;
  f1_Builder& operator=(const f1_Builder&) = delete;

  // The f0 text of the Model, empty when the text holds a character that
  // cannot be read or the Model is invalid; with a map, fills it from f1 to f0
  // character ranges. Call once.
  SString convert(MultiMap* map);

 private:
  class BranchIndex;

  // An input of bracket neuron `receiver` from bracket neuron `source`.
  struct Connection {
    int32_t receiver;
    int32_t source;
    double weight;
  };

  // A chain waiting to be read: where it starts and what it starts with.
  struct ChainStart {
    int part;           // the Part it grows from, -1: the first Part
    int position;       // in the text
    Pt3D rotation;      // of its first stick
    int branchingPart;  // where the enclosing branching started, -1 at the top
    ModifierProps props;
  };

  // Reads one chain; the branches of a branching at its end go to the work list.
  void grow(ChainStart start);
  // Makes the stick of the 'X' at position; returns the index of its end Part (-1 after an error).
  int makeStick(int part, int position, const Pt3D& rotation, ModifierProps& props);
  void makeBranching(int part, int position, const Pt3D& rotation, ModifierProps& props);
  // Reads the neuron of the '[' at position; returns where the chain goes on, or -1 when it ends.
  int readNeuron(int position, const ModifierProps& props);
  void readItem(int begin, int colon, int end, Joint* lastJoint, const ModifierProps& props);
  void takeClassName(const SString& name, Joint* lastJoint, const ModifierProps& props);
  // Attaches n where its class wants to be; nothing for an unknown class.
  void placeByClass(Neuro* n, Joint* lastJoint);
  // Class properties of the current neuron; dropped unless its class is known.
  void setProperty(const char* id, double value);
  void setProperty(const char* id, const SString& value);
  SyntParam* editor();
  void resolveConnections();

  void mapTo(int part, int position);
  void mapTo(ModelElement* element, int from, int to) {
    if (mapping) element->addMapping(from, to);
  }
  int buildPart(const ModifierProps& props, int position);
  // The model's element of an f0 line, mapped to position; -1 (and error set) when it cannot be built.
  int buildLine(int kind, const SString& line, int position);
  SString textBetween(int from, int to) const { return SString(text + from, to - from); }

  const char* text;
  int length;
  bool mapping;
  Model model;
  bool error = false;
  std::vector<ChainStart> work;
  std::unique_ptr<BranchIndex> branches;  // made at the first branching
  std::vector<int> partSticks;            // sticks grown from or to each Part
  std::vector<Neuro*> bracketNeurons;
  Neuro* current = nullptr;
  std::unique_ptr<SyntParam> propertyEditor;  // of current, made on first use
  std::vector<Connection> connections;
  MultiRange pending;  // mapped before the first Part existed
  double lastMuscleStrength = ModifierProps::standard().muscle_strength;
  double energySum = 0;
  int stickCount = 0;
};
