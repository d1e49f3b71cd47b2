// neuro/ni_std_neuron.h - NI_StdNeuron, the standard neuron N.
//
// The neuron keeps an internal state x driven towards the weighted input sum
// like a damped mass: v = (sum - x) * force + inertia * v, x += v (x stays in
// -10..10); the output is a sigmoid of x * sigmoid, in -1..1 (0..1 for the
// unipolar NI_StdUNeuron).
#pragma once

#include "neuro/neuro_impl.h"

class NI_StdNeuron : public NeuroImpl {
 public:
  // Laid out by the class's property table.
  struct Properties {
    double inertia;   // "in"
    double force;     // "fo"
    double sigmoid;   // "si"
    double start;     // "s": added to the start state
  };

  NI_StdNeuron();
  NeuroImpl* makeNew() override { return new NI_StdNeuron; }
  bool lateinit() override;
  void go() override;
  // Turns x into newState.
  virtual void calcOutput();

  double getInternalState() const { return x; }

 protected:
  NI_StdNeuron(const ParamEntry* table);

  Properties props;
  double x = 0;  // internal state
  double v = 0;  // its velocity
};
