// neuro/ni_standard.h - NI_StdNeuron and NI_StdUNeuron, the standard neuron N and its unipolar variant Nu.
//
// The neuron keeps an internal state x driven towards the weighted input sum
// like a damped mass: v = (sum - x) * force + inertia * v, x += v (x stays in
// -10..10); the output is a sigmoid of x * sigmoid, in -1..1 for N and 0..1
// for Nu.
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

class NI_StdUNeuron : public NI_StdNeuron {
 public:
  NI_StdUNeuron();
  NeuroImpl* makeNew() override { return new NI_StdUNeuron; }
  void calcOutput() override;
};
