// neuro/neuro_sig_source.h - NeuroSigSource, a signal that follows its neuron.
#pragma once

#include "neuro/sig_source.h"

class NeuroImpl;

class NeuroSigSource : public SigSourceInSet {
 public:
  // Made in neuron's own set; owned by it.
  explicit NeuroSigSource(NeuroImpl* neuron);
  // Moves to the neuron's world position; false when it has none.
  bool refresh() override;
  // The owner receivers compare with: the neuron's creature, or the neuron without one.
  static const void* ownerOf(const NeuroImpl* neuron);

 private:
  NeuroImpl* neuron;
};
