// model/neuro_def_object.h - NeuroDefObject, the script class NeuroDef: the f0 fields and inputs of one Neuro.
//
// NeuroDef objects refer into their Model and keep a script-owned Model alive (model_element_ref.h).
// Member "d" reads and writes the details ("class:properties").
#pragma once

#include "foundation/value/ext_object.h"

class Neuro;
class Param;

class NeuroDefObject {
 public:
  // The class description named "NeuroDef", made on first use.
  static Param& getStaticParam();
  static ExtObject wrap(Neuro* neuro);

  // The running neuron of a Neuro (field liveNeuro). The model cannot name the
  // neural networks built on it, so the network layer registers the lookup
  // when it makes its first network; before that no Neuro has a live neuron.
  using LiveNeuroLookup = ExtObject (*)(Neuro* neuro);
  static void setLiveNeuroLookup(LiveNeuroLookup lookup);
};
