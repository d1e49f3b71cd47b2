// neuro/neuro_object.h - NeuroObject, the script class Neuro: one running neuron (a NeuroImpl).
//
// Scripts get a neuron from Creature.getNeuro, NeuroDef.liveNeuro or, inside
// a script-defined neuron, the global "Neuro". Values are the neuron's own
// script handle (NeuroImpl::getScriptObject), which expires with it.
#pragma once

#include "foundation/value/ext_object.h"

class Neuro;
class Param;

class NeuroObject {
 public:
  // The process-wide class description "Neuro", made on first use.
  static Param& getStaticParam();
  // The running neuron of a Neuro, or empty when no network drives it.
  static ExtObject liveNeuroOf(Neuro* neuro);
};
