// genetics/fS/fs_neuron_spec.h - fS_NeuronSpec, one neuron of an fS node with its input connections.
//
// Inputs name their sources by number in the whole tree's neuron order (the
// nodes in preorder, each node's neurons in list order), so inserting or
// removing a neuron renumbers them (fS_Tree::shiftNeuronInputs).
#pragma once

#include "genetics/fS/fs_text.h"
#include "model/neuro.h"
#include <map>

class fS_NeuronSpec : public Neuro {
 public:
  // A neuron of class "N" without inputs (for operators that add one).
  fS_NeuronSpec() = default;
  // Reads "definition[,inputs]": the definition is the text before the first
  // "," followed by a digit, a class name with optional ":properties". When
  // it names no active class the neuron stays "N" and the whole text is read
  // as its inputs ("index[:weight]" separated by ","). Throws fS_Exception:
  // "Invalid numeric value" at the neuron's first character, "Invalid neuron
  // input" (at 0) for an index outside the int range.
  explicit fS_NeuronSpec(const fS_TextRange& text);

  // "details[,index[:weight],...]", inputs in ascending index order, a weight of exactly 1 left out.
  SString toString() const;

  int start = 0;  // position of the neuron's first character
  int end = 0;    // position of the ";" or "]" that ends it
  std::map<int, double> inputs;  // source neuron number -> weight
};
