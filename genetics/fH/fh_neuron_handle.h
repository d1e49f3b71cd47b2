// genetics/fH/fh_neuron_handle.h - fH_NeuronHandle, an fH handle that becomes a Neuro on its nearest Part or Joint.
#pragma once

#include "genetics/fH/fh_handle.h"

class Neuro;

class fH_NeuronHandle : public fH_Handle {
 public:
  fH_NeuronHandle(int dimensions, int begin, int end);
  double distance(const fH_Handle& other) const override;

  Neuro* neuron = nullptr;  // owned by the Model
};
