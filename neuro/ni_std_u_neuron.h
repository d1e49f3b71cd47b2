// neuro/ni_std_u_neuron.h - NI_StdUNeuron, the unipolar variant Nu of the standard neuron.
#pragma once

#include "neuro/ni_std_neuron.h"

// The state update of N; the output is 1 / (1 + e^-(x * sigmoid)), in 0..1.
class NI_StdUNeuron : public NI_StdNeuron {
 public:
  NI_StdUNeuron();
  NeuroImpl* makeNew() override { return new NI_StdUNeuron; }
  void calcOutput() override;
};
